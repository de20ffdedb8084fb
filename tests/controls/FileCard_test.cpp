// The file card in a real window: its size unbound, the two looks and the
// dimming of unsupported files in both themes, a long title, a thumbnail that
// is not square, the carried dates, a theme switch in place, and the thumbnail
// of the card compiled ahead of time as the application ships it.
#include "ControlFixture.h"

#include "shell/images/ImageSource.h"
#include "shell/theme/AppColors.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Stitchwork_CompiledCardsPlugin)

using shell::AppTheme;
using testing_support::ControlFixture;
using testing_support::ThemeColor;

namespace {

QColor CardColorOf(const QQuickItem* item) { return item->property("color").value<QColor>(); }
QColor CardBorderOf(const QQuickItem* frame) {
    return frame->property("background").value<QObject*>()->property("border").value<QObject*>()->property("color").value<QColor>();
}

struct Card {
    ControlFixture fixture{QSize(200, 280)};
    QQuickItem* card = nullptr;
    explicit Card(const QString& properties = {}) {
        card = fixture.Show(QStringLiteral("FileCard { x: 20; y: 16; %1 }").arg(properties));
    }
    QQuickItem* Part(const char* name) const { return fixture.Find(QString::fromLatin1(name)); }
    QString Text(const char* name) const { return Part(name)->property("text").toString(); }
    // The colours of the strip, the texts and the border, then the opacity of the look.
    QStringList Look() const {
        return {CardColorOf(Part("cardStrip")).name(), CardColorOf(Part("cardTitle")).name(),
                CardColorOf(Part("cardSymbol")).name(), CardColorOf(Part("cardDate")).name(),
                CardBorderOf(Part("cardBorder")).name(), QString::number(Part("cardLook")->opacity())};
    }
};

// A thumbnail of one colour.
const QColor kThumbnailColour("#2060c0");
QImage OneColourThumbnail(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kThumbnailColour);
    return image;
}

QStringList Expected(bool selected, double opacity) {
    const char* strip = selected ? "SelectedCellBackground" : "CellBackground";
    const char* text = selected ? "SelectedCellText" : "CellText";
    const char* border = selected ? "SelectedCellBorder" : "CellBorder";
    return {ThemeColor(strip).name(), ThemeColor(text).name(), ThemeColor(text).name(), ThemeColor(text).name(),
            ThemeColor(border).name(), QString::number(opacity)};
}

TEST(FileCard, UnboundItIs160By248AtHalfOpacityWithNothingInIt) {
    Card c;
    ASSERT_NE(c.card, nullptr);
    EXPECT_EQ(c.card->size(), QSizeF(160, 248));
    EXPECT_EQ(c.Look(), Expected(false, 0.5));
    const QVariant key = c.card->property("comparsionId");
    EXPECT_EQ(key.typeId(), QMetaType::QString);
    EXPECT_EQ(key.toString(), QString());
    for (const char* part : {"cardTitle", "cardSymbol", "cardDate"})
        EXPECT_EQ(c.Text(part), QString()) << part;
    // The thumbnail square sits 8 in; the strip fills the 88 below the 160-high row.
    EXPECT_EQ(c.Part("cardThumbnail")->mapRectToItem(c.card, QRectF(0, 0, 144, 144)), QRectF(8, 8, 144, 144));
    EXPECT_EQ(c.Part("cardStrip")->mapRectToItem(c.card, QRectF(0, 0, 160, 88)), QRectF(0, 160, 160, 88));
    EXPECT_EQ(c.Part("cardBorder")->size(), QSizeF(160, 248));
    c.fixture.Screenshot(QStringLiteral("file-card-unbound"));
}

TEST(FileCard, OnlyTheUnselectedLookDimsAFileThatCannotBeOpenedInBothThemes) {
    struct Case {
        bool selected, supported;
        double opacity;
    };
    const Case cases[] = {{false, false, 0.5}, {false, true, 1}, {true, false, 1}, {true, true, 1}};
    for (const AppTheme theme : {AppTheme::Light, AppTheme::Dark}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << (theme == AppTheme::Dark ? "dark " : "light ") << k.selected << k.supported);
            Card c(QStringLiteral("title: \"Rose garden\"; designSymbol: \"\\ue9b1\"; modifiedDateAsText: \"16 Jan 2026\""));
            c.fixture.SetTheme(theme);
            c.card->setProperty("isSelected", k.selected);
            c.card->setProperty("isSupported", k.supported);
            c.fixture.Harness().Settle();
            EXPECT_EQ(c.Look(), Expected(k.selected, k.opacity));
            c.fixture.Screenshot(QStringLiteral("file-card-%1-%2-%3")
                                     .arg(theme == AppTheme::Dark ? "dark" : "light",
                                          k.selected ? "selected" : "unselected",
                                          k.supported ? "supported" : "unsupported"));
        }
    }
}

