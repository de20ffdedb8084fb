#pragma once
// A project store over a temporary folder with a clock that never waits, the
// real localisation, and kyx documents made by the real writer.
#include "WaitTask.h"

#include "cloud/store/ProjectStoreFolder.h"
#include "cloud/store/RecentFilesService.h"
#include "cloud/store/StoreFiles.h"
#include "core/IClock.h"
#include "document/CraftingDocument.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"
#include "shell/preferences/SettingsPreferences.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

namespace storetest {

class StoreClock final : public core::IClock {
public:
    std::chrono::milliseconds now() const override { return std::chrono::milliseconds(msecs.load()); }
    QDateTime utcNow() const override { return QDateTime::fromMSecsSinceEpoch(msecs.load(), Qt::UTC); }
    QCoro::Task<> sleepFor(std::chrono::milliseconds duration) override {
        slept += duration.count();
        msecs += duration.count();
        co_return;
    }
    std::atomic<qint64> msecs{QDateTime(QDate(2026, 3, 2), QTime(9, 30), Qt::UTC).toMSecsSinceEpoch()};
    std::atomic<qint64> slept{0};
};

// The kyx text of a small design with one path, thumbnail included.
inline QByteArray DesignKyx(float widthMm = 100, float heightMm = 50) {
    document::CraftingDocument doc;
    doc.SetupEmptyDocument(widthMm, heightMm);
    doc.AddPath("M10 10 L40 10 L40 30 Z", document::CraftingDocumentRGB{200, 30, 30}, document::FillRule::nonzero,
                std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    return QByteArray::fromStdString(document::ICraftingDocumentExtensions::SaveKYX(doc, false));
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool Exists(const QString& path) { return QFileInfo(path).isFile(); }

class StoreFixture {
public:
    StoreFixture() : i18n(std::make_shared<shell::I18n>(remoteConfig, &preferences)) {}

    cloud::RecentFilesContext Context() {
        cloud::RecentFilesContext context;
        context.rootFolder = root;
        context.clock = clock;
        context.localZone = QTimeZone("Europe/Berlin");
        context.signedInAccount = [this] { return account; };
        context.report = [this](const QString& problem) { reports << problem; };
        return context;
    }
    std::unique_ptr<cloud::RecentFilesService> MakeStore(bool withI18n = true) {
        return std::make_unique<cloud::RecentFilesService>(nullptr, nullptr, withI18n ? i18n : nullptr, Context());
    }

    QString Working(const QString& name) const { return QDir(root).filePath(name); }
    QString Recent(const QString& name) const { return QDir(root).filePath("ready-to-sync/" + name); }
    // Every file under the store, relative to its root, sorted.
    QStringList Files() const {
        QStringList files;
        for (const QString& name : QDir(root).entryList(QDir::Files, QDir::Name))
            files << name;
        for (const QString& name : QDir(root + "/ready-to-sync").entryList(QDir::Files, QDir::Name))
            files << "ready-to-sync/" + name;
        return files;
    }

    QTemporaryDir dir;
    QString root = dir.filePath("LocalState");
    std::shared_ptr<StoreClock> clock = std::make_shared<StoreClock>();
    shell::RemoteConfigStatic remoteConfig;
    shell::SettingsPreferences preferences{dir.filePath("prefs.ini")};
    std::shared_ptr<shell::I18n> i18n;
    std::optional<QString> account;
    QStringList reports;
};

inline std::optional<QString> ProjectIdOf(const QString& fileName) {
    for (const char* extension : {".kyx", ".json"}) {
        if (fileName.endsWith(extension)) {
            const QString stem = fileName.chopped(int(std::strlen(extension)));
            if (cloud::ProjectStoreFolder::IsProjectId(stem))
                return stem;
        }
    }
    return std::nullopt;
}

// Failures of the store's invariants after a repair, one line each: every
// document reads with the kyx reader and every sidecar parses, only the open
// project is at the root, whole and in one place, no temporary is left and
// the clipboard is one whole text. The ids of the recent documents go to
// recentDocuments.
inline QStringList StoreProblems(const QString& root, const QString& open, QSet<QString>* recentDocuments) {
    QStringList problems;
    const QString recentFolder = root + "/ready-to-sync";
    const QStringList rootNames = QDir(root).entryList(QDir::Files);
    const QStringList recentNames = QDir(recentFolder).entryList(QDir::Files);
    const auto check = [&](const QString& folder, const QString& name) {
        if (cloud::StoreFiles::IsLeftoverTemporary(name))
            problems << "temporary left: " + name;
        const QString path = folder + "/" + name;
        if (name.endsWith(".kyx")) {
            document::CraftingDocument doc;
            try {
                document::ICraftingDocumentExtensions::OpenKYX(doc, ReadFile(path).toStdString());
            } catch (const std::exception& error) {
                problems << "document does not read: " + name + ": " + error.what();
            }
        } else if (name.endsWith(".json") &&
                   !cloud::ProjectInformation::FromJson(ReadFile(path), QTimeZone::systemTimeZone())) {
            problems << "sidecar does not parse: " + name;
        }
    };
    for (const QString& name : recentNames) {
        check(recentFolder, name);
        if (name.endsWith(".kyx"))
            *recentDocuments << name.chopped(4);
    }
    for (const QString& name : rootNames) {
        check(root, name);
        const auto id = ProjectIdOf(name);
        if (!id)
            continue;
        if (*id != open)
            problems << "a project other than the open one at the root: " + name;
        if (name.endsWith(".json") && !rootNames.contains(*id + ".kyx"))
            problems << "a sidecar without its document at the root: " + name;
        if (name.endsWith(".kyx") && recentDocuments->contains(*id))
            problems << "a project in two places: " + *id;
    }
    if (rootNames.contains("AppClipData.txt")) {
        const QByteArray clip = ReadFile(root + "/AppClipData.txt");
        if (!clip.startsWith("clip-") || !clip.endsWith("-end"))
            problems << "the clipboard holds a part of a text";
    }
    return problems;
}

} // namespace storetest
