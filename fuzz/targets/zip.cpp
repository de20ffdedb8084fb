// Zip archives as packages arrive: listed, then every entry copied out.
#include "FuzzTarget.h"

#include "shell/files/ZipReader.h"

#include <QBuffer>

STITCHWORK_FUZZ_TARGET(zip) {
    shell::ZipLimits limits;
    limits.maxEntryBytes = 1 << 20;
    limits.maxTotalBytes = 4 << 20;
    limits.maxEntries = 1000;
    try {
        const auto archive = shell::ZipReader::FromBytes(
            QByteArray(reinterpret_cast<const char*>(input.data()), qsizetype(input.size())), limits,
            QStringLiteral("fuzz.zip"));
        for (const auto& entry : archive.Entries()) {
            shell::ZipReader::LastNamePart(entry.rawName);
            if (entry.isFolder)
                continue;
            QBuffer out;
            out.open(QIODevice::WriteOnly);
            try {
                archive.CopyTo(entry, out);
                FUZZ_CHECK(out.size() <= limits.maxEntryBytes);
            } catch (const shell::ZipException&) {
            }
        }
    } catch (const shell::ZipException&) {
    }
}