TEST(FileCard, SelectingSwapsTheColoursAndKeepsEveryValue) {
    Card c(QStringLiteral("title: \"Kite\"; designSymbol: \"\\ue9b1\"; modifiedDateAsText: \"2 Feb\"; isSupported: true"));
    QQuickItem* title = c.Part("cardTitle");
    for (const bool selected : {true, false}) {
        c.card->setProperty("isSelected", selected);
        c.fixture.Harness().Settle();
        EXPECT_EQ(c.Look(), Expected(selected, 1));
        EXPECT_EQ(c.Part("cardTitle"), title) << "the same tree";
        EXPECT_EQ(c.Text("cardTitle"), "Kite");
        EXPECT_EQ(c.Text("cardSymbol"), QString(QChar(0xE9B1)));
        EXPECT_EQ(c.Text("cardDate"), "2 Feb");
    }
    // Unsupported while unselected dims at once.
    c.card->setProperty("isSupported", false);
    EXPECT_EQ(c.Part("cardLook")->opacity(), 0.5);
}

TEST(FileCard, ALongTitleShowsThreeLinesEndingInAnEllipsis) {
    Card c(QStringLiteral("title: \"A birthday card with lettering, a border of leaves, two layers of paper and a "
                          "pocket for a gift voucher\""));
    QQuickItem* title = c.Part("cardTitle");
    EXPECT_EQ(title->property("lineCount").toInt(), 3);
    EXPECT_TRUE(title->property("truncated").toBool());
    c.fixture.Screenshot(QStringLiteral("file-card-long-title"));
}

TEST(FileCard, AThumbnailThatIsNotSquareShowsWholeWithItsProportions) {
    QTemporaryDir dir;
    const QString path = dir.filePath("wide.png");
    ASSERT_TRUE(OneColourThumbnail(300, 150).save(path));
    Card c(QStringLiteral("isSupported: true"));
    c.card->setProperty("imageSource", QUrl::fromLocalFile(path));
    QQuickItem* image = c.Part("cardThumbnail");
    ASSERT_TRUE(QTest::qWaitFor([&] { return image->property("status").toInt() == 1; }, 3000)); // Image.Ready
    c.fixture.Harness().Settle();
    EXPECT_EQ(image->property("paintedWidth").toDouble(), 144);
    EXPECT_EQ(image->property("paintedHeight").toDouble(), 72);
    const QImage shot = c.fixture.Screenshot(QStringLiteral("file-card-wide-thumbnail"));
    // Inside the card at (20, 16): picture in the middle band, none above it.
    EXPECT_EQ(shot.pixelColor(20 + 80, 16 + 8 + 72), kThumbnailColour);
    EXPECT_NE(shot.pixelColor(20 + 80, 16 + 8 + 20), kThumbnailColour);
}

// A design's dark lettering on a dark theme's card: the thumbnail lies on a
// light backing, as the design lies on its mat, and its black stays black.
TEST(FileCard, OnADarkThemeTheThumbnailLiesOnALightBacking) {
    QTemporaryDir dir;
    const QString path = dir.filePath("lettering.png");
    QImage lettering(60, 60, QImage::Format_ARGB32);
    lettering.fill(Qt::transparent);
    for (int y = 20; y < 40; ++y)
        for (int x = 20; x < 40; ++x)
            lettering.setPixelColor(x, y, Qt::black);
    ASSERT_TRUE(lettering.save(path));
    Card c(QStringLiteral("isSupported: true"));
    c.fixture.SetTheme(AppTheme::Dark);
    c.card->setProperty("imageSource", QUrl::fromLocalFile(path));
    QQuickItem* image = c.Part("cardThumbnail");
    ASSERT_TRUE(QTest::qWaitFor([&] { return image->property("status").toInt() == 1; }, 3000)); // Image.Ready
    c.fixture.Harness().Settle();
    const QImage shot = c.fixture.Screenshot(QStringLiteral("file-card-dark-thumbnail-backing"));
    // The card at (20, 16), its 144-square thumbnail 8 in: the corners of the
    // picture are transparent, its middle black.
    EXPECT_GT(shot.pixelColor(20 + 8 + 10, 16 + 8 + 10).lightness(), 200) << "the backing is light";
    EXPECT_GT(shot.pixelColor(20 + 8 + 134, 16 + 8 + 134).lightness(), 200);
    EXPECT_LT(shot.pixelColor(20 + 80, 16 + 80).lightness(), 40) << "the lettering stays dark";
    EXPECT_LT(ThemeColor("CellBackground").lightness(), 128) << "a dark card around it";
    c.fixture.SetTheme(AppTheme::Light);
}

