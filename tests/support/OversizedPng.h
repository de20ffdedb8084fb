#pragma once
// A PNG data URL of about 1 MB whose picture Qt refuses from its header alone:
// it says it is 9000 x 9000 (past Qt's allocation limit) and is padded with a
// private chunk. For tests of what is said about refused pictures.
#include <QByteArray>
#include <QtEndian>

namespace testing_support {

inline quint32 OversizedPngChunkCrc(const QByteArray& bytes) {
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void AppendOversizedPngChunk(QByteArray& png, const char* type, const QByteArray& data) {
    const QByteArray typed = QByteArray(type, 4) + data;
    const auto bigEndian = [&png](quint32 value) {
        const quint32 big = qToBigEndian(value);
        png.append(reinterpret_cast<const char*>(&big), 4);
    };
    bigEndian(quint32(data.size()));
    png += typed;
    bigEndian(OversizedPngChunkCrc(typed));
}

inline QByteArray OversizedPngDataUrl() {
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(9000, header.data());
    qToBigEndian<quint32>(9000, header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 6; // RGBA
    AppendOversizedPngChunk(png, "IHDR", header);
    AppendOversizedPngChunk(png, "stPd", QByteArray(786'000, 'p'));
    AppendOversizedPngChunk(png, "IDAT", QByteArray("x"));
    AppendOversizedPngChunk(png, "IEND", {});
    return "data:image/png;base64," + png.toBase64();
}

// What a message says of that URL: its head and its length.
inline constexpr const char* kShortenedOversizedPngUrl =
    "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAA... (1,048,118 characters)";

} // namespace testing_support
