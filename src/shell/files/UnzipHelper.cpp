#include "shell/files/UnzipHelper.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <zip.h>

#include <memory>
#include <vector>

namespace shell {

namespace UnzipHelper {
namespace {

struct Entry {
    zip_uint64_t index = 0;
    QString name; // with "/" as the only separator
    std::int64_t size = 0;
    QDateTime modified; // UTC
    bool isFolder = false;
};

// An embedded archive opened for reading; the bytes stay alive as long as it.
class Archive {
public:
    Archive(const QString& resourceName, const UnzipLimits& limits) {
        QFile resource(resourceName);
        if (!resource.open(QIODevice::ReadOnly))
            throw UnzipException("Embedded archive not found: " + resourceName.toStdString());
        m_bytes = resource.readAll();
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(m_bytes.constData(), zip_uint64_t(m_bytes.size()), 0, &error);
        if (source) {
            m_zip.reset(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
            if (!m_zip)
                zip_source_free(source);
        }
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        if (!m_zip)
            throw UnzipException("Not a readable zip archive (" + reason + "): " + resourceName.toStdString());
        ReadEntries(limits);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    const std::vector<Entry>& Entries() const { return m_entries; }

    // Writes the entry's bytes to `out`, at most `cap` of them.
    void CopyTo(const Entry& entry, QIODevice& out, std::int64_t cap) const {
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(m_zip.get(), entry.index, 0), zip_fclose);
        if (!file)
            throw UnzipException("Cannot read the entry " + entry.name.toStdString());
        std::vector<char> buffer(64 * 1024);
        std::int64_t total = 0;
        for (;;) {
            const zip_int64_t read = zip_fread(file.get(), buffer.data(), buffer.size());
            if (read < 0)
                throw UnzipException("Damaged entry " + entry.name.toStdString());
            if (read == 0)
                break;
            total += read;
            if (total > cap || total > entry.size)
                throw UnzipException("Entry larger than it claims or allowed: " + entry.name.toStdString());
            if (out.write(buffer.data(), read) != read)
                throw UnzipException("Cannot write " + entry.name.toStdString());
        }
    }

private:
    void ReadEntries(const UnzipLimits& limits) {
        const zip_int64_t count = zip_get_num_entries(m_zip.get(), 0);
        if (count < 0 || count > limits.maxEntries)
            throw UnzipException("Too many entries in the archive");
        std::int64_t total = 0;
        for (zip_int64_t i = 0; i < count; ++i) {
            zip_stat_t stat;
            zip_stat_init(&stat);
            if (zip_stat_index(m_zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
                !(stat.valid & ZIP_STAT_SIZE))
                throw UnzipException("Unreadable entry in the archive");
            Entry entry;
            entry.index = zip_uint64_t(i);
            const QString raw = QString::fromUtf8(stat.name);
            entry.isFolder = raw.endsWith(QLatin1Char('/')) || raw.endsWith(QLatin1Char('\\'));
            entry.name = QString(raw).replace(QLatin1Char('\\'), QLatin1Char('/'));
            entry.size = std::int64_t(stat.size);
            entry.modified = (stat.valid & ZIP_STAT_MTIME) ? QDateTime::fromSecsSinceEpoch(stat.mtime, Qt::UTC)
                                                           : QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
            if (entry.size < 0 || entry.size > limits.maxEntryBytes)
                throw UnzipException("Entry too large: " + entry.name.toStdString());
            total += entry.size;
            if (total > limits.maxTotalBytes)
                throw UnzipException("Archive too large when extracted");
            m_entries.push_back(std::move(entry));
        }
    }

    QByteArray m_bytes;
    // Owned from the start: a failure while reading the entries still closes it.
    std::unique_ptr<zip_t, void (*)(zip_t*)> m_zip{nullptr, zip_discard};
    std::vector<Entry> m_entries;
};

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
    const Archive archive(resourceName, limits);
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
        archive.CopyTo(entry, file, limits.maxEntryBytes);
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
        const Archive archive(resourceName, limits);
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
            archive.CopyTo(entry, file, limits.maxEntryBytes);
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