TEST(FileCard, OnlyTheDateAsTextIsShownOfTheThreeDates) {
    Card c(QStringLiteral("title: \"Kite\"; isSupported: true"));
    const QImage before = c.fixture.Screenshot(QStringLiteral("file-card-dates-before"));
    c.card->setProperty("modifiedDate", "2026-01-16");
    c.card->setProperty("lastModifiedDateTime", "01/16/2026 00:30");
    EXPECT_EQ(c.fixture.Screenshot(QStringLiteral("file-card-dates-carried")), before);
    c.card->setProperty("modifiedDateAsText", "16 Jan 2026");
    EXPECT_EQ(c.Text("cardDate"), "16 Jan 2026");
    EXPECT_NE(c.fixture.Screenshot(QStringLiteral("file-card-dates-shown")), before);
}

TEST(FileCard, AThemeSwitchRecoloursTheCardInPlace) {
    Card c(QStringLiteral("title: \"Kite\"; isSupported: true"));
    QQuickItem* strip = c.Part("cardStrip");
    const QStringList light = c.Look();
    c.fixture.SetTheme(AppTheme::Dark);
    EXPECT_EQ(c.Part("cardStrip"), strip);
    EXPECT_EQ(c.Look(), Expected(false, 1));
    EXPECT_NE(c.Look(), light);
    c.fixture.SetTheme(AppTheme::Light);
    EXPECT_EQ(c.Look(), light);
}

// The vault and recent cards hand their thumbnail over as a url (a vault address
// or a published picture), the library cards as text. Run from source every form
// showed; compiled, the card took a url for no picture and asked for none.
TEST(FileCard, CompiledAsShippedItShowsAThumbnailGivenAsAUrlOrAsText) {
    QTemporaryDir dir;
    const QString path = dir.filePath("square.png");
    ASSERT_TRUE(OneColourThumbnail(60, 60).save(path));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(OneColourThumbnail(60, 60).save(&buffer, "PNG"));
    const shell::ImageSource published = shell::ImageSource::Publish(png);
    const struct {
        const char* name;
        QVariant thumbnail;
    } cases[] = {{"file url", QUrl::fromLocalFile(path)},
                 {"published picture", published.Url()},
                 {"address as text", QUrl::fromLocalFile(path).toString()}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ControlFixture fixture(QSize(200, 280));
        QQuickItem* loader = fixture.Show(QStringLiteral(
            "Loader { x: 20; y: 16; source: \"qrc:/Stitchwork/CompiledCards/FileCard.qml\" }"));
        ASSERT_NE(loader, nullptr);
        auto* card = loader->property("item").value<QQuickItem*>();
        ASSERT_NE(card, nullptr);
        card->setProperty("isSupported", true);
        card->setProperty("imageSource", k.thumbnail);
        QQuickItem* image = fixture.Find(QStringLiteral("cardThumbnail"));
        ASSERT_NE(image, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return image->property("status").toInt() == 1; }, 3000)) // Image.Ready
            << "source " << image->property("source").toUrl().toString().toStdString();
        fixture.Harness().Settle();
        const QImage shot = fixture.Screenshot(QStringLiteral("file-card-compiled-") + QString::fromLatin1(k.name).replace(' ', '-'));
        EXPECT_EQ(shot.pixelColor(20 + 80, 16 + 80), kThumbnailColour);
    }
}

} // namespace
