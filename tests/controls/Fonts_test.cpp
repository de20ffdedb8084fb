// The embedded fonts: each alias resolves to the loaded family and weight,
// every icon the code uses is in its font, glyphs are one em wide and centred,
// and a font that cannot be loaded leaves its alias on the default family.
#include "shell/theme/FontIcons.h"
#include "shell/theme/FontRegistry.h"

#include <QDirIterator>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QRawFont>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>
#include "TestPaths.h"

using shell::FontRegistry;

namespace {

const QString sourceDir = testing_support::SourcePath();

class Fonts : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(FontRegistry::Application().Register(), 6); }
    static QRawFont Raw(const char* alias) { return QRawFont::fromFont(FontRegistry::Application().Font(alias, 48)); }
};

// Code points of glyphs.tsv.
std::vector<char32_t> TableCodePoints() {
    QFile file(sourceDir + "/src/resources/fonts/icons/glyphs.tsv");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<char32_t> codes;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        codes.push_back(line.split('\t').first().toUInt(nullptr, 16));
    }
    return codes;
}

// Every "\uEnnn"/"\uFnnn" literal in the application's sources, with where it is.
std::map<char32_t, QString> SourceLiterals() {
    // Escapes in the private use area (U+E000 to U+F8FF), where the icons are.
    static const QRegularExpression literal(QStringLiteral(R"(\\u(E[0-9A-Fa-f]{3}|F[0-8][0-9A-Fa-f]{2})\b)"));
    std::map<char32_t, QString> found;
    QDirIterator it(sourceDir + "/src", {"*.cpp", "*.h", "*.qml", "*.js"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = literal.globalMatch(text); match.hasNext();)
            found.emplace(match.next().captured(1).toUInt(nullptr, 16), file.fileName());
    }
    return found;
}

} // namespace

TEST_F(Fonts, AliasesResolveToTheLoadedFamilyAndWeight) {
    struct Row {
        const char* alias;
        const char* family;
        int weight;
    };
    const Row rows[] = {
        {"FontIcons", "FontIcons", QFont::Normal},
        {"common_platform_app.ttf", "FontIcons", QFont::Normal},
        {"FontAwesome", "Font Awesome 5 Free", QFont::Black},
        {"fa-solid-900.ttf", "Font Awesome 5 Free", QFont::Black},
        {"PoppinsRegular", "Poppins", QFont::Normal},
        {"PoppinsSemiBold", "Poppins", QFont::DemiBold},
        {"PoppinsLatinRegular", "Poppins Latin", QFont::Normal},
        {"PoppinsLatinSemiBold", "Poppins Latin", QFont::DemiBold},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.alias);
        const shell::FontFace face = FontRegistry::Application().Face(row.alias);
        EXPECT_TRUE(face.loaded);
        EXPECT_EQ(face.family, QString::fromLatin1(row.family));
        const QFontInfo info(FontRegistry::Application().Font(row.alias, 16));
        EXPECT_EQ(info.family(), QString::fromLatin1(row.family));
        EXPECT_EQ(info.weight(), row.weight);
        EXPECT_EQ(info.pixelSize(), 16);
    }
    // The full files carry Latin Extended; the Latin pair does not.
    EXPECT_TRUE(Raw("PoppinsRegular").supportsCharacter(QChar(0x0107)));
    EXPECT_TRUE(Raw("PoppinsSemiBold").supportsCharacter(QChar(0x0107)));
    EXPECT_FALSE(Raw("PoppinsLatinRegular").supportsCharacter(QChar(0x0107)));
    EXPECT_TRUE(Raw("PoppinsLatinSemiBold").supportsCharacter(QChar(0x00E9)));
}

TEST_F(Fonts, EveryIconTheCodeUsesIsInItsFont) {
    const QRawFont icons = Raw("FontIcons");
    const QRawFont awesome = Raw("FontAwesome");
    ASSERT_TRUE(icons.isValid());
    ASSERT_TRUE(awesome.isValid());

    const std::vector<char32_t> table = TableCodePoints();
    EXPECT_EQ(table.size(), 191u);
    for (const char32_t code : table)
        EXPECT_TRUE(icons.supportsCharacter(code)) << std::hex << static_cast<quint32>(code);
    for (const auto& named : shell::FontIcons::All())
        EXPECT_TRUE(icons.supportsCharacter(named.glyph)) << named.name;
    EXPECT_EQ(shell::FontIcons::All().size(), 69u);
    for (const auto& [code, file] : SourceLiterals()) {
        const QRawFont& font = code >= 0xF000 ? awesome : icons;
        EXPECT_TRUE(font.supportsCharacter(code)) << std::hex << static_cast<quint32>(code) << " in " << file.toStdString();
    }
    // The solid set's glyphs the pages show.
    for (const char32_t code : {0xF007, 0xF00C, 0xF00D, 0xF013, 0xF054, 0xF059, 0xF05A, 0xF060, 0xF080, 0xF0EA, 0xF108,
                                0xF135, 0xF245, 0xF2F1})
        EXPECT_TRUE(awesome.supportsCharacter(code)) << std::hex << static_cast<quint32>(code);
    // A button without a glyph shows nothing.
    EXPECT_FALSE(icons.supportsCharacter(char32_t(0xFFFD)));
}

TEST_F(Fonts, IconGlyphsAreOneEmWideAndCentred) {
    const QRawFont icons = Raw("FontIcons");
    for (const char32_t code : TableCodePoints()) {
        const QList<quint32> indexes = icons.glyphIndexesForString(QString::fromUcs4(&code, 1));
        ASSERT_EQ(indexes.size(), 1);
        const QList<QPointF> advances = icons.advancesForGlyphIndexes(indexes);
        EXPECT_NEAR(advances.first().x(), 48.0, 0.5) << std::hex << static_cast<quint32>(code);
        const QRectF box = icons.boundingRect(indexes.first());
        EXPECT_NEAR(box.center().x(), 24.0, 1.0) << std::hex << static_cast<quint32>(code);
        EXPECT_GT(box.width(), 10.0) << std::hex << static_cast<quint32>(code);
    }
}

namespace {

QStringList fontWarnings;

void CollectFontWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && qstrcmp(context.category, "stitchwork.fonts") == 0)
        fontWarnings.append(message);
}

} // namespace

TEST(FontRegistryFailures, AFileThatFailsIsLoggedAndLeavesTheDefaultFamily) {
    FontRegistry broken(QStringLiteral("/no/such/fonts"));
    fontWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(CollectFontWarnings);
    EXPECT_EQ(broken.Register(), 0);
    qInstallMessageHandler(previous);
    ASSERT_EQ(fontWarnings.size(), 6);
    EXPECT_TRUE(fontWarnings.first().contains(QStringLiteral("/no/such/fonts/common_platform_app.ttf")))
        << fontWarnings.first().toStdString();
    for (const auto& entry : FontRegistry::Entries()) {
        const shell::FontFace face = broken.Face(QString::fromLatin1(entry.alias));
        EXPECT_FALSE(face.loaded) << entry.alias;
        EXPECT_EQ(face.family, QGuiApplication::font().family()) << entry.alias;
    }
    EXPECT_EQ(broken.Face(QStringLiteral("NoSuchAlias")).family, QGuiApplication::font().family());
}
