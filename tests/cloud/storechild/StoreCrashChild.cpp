// A test-only child that works the project store as the editor and the file
// panels do, for ever, so that a test can kill it at any moment:
//   store-crash-child <store folder> <seed>
// The open project's id is kept in "<store folder>/../open-project-id", written
// atomically before its first autosave, as the editor keeps its preference.
#include "cloud/store/ProjectStoreFolder.h"
#include "cloud/store/RecentFilesService.h"
#include "cloud/store/StoreFiles.h"
#include "core/IClock.h"
#include "document/CraftingDocument.h"
#include "document/kyx/ICraftingDocumentExtensions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <random>

namespace {

class NoWaitClock final : public core::IClock {
public:
    std::chrono::milliseconds now() const override { return {}; }
    QDateTime utcNow() const override { return QDateTime::currentDateTimeUtc(); }
    QCoro::Task<> sleepFor(std::chrono::milliseconds) override { co_return; }
};

QByteArray Design(int paths) {
    document::CraftingDocument doc;
    doc.SetupEmptyDocument(300, 300);
    for (int i = 0; i < paths; ++i) {
        const int x = i % 50 * 6, y = i / 50 % 50 * 6;
        const std::string data = "M" + std::to_string(x) + " " + std::to_string(y) + " l5 0 l0 5 l-5 0 Z";
        doc.AddPath(data, document::CraftingDocumentRGB{std::uint8_t(i), 40, 90}, document::FillRule::nonzero,
                    std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    }
    return QByteArray::fromStdString(document::ICraftingDocumentExtensions::SaveKYX(doc, false));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: store-crash-child <store folder> <seed>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
    QDir().mkpath(root);
    const QString idFile = QDir::cleanPath(QDir(root).filePath("../open-project-id"));

    cloud::RecentFilesContext context;
    context.rootFolder = root;
    context.clock = std::make_shared<NoWaitClock>();
    context.report = [](const QString&) {};
    context.signedInAccount = [] { return std::optional<QString>("0b9e6c1d-2f3a-4b5c-8d7e-6f5a4b3c2d1e"); };
    cloud::RecentFilesService store(nullptr, nullptr, nullptr, context);

    // Documents of a few sizes, so that writes take long enough to be cut.
    const QByteArray designs[] = {Design(1), Design(60), Design(600)};
    const auto openNew = [&] {
        const QString id = cloud::ProjectStoreFolder::NewProjectId();
        cloud::StoreFiles::WriteAtomically(idFile, id.toUtf8());
        return id;
    };
    // As at a start of the application: the open project continues when its
    // working document is there, else a new one begins.
    QString open = cloud::StoreFiles::Exists(idFile) ? QString::fromUtf8(cloud::StoreFiles::ReadAll(idFile)) : QString();
    if (!store.HasAutoSaveFile(open))
        open = openNew();
    std::puts("started");
    std::fflush(stdout);
    for (int step = 0;; ++step) {
        cloud::ProjectInformation info;
        info.Name = QStringLiteral("Project %1").arg(step);
        info.Type = QStringLiteral("kyx");
        info.modifiedDate = cloud::SidecarDateTime::FromMoment(QDateTime::currentDateTimeUtc(), QTimeZone::systemTimeZone());
        store.WriteWorkingPair(open, designs[random() % 3], info);
        switch (random() % 8) {
        case 0:
            store.MoveToRecentFilesFolder(open);
            open = openNew();
            break;
        case 1:
            store.SaveAutoSaveFile(QStringLiteral("Saved %1").arg(step), QDateTime::currentDateTimeUtc(), open);
            open = openNew();
            break;
        case 2: {
            const QByteArray text = "clip-" + QByteArray(int(random() % 200000), 'x') + "-end";
            store.SaveTextToClipDataFile(QString::fromLatin1(text));
            break;
        }
        case 3:
            for (const auto& file : store.GetRecentCraftingFiles()) {
                const QString id = QFileInfo(file.filename).completeBaseName();
                if (random() % 2)
                    store.RenameFile(id, QStringLiteral("Renamed %1").arg(step), QDateTime::currentDateTimeUtc());
                else
                    store.UpdateFileAsSynchronized(id, QStringLiteral("upload-%1").arg(step));
                break;
            }
            break;
        case 4:
            if (random() % 4 == 0)
                store.DeleteAutoSaveFile(open);
            break;
        default:
            break;
        }
    }
}
