// The local project store over 500 recent projects: listing them as vault
// records (every sidecar parsed) and as file cards (every document's thumbnail
// read as well), and one atomic sidecar write (temporary file, flush to disk,
// rename).
#include "cloud/store/RecentFilesService.h"
#include "cloud/store/StoreFiles.h"
#include "core/IClock.h"
#include "document/CraftingDocument.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "Waits.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

namespace {

// The one-second pause of the card listing is not the store's work.
class NoWaitClock final : public core::IClock {
public:
    std::chrono::milliseconds now() const override { return {}; }
    QDateTime utcNow() const override { return QDateTime(QDate(2026, 3, 2), QTime(9, 30), Qt::UTC); }
    QCoro::Task<> sleepFor(std::chrono::milliseconds) override { co_return; }
};

struct Store500 {
    QTemporaryDir folder;
    std::unique_ptr<cloud::RecentFilesService> store;

    Store500() {
        cloud::RecentFilesContext context;
        context.rootFolder = folder.path();
        context.clock = std::make_shared<NoWaitClock>();
        context.report = [](const QString&) {};
        store = std::make_unique<cloud::RecentFilesService>(nullptr, nullptr, nullptr, context);

        document::CraftingDocument doc;
        doc.SetupEmptyDocument(300, 300);
        for (int i = 0; i < 40; ++i)
            doc.AddPath("M" + std::to_string(i * 5) + " 10 l4 0 l0 30 Z", document::CraftingDocumentRGB{200, 30, 30},
                        document::FillRule::nonzero, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
        const QByteArray kyx = QByteArray::fromStdString(document::ICraftingDocumentExtensions::SaveKYX(doc, false));
        QDir().mkpath(folder.filePath("ready-to-sync"));
        for (int i = 0; i < 500; ++i) {
            const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
            QFile document(folder.filePath("ready-to-sync/" + id + ".kyx"));
            document.open(QIODevice::WriteOnly);
            document.write(kyx);
            cloud::ProjectInformation info;
            info.Name = QStringLiteral("Project %1").arg(i);
            info.Type = QStringLiteral("kyx");
            info.FileUploadId = QUuid::createUuid().toString(QUuid::WithoutBraces);
            info.modifiedDate = cloud::SidecarDateTime::Local(639'000'000'000'000'000 + std::int64_t(i) * 10'000'000, 3600);
            QFile sidecar(folder.filePath("ready-to-sync/" + id + ".json"));
            sidecar.open(QIODevice::WriteOnly);
            sidecar.write(info.ToJson());
        }
    }
};

Store500& Shared() {
    static Store500 store;
    return store;
}

void BM_GetRecentFilesAsVaultSearchResult500(benchmark::State& state) {
    auto& store = *Shared().store;
    for (auto _ : state) {
        const auto result = store.GetRecentFilesAsVaultSearchResult();
        if (result.results.size() != 500)
            state.SkipWithError("not 500 projects");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_GetRecentFilesAsVaultSearchResult500)->Unit(benchmark::kMillisecond);

void BM_GetLocalFiles500(benchmark::State& state) {
    auto& store = *Shared().store;
    for (auto _ : state) {
        QEventLoop loop;
        std::size_t cards = 0;
        store.GetLocalFiles().then([&](std::vector<std::unique_ptr<cloud::FileCardViewModel>> list) {
            cards = list.size();
            loop.quit();
        });
        if (cards == 0)
            benchsupport::Exec(loop, "the listing of the local projects");
        if (cards != 500)
            state.SkipWithError("not 500 cards");
    }
}
BENCHMARK(BM_GetLocalFiles500)->Unit(benchmark::kMillisecond);

void BM_AtomicSidecarWrite(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + ".json");
    cloud::ProjectInformation info;
    info.Type = QStringLiteral("kyx");
    info.modifiedDate = cloud::SidecarDateTime::Local(639'000'000'000'000'000, 3600);
    int step = 0;
    for (auto _ : state) {
        info.Name = QStringLiteral("Renamed %1").arg(++step);
        cloud::StoreFiles::WriteAtomically(path, info.ToJson());
    }
}
BENCHMARK(BM_AtomicSidecarWrite)->Unit(benchmark::kMicrosecond);

} // namespace
