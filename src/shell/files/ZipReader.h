#pragma once
// The one zip reader (libzip): an archive from bytes in memory or from a file
// on disk, its entries listed with their stated sizes checked against limits
// before anything is extracted, and each entry streamed out in small chunks
// with the limits checked again while inflating. A file-backed archive is
// never read whole, so extracting costs a buffer, not the archive's size.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

class QIODevice;
struct zip;

namespace shell {

class ZipException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ZipLimits {
    std::int64_t maxEntryBytes = std::int64_t(512) << 20;
    std::int64_t maxTotalBytes = std::int64_t(2) << 30;
    std::int64_t maxEntries = 100000;
};

class ZipReader {
public:
    struct Entry {
        std::uint64_t index = 0;
        QString rawName; // as stored
        QString name;    // with "/" as the only separator
        std::int64_t size = 0;
        QDateTime modified; // UTC
        bool isFolder = false;
    };

    // Throw ZipException when the source is not a readable archive or its
    // entries break the limits.
    static ZipReader FromBytes(QByteArray bytes, const ZipLimits& limits, const QString& what);
    static ZipReader FromFile(const QString& path, const ZipLimits& limits);

    ZipReader(ZipReader&&) noexcept;
    ZipReader& operator=(ZipReader&&) noexcept;
    ~ZipReader();

    const std::vector<Entry>& Entries() const { return m_entries; }

    // Writes the entry's bytes to out; throws ZipException when the entry is
    // damaged, inflates past its stated size or the per-entry cap, or out
    // refuses a write.
    void CopyTo(const Entry& entry, QIODevice& out) const;

    // The last part of a name split at "/" and "\\".
    static QString LastNamePart(const QString& rawName);

private:
    ZipReader() = default;
    void Open(void* source, const QString& what);
    void ReadEntries(const QString& what);

    ZipLimits m_limits;
    // A buffer source keeps pointing into these bytes.
    QByteArray m_bytes;
    struct Closer {
        void operator()(zip* archive) const;
    };
    std::unique_ptr<zip, Closer> m_zip;
    std::vector<Entry> m_entries;
};

} // namespace shell
