#include "shell/files/ZipReader.h"

#include <QFile>
#include <QIODevice>

#include <zip.h>

#include <dlfcn.h>

#include <algorithm>
#include <mutex>
#include <utility>

namespace shell {
namespace {

// libzip is opened on the first archive rather than linked: with the crypto
// library it brings, it is a good share of what the loader binds before main.
struct LibZip {
#define STITCHWORK_ZIP_FUNCTIONS(X)                                                                                    \
    X(zip_discard) X(zip_error_fini) X(zip_error_init) X(zip_error_strerror) X(zip_fclose) X(zip_fopen_index)          \
        X(zip_fread) X(zip_get_num_entries) X(zip_open_from_source) X(zip_source_buffer_create)                        \
            X(zip_source_file_create) X(zip_source_free) X(zip_stat_index) X(zip_stat_init)
#define STITCHWORK_ZIP_POINTER(name) decltype(&::name) name = nullptr;
    STITCHWORK_ZIP_FUNCTIONS(STITCHWORK_ZIP_POINTER)
#undef STITCHWORK_ZIP_POINTER
    std::string failure;
};

const LibZip& Zip() {
    static LibZip library;
    static std::once_flag opened;
    std::call_once(opened, [] {
        // Never closed: archives may be read until the process ends.
        void* handle = dlopen(STITCHWORK_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            library.failure = dlerror();
            return;
        }
#define STITCHWORK_ZIP_RESOLVE(name)                                                                                   \
    library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                                          \
    if (!library.name && library.failure.empty())                                                                      \
        library.failure = STITCHWORK_LIBZIP_SONAME " has no " #name;
        STITCHWORK_ZIP_FUNCTIONS(STITCHWORK_ZIP_RESOLVE)
#undef STITCHWORK_ZIP_RESOLVE
    });
    if (!library.failure.empty())
        throw ZipException("Zip archives cannot be read: " + library.failure);
    return library;
}
#undef STITCHWORK_ZIP_FUNCTIONS

} // namespace

void ZipReader::Closer::operator()(zip* archive) const { Zip().zip_discard(archive); }

ZipReader::ZipReader(ZipReader&&) noexcept = default;
ZipReader& ZipReader::operator=(ZipReader&&) noexcept = default;
ZipReader::~ZipReader() = default;

ZipReader ZipReader::FromBytes(QByteArray bytes, const ZipLimits& limits, const QString& what) {
    ZipReader reader;
    reader.m_limits = limits;
    reader.m_bytes = std::move(bytes);
    const LibZip& zip = Zip();
    zip_error_t error;
    zip.zip_error_init(&error);
    zip_source_t* source =
        zip.zip_source_buffer_create(reader.m_bytes.constData(), zip_uint64_t(reader.m_bytes.size()), 0, &error);
    zip.zip_error_fini(&error);
    if (!source)
        throw ZipException("Cannot read " + what.toStdString());
    reader.Open(source, what);
    return reader;
}

ZipReader ZipReader::FromFile(const QString& path, const ZipLimits& limits) {
    ZipReader reader;
    reader.m_limits = limits;
    const LibZip& zip = Zip();
    zip_error_t error;
    zip.zip_error_init(&error);
    zip_source_t* source = zip.zip_source_file_create(QFile::encodeName(path).constData(), 0, -1, &error);
    zip.zip_error_fini(&error);
    if (!source)
        throw ZipException("Cannot read " + path.toStdString());
    reader.Open(source, path);
    return reader;
}

void ZipReader::Open(void* rawSource, const QString& what) {
    auto* source = static_cast<zip_source_t*>(rawSource);
    const LibZip& zip = Zip();
    zip_error_t error;
    zip.zip_error_init(&error);
    m_zip.reset(zip.zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    const std::string reason = zip.zip_error_strerror(&error);
    zip.zip_error_fini(&error);
    if (!m_zip) {
        zip.zip_source_free(source);
        throw ZipException("Not a readable zip archive (" + reason + "): " + what.toStdString());
    }
    ReadEntries(what);
}

void ZipReader::ReadEntries(const QString& what) {
    const LibZip& zip = Zip();
    const zip_int64_t count = zip.zip_get_num_entries(m_zip.get(), 0);
    if (count < 0 || count > m_limits.maxEntries)
        throw ZipException("Too many entries in " + what.toStdString());
    std::int64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip.zip_stat_init(&stat);
        if (zip.zip_stat_index(m_zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
            !(stat.valid & ZIP_STAT_SIZE))
            throw ZipException("Unreadable entry in " + what.toStdString());
        Entry entry;
        entry.index = zip_uint64_t(i);
        entry.rawName = QString::fromUtf8(stat.name);
        entry.isFolder = entry.rawName.endsWith(QLatin1Char('/')) || entry.rawName.endsWith(QLatin1Char('\\'));
        entry.name = QString(entry.rawName).replace(QLatin1Char('\\'), QLatin1Char('/'));
        entry.modified = (stat.valid & ZIP_STAT_MTIME) ? QDateTime::fromSecsSinceEpoch(stat.mtime, Qt::UTC)
                                                       : QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
        if (stat.size > zip_uint64_t(m_limits.maxEntryBytes))
            throw ZipException("Entry too large: " + entry.name.toStdString());
        entry.size = std::int64_t(stat.size);
        total += entry.size;
        if (total > m_limits.maxTotalBytes)
            throw ZipException("Archive too large when extracted: " + what.toStdString());
        m_entries.push_back(std::move(entry));
    }
}

void ZipReader::CopyTo(const Entry& entry, QIODevice& out) const {
    const LibZip& zip = Zip();
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip.zip_fopen_index(m_zip.get(), entry.index, 0), zip.zip_fclose);
    if (!file)
        throw ZipException("Cannot read the entry " + entry.name.toStdString());
    std::vector<char> buffer(64 * 1024);
    std::int64_t total = 0;
    for (;;) {
        const zip_int64_t read = zip.zip_fread(file.get(), buffer.data(), buffer.size());
        if (read < 0)
            throw ZipException("Damaged entry " + entry.name.toStdString());
        if (read == 0)
            break;
        total += read;
        // The stated size passed the limits; an entry may not inflate past it.
        if (total > entry.size || total > m_limits.maxEntryBytes)
            throw ZipException("Entry larger than it claims or allowed: " + entry.name.toStdString());
        if (out.write(buffer.data(), read) != read)
            throw ZipException("Cannot write " + entry.name.toStdString());
    }
}

QString ZipReader::LastNamePart(const QString& rawName) {
    const qsizetype cut = std::max(rawName.lastIndexOf(QLatin1Char('/')), rawName.lastIndexOf(QLatin1Char('\\')));
    return rawName.mid(cut + 1);
}

} // namespace shell
