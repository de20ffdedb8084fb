#include "editor/lettering/FontTableTools.h"

#include <QString>
#include <QStringDecoder>

#include <array>

namespace editor::FontTableTools {

namespace {

// Mac OS Roman's upper half in its published form (0xDB the euro sign, 0xF0 the
// private-use Apple logo); bytes below 0x80 map to themselves.
constexpr std::array<char16_t, 128> kMacRomanUpper{
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

constexpr std::uint16_t kPlatformUnicode = 0;
constexpr std::uint16_t kPlatformMacintosh = 1;
constexpr std::uint16_t kPlatformWindows = 3;
constexpr std::uint16_t kEncodingMacRoman = 0;

constexpr std::uint16_t kNameUniqueId = 3;
constexpr std::uint16_t kNameFullName = 4;
constexpr std::uint16_t kNameSampleText = 19;

// A cursor over big-endian 16-bit numbers that fails when two bytes are not left.
class StructReader {
public:
    explicit StructReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    bool ReadUInt16(std::uint16_t& value) {
        if (m_bytes.size() - m_position < 2) return false;
        value = std::uint16_t(m_bytes[m_position] << 8 | m_bytes[m_position + 1]);
        m_position += 2;
        return true;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
};

struct NameRecord {
    std::uint16_t platformId = 0, encodingId = 0, languageId = 0, nameId = 0, length = 0, offset = 0;
    bool Read(StructReader& reader) {
        return reader.ReadUInt16(platformId) && reader.ReadUInt16(encodingId) && reader.ReadUInt16(languageId) &&
               reader.ReadUInt16(nameId) && reader.ReadUInt16(length) && reader.ReadUInt16(offset);
    }
};

// The record's bytes, cut where the storage ends.
std::span<const std::uint8_t> RecordBytes(std::span<const std::uint8_t> storage, const NameRecord& record) {
    if (record.offset >= storage.size()) return {};
    return storage.subspan(record.offset, std::min<std::size_t>(record.length, storage.size() - record.offset));
}

} // namespace

std::optional<std::string> ParseFontStringFromBytes(std::uint16_t platformId, std::uint16_t encodingId,
                                                    std::span<const std::uint8_t> bytes) {
    if (platformId == kPlatformUnicode || platformId == kPlatformWindows) {
        QStringDecoder decoder(QStringConverter::Utf16BE);
        const QString text = decoder(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        return text.toStdString();
    }
    if (platformId == kPlatformMacintosh && encodingId == kEncodingMacRoman) {
        std::u16string text;
        text.reserve(bytes.size());
        for (std::uint8_t byte : bytes) text.push_back(byte < 0x80 ? char16_t(byte) : kMacRomanUpper[byte - 0x80]);
        return QString::fromStdU16String(text).toStdString();
    }
    return std::nullopt;
}

bool ParseNameTable(std::span<const std::uint8_t> table, FontNameInfo& info) {
    info = {};
    StructReader reader(table);
    std::uint16_t format = 0, count = 0, storageOffset = 0;
    if (reader.ReadUInt16(format) && format == 0 && reader.ReadUInt16(count) && reader.ReadUInt16(storageOffset)) {
        const std::span<const std::uint8_t> storage =
            storageOffset < table.size() ? table.subspan(storageOffset) : std::span<const std::uint8_t>();
        NameRecord record;
        for (std::uint16_t i = 0; i < count && record.Read(reader); ++i) {
            const std::span<const std::uint8_t> bytes = RecordBytes(storage, record);
            if (record.nameId == kNameUniqueId) {
                info.UniqueId.emplace(bytes.begin(), bytes.end());
            } else if (record.nameId == kNameFullName || record.nameId == kNameSampleText) {
                std::optional<std::string> text = ParseFontStringFromBytes(record.platformId, record.encodingId, bytes);
                if (text) (record.nameId == kNameFullName ? info.FullName : info.SampleText) = std::move(text);
            }
        }
    }
    return info.FullName && info.UniqueId;
}

bool ParseInfoInFontNameTable(const gfx::Typeface& typeface, FontNameInfo& info) {
    info = {};
    const std::optional<std::vector<std::uint8_t>> table = typeface.table(gfx::Typeface::tableTag("name"));
    return table && ParseNameTable(*table, info);
}

} // namespace editor::FontTableTools
