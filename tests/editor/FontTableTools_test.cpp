#include "FontTestSupport.h"
#include "editor/lettering/FontTableTools.h"

#include <gtest/gtest.h>

namespace {

using editor::FontNameInfo;
namespace FontTableTools = editor::FontTableTools;

std::span<const std::uint8_t> Bytes(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

std::string Hex(const std::optional<std::vector<std::uint8_t>>& bytes) {
    if (!bytes) return "none";
    return QByteArray(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size())).toHex().toStdString();
}

std::string Text(const std::optional<std::string>& text) { return text ? "\"" + *text + "\"" : "none"; }

TEST(FontTableTools, EachNameIdTakesItsLastUsableRecord) {
    const QByteArray macId("mac-id");
    struct Case {
        const char* what;
        QByteArray table;
        bool ok;
        std::string fullName, id, sample;
    } cases[] = {
        {"Macintosh, then Windows records", NameTable({MacName(4, "Mac Name"), MacName(3, macId), WindowsName(4, "Win Name"),
                                                        WindowsName(3, "W1")}),
         true, "\"Win Name\"", "00570031", "none"},
        {"Windows, then Macintosh records: the last wins, whatever its platform",
         NameTable({WindowsName(4, "Win Name"), WindowsName(3, "W1"), MacName(4, "Mac Name"), MacName(3, macId)}), true,
         "\"Mac Name\"", "6d61632d6964", "none"},
        {"a later undecodable full name keeps the earlier one",
         NameTable({WindowsName(4, "Kept"), Record(1, 1, 0, 4, "x"), Record(2, 0, 0, 4, "x"), WindowsName(3, "I")}),
         true, "\"Kept\"", "0049", "none"},
        {"the language is never looked at",
         NameTable({WindowsName(4, "English"), Record(3, 1, 0x407, 4, Utf16Be("Deutsch")), WindowsName(3, "I")}), true,
         "\"Deutsch\"", "0049", "none"},
        {"the only full name is Macintosh Japanese", NameTable({Record(1, 1, 0, 4, "Name"), WindowsName(3, "I")}),
         false, "none", "0049", "none"},
        {"platform 0 decodes as UTF-16 whatever its encoding",
         NameTable({Record(0, 4, 0, 4, Utf16Be("Uni")), Record(0, 3, 0, 19, Utf16Be("Sample")), WindowsName(3, "I")}),
         true, "\"Uni\"", "0049", "\"Sample\""},
        {"an empty identifier counts", NameTable({WindowsName(4, "Name"), WindowsName(3, "")}), true, "\"Name\"", "", "none"},
        {"no identifier", NameTable({WindowsName(4, "Name"), WindowsName(19, "Sample")}), false, "\"Name\"", "none",
         "\"Sample\""},
        {"count 0", NameTable({WindowsName(4, "Name"), WindowsName(3, "I")}, 0, 0), false, "none", "none", "none"},
        {"format 1", NameTable({WindowsName(4, "Name"), WindowsName(3, "I")}, 1), false, "none", "none", "none"},
        {"format 2", NameTable({WindowsName(4, "Name"), WindowsName(3, "I")}, 2), false, "none", "none", "none"},
        {"an empty table", QByteArray(), false, "none", "none", "none"},
        {"cut inside the header", NameTable({WindowsName(4, "Name"), WindowsName(3, "I")}).left(5), false, "none", "none",
         "none"},
        {"more records counted than stored: the reading stops at the end",
         NameTable({WindowsName(4, "Name"), WindowsName(3, "I")}, 0, 9), true, "\"Name\"", "0049", "none"},
        {"a string running past the table's end is cut there",
         NameTable({WindowsName(3, "I"), Record(3, 1, 0x409, 4, Utf16Be("Cut"), std::nullopt, 40)}), true, "\"Cut\"",
         "0049", "none"},
        {"an offset beyond the storage gives an empty string",
         NameTable({WindowsName(3, "I"), Record(3, 1, 0x409, 4, Utf16Be("Far"), 900, std::nullopt)}), true, "\"\"",
         "0049", "none"},
    };
    for (const Case& c : cases) {
        FontNameInfo info;
        EXPECT_EQ(FontTableTools::ParseNameTable(Bytes(c.table), info), c.ok) << c.what;
        EXPECT_EQ(Text(info.FullName), c.fullName) << c.what;
        EXPECT_EQ(Hex(info.UniqueId), c.id) << c.what;
        EXPECT_EQ(Text(info.SampleText), c.sample) << c.what;
    }
}

TEST(FontTableTools, ATableCutInsideARecordKeepsWhatCameBefore) {
    const QByteArray whole = NameTable({WindowsName(3, "I"), WindowsName(4, "Name"), WindowsName(4, "Later")});
    // Header and two records, then half of the third: the storage offset points past the cut.
    FontNameInfo info;
    EXPECT_TRUE(FontTableTools::ParseNameTable(Bytes(whole.left(6 + 12 + 12 + 6)), info));
    EXPECT_EQ(Hex(info.UniqueId), "") << "the strings lie beyond the cut";
    EXPECT_EQ(Text(info.FullName), "\"\"") << "the third record is never read";

    EXPECT_TRUE(FontTableTools::ParseNameTable(Bytes(whole), info));
    EXPECT_EQ(Text(info.FullName), "\"Later\"");
}

TEST(FontTableTools, DecodesUtf16AndMacRoman) {
    QByteArray upperHalf;
    for (int b = 0x80; b <= 0xFF; ++b) upperHalf.append(char(b));
    const std::u16string expectedUpper =
        u"ÄÅÇÉÑÖÜáàâäãåçéèêëíìîïñóòôöõúùûü†°¢£§•¶ß®©™´¨≠ÆØ∞±≤≥¥µ∂∑∏π∫ªºΩæø¿¡¬√ƒ≈∆«»…\u00A0ÀÃÕŒœ–—“”‘’÷◊ÿŸ⁄€‹›ﬁﬂ‡·‚„‰ÂÊÁËÈÍÎÏÌÓÔ"
        u"\uF8FFÒÚÛÙıˆ˜¯˘˙˚¸˝˛ˇ";
    const QByteArray surrogatePair = QByteArray::fromHex("d83dde00"); // U+1F600
    struct Case {
        std::uint16_t platform, encoding;
        QByteArray bytes;
        std::optional<std::u16string> text;
    } cases[] = {
        {1, 0, upperHalf, expectedUpper},
        {1, 0, QByteArray("Plain \x01 ASCII", 13), u"Plain \x01 ASCII"},
        {3, 1, Utf16Be(QStringLiteral("Grüße")), u"Grüße"},
        {3, 10, surrogatePair, u"\U0001F600"},
        {0, 0, Utf16Be(QStringLiteral("Ωmega")), u"Ωmega"},
        {3, 1, QByteArray(), u""},
        {1, 1, QByteArray("abc"), std::nullopt},
        {2, 0, QByteArray("abc"), std::nullopt},
        {4, 0, QByteArray("abc"), std::nullopt},
    };
    for (const Case& c : cases) {
        const auto text = FontTableTools::ParseFontStringFromBytes(c.platform, c.encoding, Bytes(c.bytes));
        ASSERT_EQ(text.has_value(), c.text.has_value()) << c.platform << "/" << c.encoding;
        if (text) {
            EXPECT_EQ(QString::fromStdString(*text), QString::fromStdU16String(*c.text)) << c.platform << "/" << c.encoding;
        }
    }
}

TEST(FontTableTools, ReadsTheTableOfATypeface) {
    FontNameInfo info;
    const auto dejaVu = gfx::Typeface::fromFile((kDejaVuFolder + QStringLiteral("DejaVuSans.ttf")).toStdString());
    ASSERT_TRUE(dejaVu);
    ASSERT_TRUE(FontTableTools::ParseInfoInFontNameTable(*dejaVu, info));
    EXPECT_EQ(*info.FullName, "DejaVu Sans");
    EXPECT_FALSE(info.UniqueId->empty());
    EXPECT_FALSE(info.SampleText);

    const QByteArray names = NameTable({WindowsName(1, "Crafted"), MacName(4, "Caf\x8E"), WindowsName(3, "crafted-1"),
                                        WindowsName(19, "Sample")});
    const QByteArray crafted = ReplaceTables(ReadBytes(kDejaVuFolder + QStringLiteral("DejaVuSans.ttf")), {{"name", names}});
    const auto typeface =
        gfx::Typeface::fromBytes(std::vector<std::uint8_t>(crafted.begin(), crafted.end()));
    ASSERT_TRUE(typeface);
    ASSERT_TRUE(FontTableTools::ParseInfoInFontNameTable(*typeface, info));
    EXPECT_EQ(QString::fromStdString(*info.FullName), QStringLiteral("Café"));
    EXPECT_EQ(Hex(info.UniqueId), Utf16Be(QStringLiteral("crafted-1")).toHex().toStdString());
    EXPECT_EQ(*info.SampleText, "Sample");
    EXPECT_FALSE(typeface->table(gfx::Typeface::tableTag("zzzz"))) << "a table the face does not have";
}

} // namespace
