#pragma once
// What the package tests share: zip archives built with libzip, the local
// cloud on this binary's loopback block, package services over a temporary
// data folder and preferences, and pulling a run's stages.
#include "CloudTestServer.h"
#include "core/IPreferences.h"
#include "editor/packages/CraftingDownloaderStage.h"
#include "editor/packages/PackageServiceContext.h"
#include "shell/preferences/SettingsPreferences.h"
#include "../support/WaitTask.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

using editor::CraftingDownloaderStage;
using Stages = std::vector<CraftingDownloaderStage>;

// Editor test files with a local cloud use 127.9.120.1-5.
inline const QString kPackagesBlock = QStringLiteral("127.9.120");

struct ZipEntry {
    QString name;
    QByteArray bytes;
    bool folder = false;
};

// A zip archive of the entries in order (deflated); empty on failure.
inline QByteArray MakeZip(const std::vector<ZipEntry>& entries) {
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("out.zip")));
    int error = 0;
    zip_t* archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return {};
    for (const ZipEntry& entry : entries) {
        const QByteArray name = entry.name.toUtf8();
        if (entry.folder) {
            zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        // libzip reads the bytes at close: copies that live until then.
        void* copy = std::malloc(std::size_t(std::max<qsizetype>(entry.bytes.size(), 1)));
        std::memcpy(copy, entry.bytes.constData(), std::size_t(entry.bytes.size()));
        zip_source_t* source = zip_source_buffer(archive, copy, zip_uint64_t(entry.bytes.size()), 1);
        // Names are stored as given, "../" and "\\" included.
        if (zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return {};
        }
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return {};
    }
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray ReadPackageFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline bool WritePackageFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every file under folder with its bytes, "sub/name" for nested ones.
inline std::map<QString, QByteArray> Contents(const QString& folder) {
    std::map<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (info.isDir()) {
            for (const auto& [name, bytes] : Contents(info.filePath()))
                files[info.fileName() + QLatin1Char('/') + name] = bytes;
        } else {
            files[info.fileName()] = ReadPackageFile(info.filePath());
        }
    }
    return files;
}

// Pulls stages until the run ends, or stops (releases it) after stopAfter.
inline QCoro::Task<Stages> Collect(editor::CraftingDownloaderStages run,
                                   std::optional<CraftingDownloaderStage> stopAfter) {
    Stages stages;
    auto it = co_await run.begin();
    while (it != run.end()) {
        stages.push_back(*it);
        if (stopAfter && *it == *stopAfter)
            break;
        co_await ++it;
    }
    co_return stages;
}

inline Stages Pull(editor::CraftingDownloaderStages run, std::optional<CraftingDownloaderStage> stopAfter = {}) {
    return testing_support::Wait(Collect(std::move(run), stopAfter));
}

// A local cloud, a data folder and preferences; services are made per test.
struct PackageFixture {
    cloudtest::CloudTestServer server{[] {
        cloudtest::ServerOptions options;
        options.addressBlock = kPackagesBlock;
        return options;
    }()};
    QTemporaryDir dir;
    std::shared_ptr<shell::SettingsPreferences> preferences =
        std::make_shared<shell::SettingsPreferences>(dir.filePath(QStringLiteral("settings.ini")));
    QString dataFolder = dir.filePath(QStringLiteral("local"));

    editor::PackageServiceContext Context(bool downloadQA = false) const {
        editor::PackageServiceContext context;
        context.preferences = preferences;
        context.downloadBaseUrl = [origin = server.Origin(cloudtest::Service::Download)] { return origin; };
        context.localDataFolder = dataFolder;
        context.downloadQA = downloadQA;
        context.timings.updateCheck = std::chrono::milliseconds(1500);
        context.timings.package = std::chrono::seconds(10);
        return context;
    }

    void Publish(const QString& kind, const QString& version, QByteArray zip) {
        server.Packages().Publish(kind, {version, std::move(zip)});
    }

    std::vector<QString> Targets() const {
        std::vector<QString> targets;
        for (const auto& request : server.Requests(cloudtest::Service::Download))
            targets.push_back(request.target);
        return targets;
    }
};

} // namespace
