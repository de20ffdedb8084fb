#pragma once
// Font fixtures: 'name' tables built from records, copies of a face with some
// of its tables replaced, and a private fontconfig configuration over a folder
// of the test's own, so tests never see the machine's fonts.
#include "gfx/FontManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "TestPaths.h"

namespace {

inline const QString kDejaVuFolder = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
inline const QString kVendoredFonts = testing_support::TestDataPath(QStringLiteral("/../../src/resources/fonts/"));

struct NameRecord {
    std::uint16_t platform = 3, encoding = 1, language = 0x409, nameId = 0;
    QByteArray bytes;
    // Written as given instead of the real offset and length.
    std::optional<std::uint16_t> offset, length;
};

inline QByteArray Utf16Be(const QString& text) {
    QByteArray out;
    for (QChar c : text) {
        out.append(char(c.unicode() >> 8));
        out.append(char(c.unicode() & 0xFF));
    }
    return out;
}

inline NameRecord Record(std::uint16_t platform, std::uint16_t encoding, std::uint16_t language, std::uint16_t nameId,
                         QByteArray bytes, std::optional<std::uint16_t> offset = {},
                         std::optional<std::uint16_t> length = {}) {
    return {platform, encoding, language, nameId, std::move(bytes), offset, length};
}
inline NameRecord WindowsName(std::uint16_t nameId, const QString& text) { return Record(3, 1, 0x409, nameId, Utf16Be(text)); }
inline NameRecord MacName(std::uint16_t nameId, QByteArray bytes) { return Record(1, 0, 0, nameId, std::move(bytes)); }

inline void PutU16(QByteArray& out, std::uint32_t value) {
    out.append(char((value >> 8) & 0xFF));
    out.append(char(value & 0xFF));
}

// A format-0 table (or the given format; format 1 with no language tags) of
// the records, strings stored in record order right after them.
inline QByteArray NameTable(const std::vector<NameRecord>& records, std::uint16_t format = 0,
                            std::optional<std::uint16_t> count = {}) {
    QByteArray header, storage;
    const std::size_t langTags = format == 1 ? 2 : 0;
    PutU16(header, format);
    PutU16(header, count.value_or(std::uint16_t(records.size())));
    PutU16(header, std::uint16_t(6 + 12 * records.size() + langTags));
    for (const NameRecord& r : records) {
        for (std::uint16_t v : {r.platform, r.encoding, r.language, r.nameId}) PutU16(header, v);
        PutU16(header, r.length.value_or(std::uint16_t(r.bytes.size())));
        PutU16(header, r.offset.value_or(std::uint16_t(storage.size())));
        storage.append(r.bytes);
    }
    if (langTags) PutU16(header, 0);
    return header + storage;
}

inline std::uint32_t GetU32(const QByteArray& b, qsizetype at) {
    return std::uint32_t(std::uint8_t(b[at])) << 24 | std::uint32_t(std::uint8_t(b[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 8 | std::uint32_t(std::uint8_t(b[at + 3]));
}

inline void PutU32(QByteArray& b, qsizetype at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (24 - 8 * i)) & 0xFF);
}

// A table of an sfnt font; empty when it has none.
inline QByteArray Table(const QByteArray& font, const QByteArray& tag) {
    const int numTables = (std::uint8_t(font[4]) << 8) | std::uint8_t(font[5]);
    for (int i = 0; i < numTables; ++i)
        if (font.mid(12 + 16 * i, 4) == tag) return font.mid(GetU32(font, 12 + 16 * i + 8), GetU32(font, 12 + 16 * i + 12));
    return {};
}

// The sfnt font with tables replaced (by tag); the others move, unchanged.
inline QByteArray ReplaceTables(const QByteArray& font, const std::map<QByteArray, QByteArray>& tables) {
    const int numTables = (std::uint8_t(font[4]) << 8) | std::uint8_t(font[5]);
    const qsizetype directoryEnd = 12 + 16 * numTables;
    QByteArray out = font.left(directoryEnd);
    for (int i = 0; i < numTables; ++i) {
        const qsizetype record = 12 + 16 * i;
        const auto replaced = tables.find(font.mid(record, 4));
        const QByteArray table = replaced != tables.end() ? replaced->second
                                                          : font.mid(GetU32(font, record + 8), GetU32(font, record + 12));
        while (out.size() % 4) out.append('\0');
        std::uint32_t sum = 0;
        QByteArray padded = table;
        while (padded.size() % 4) padded.append('\0');
        for (qsizetype at = 0; at < padded.size(); at += 4) sum += GetU32(padded, at);
        PutU32(out, record + 4, sum);
        PutU32(out, record + 8, std::uint32_t(out.size()));
        PutU32(out, record + 12, std::uint32_t(table.size()));
        out.append(table);
    }
    return out;
}

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The usual names of a face: family (1), style (2), identifier (3), full name (4).
inline std::vector<NameRecord> FaceNames(const QString& family, const QString& id, const QString& fullName) {
    return {WindowsName(1, family), WindowsName(2, QStringLiteral("Regular")), WindowsName(3, id),
            WindowsName(4, fullName)};
}

// A private fontconfig configuration over a folder of its own: the system's
// fonts are never seen.
struct SystemFontFolder {
    QTemporaryDir dir;
    QString fonts = dir.filePath(QStringLiteral("fonts"));

    void Copy(const QString& source, const QString& name = {}) {
        WriteBytes(QDir(fonts).filePath(name.isEmpty() ? QFileInfo(source).fileName() : name), ReadBytes(source));
    }
    // A copy of a face (DejaVu Sans unless told) under another 'name' table.
    void Crafted(const QString& name, const QByteArray& nameTable,
                 const QString& base = kDejaVuFolder + QStringLiteral("DejaVuSans.ttf")) {
        Crafted(name, {{"name", nameTable}}, base);
    }
    void Crafted(const QString& name, const std::map<QByteArray, QByteArray>& tables,
                 const QString& base = kDejaVuFolder + QStringLiteral("DejaVuSans.ttf")) {
        WriteBytes(QDir(fonts).filePath(name), ReplaceTables(ReadBytes(base), tables));
    }
    // More of the configuration, written inside <fontconfig> (aliases, for one).
    QString extraConfig;

    std::shared_ptr<gfx::FontManager> Manager() const {
        const QString config = dir.filePath(QStringLiteral("fonts.conf"));
        WriteBytes(config, QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig><dir>%1</dir><cachedir>%2</cachedir>%3</fontconfig>\n")
                               .arg(fonts, dir.filePath(QStringLiteral("cache")), extraConfig)
                               .toUtf8());
        return gfx::FontManager::fromConfigFile(QFile::encodeName(config).toStdString());
    }
};

} // namespace
