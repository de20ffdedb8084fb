#include "shell/files/UnzipHelper.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>
#include <vector>

namespace shell {

namespace UnzipHelper {
namespace {

using Entry = ZipReader::Entry;

ZipReader OpenEmbedded(const QString& resourceName, const UnzipLimits& limits) {
    QFile resource(resourceName);
    if (!resource.open(QIODevice::ReadOnly))
        throw UnzipException("Embedded archive not found: " + resourceName.toStdString());
    return ZipReader::FromBytes(resource.readAll(), limits, resourceName);
}

// folder/name, refused when it would land outside the folder.
QString PathInside(const QString& folder, const QString& name) {
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    const QString path = QDir::cleanPath(root + QLatin1Char('/') + name);
    if (name.isEmpty() || !path.startsWith(root + QLatin1Char('/')))
        throw UnzipException("Entry outside the target folder: " + name.toStdString());
    return path;
}

void MakeFolderOf(const QString& path) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw UnzipException("Cannot create the folder of " + path.toStdString());
}

QDateTime ModifiedUtc(const QString& path) { return QFileInfo(path).fileTime(QFileDevice::FileModificationTime).toUTC(); }

// The entry's time goes on last: a flush after it would move it.
void StampAndCheck(QFileDevice& file, const Entry& entry) {
    if (!file.flush() || !file.setFileTime(entry.modified, QFileDevice::FileModificationTime))
        throw UnzipException("Cannot write " + file.fileName().toStdString());
}

} // namespace
} // namespace UnzipHelper

std::pair<QString, UnzipHelper::UnzipResult> UnzipHelper::UnzipFileUpdatingIfNewer(const QString& resourceName,
                                                                                  const QString& folder,
                                                                                  const QString& fileName,
                                                                                  const UnzipLimits& limits) {
    const QString path = PathInside(folder, fileName);
    MakeFolderOf(path);
    const ZipReader archive = OpenEmbedded(resourceName, limits);
    if (archive.Entries().size() != 1)
        throw UnzipException("Zip file should contain only 1 entry.");
    const Entry& entry = archive.Entries().front();

    UnzipResult result = UnzipResult::unzippedNew;
    if (QFileInfo::exists(path)) {
        if (entry.modified <= ModifiedUtc(path))
            return {path, UnzipResult::noUnzipNeeded};
        if (!QFile::remove(path))
            throw UnzipException("Cannot replace " + path.toStdString());
        result = UnzipResult::unzippedUpdated;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw UnzipException("Cannot create " + path.toStdString());
    try {
        archive.CopyTo(entry, file);
        StampAndCheck(file, entry);
    } catch (...) {
        file.remove(); // no half-written file is taken for current next time
        throw;
    }
    file.close();
    return {path, result};
}

UnzipHelper::UnzipFilesResult UnzipHelper::UnzipFilesUpdatingIfNewer(const QString& resourceName,
                                                                    const QString& folder,
                                                                    const UnzipLimits& limits) {
    try {
        const ZipReader archive = OpenEmbedded(resourceName, limits);
        // Every name is checked before anything is written.
        std::vector<QString> paths;
        for (const Entry& entry : archive.Entries())
            paths.push_back(PathInside(folder, entry.name));
        bool extracted = false;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const Entry& entry = archive.Entries()[i];
            MakeFolderOf(paths[i]);
            if (entry.isFolder)
                continue;
            if (QFileInfo::exists(paths[i]) && ModifiedUtc(paths[i]) >= entry.modified)
                continue;
            QSaveFile file(paths[i]);
            if (!file.open(QIODevice::WriteOnly))
                throw UnzipException("Cannot create " + paths[i].toStdString());
            archive.CopyTo(entry, file);
            StampAndCheck(file, entry);
            if (!file.commit())
                throw UnzipException("Cannot write " + paths[i].toStdString());
            extracted = true;
        }
        return extracted ? UnzipFilesResult::ok_something_unzipped : UnzipFilesResult::ok_no_unzip_needed;
    } catch (const std::exception& failure) {
        qWarning().noquote() << "Unzipping" << resourceName << "failed:" << failure.what();
        return UnzipFilesResult::error;
    }
}

} // namespace shell
