// The shared control templates on their items in a real window: the tile,
// check and radio rows of ToggleButtonItem in both themes, selected and not,
// with taps that run the command and leave `selected` alone; the settings
// row; the radio tabs in a group; the font cards; and one template giving
// every item a tree of its own.
#include "ControlFixture.h"

#include "shell/theme/AppColors.h"
#include "shell/theme/FontRegistry.h"
#include "shell/viewmodels/Command.h"

#include <QFontInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

using shell::AppTheme;
using testing_support::ControlFixture;
using testing_support::ThemeColor;

namespace {

// A command that records the parameters it ran with.
struct RecordedCommand {
    QVariantList executedWith;
    shell::Command command{[this](const QVariant& p) { executedWith.append(p); }};
};

QColor ColorOf(const QObject* item, const char* property = "color") { return item->property(property).value<QColor>(); }
QString TextOf(const QObject* item) { return item->property("text").toString(); }
QString Glyph(char16_t code) { return QString(QChar(code)); }

// The root of the tree an item built from its template (its TemplateHost's item).
QQuickItem* TreeOf(QQuickItem* control) {
    QObject* host = control->property("background").value<QObject*>(); // radio buttons carry it as background
    if (!host) host = control->childItems().value(0);
    return host ? host->property("item").value<QQuickItem*>() : nullptr;
}

QQuickItem* Part(QQuickItem* control, const char* name) {
    QQuickItem* tree = TreeOf(control);
    return tree ? tree->findChild<QQuickItem*>(QLatin1String(name)) : nullptr;
}

QColor PixelAt(const QImage& shot, QQuickItem* item, QPointF local) {
    return shot.pixelColor(item->mapToScene(local).toPoint());
}

void Tap(ControlFixture& fixture, QQuickItem* item) { fixture.Harness().Click(item); }

// A translucent colour laid over an opaque one.
QColor Over(const QColor& top, const QColor& bottom) {
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + bottom.redF() * (1 - a)), float(top.greenF() * a + bottom.greenF() * (1 - a)),
                            float(top.blueF() * a + bottom.blueF() * (1 - a)));
}

bool Near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1 && std::abs(a.blue() - b.blue()) <= 1 &&
           a.alpha() == b.alpha();
}

const char* const toggleItems = R"(
Column {
    x: 16; y: 16; spacing: 12
    property Command command: null
    Row {
        spacing: 12
        ToggleButtonItem { objectName: "tile"; icon: "\ue939"; text: "not shown"; command: parent.parent.command
                           commandParameter: "tile"; controlTemplate: Templates.tabButtonItemTemplate }
        ToggleButtonItem { objectName: "tile2"; icon: "\uea17"; selected: true
                           controlTemplate: Templates.tabButtonItemTemplate }
    }
    CheckButtonItem { objectName: "check"; width: 240; text: "Weld the border"; command: parent.command
                      commandParameter: 7; controlTemplate: Templates.checkButtonTemplate }
    ToggleButtonItem { objectName: "toggleCheck"; width: 240; text: "As a toggle item"
                       controlTemplate: Templates.checkButtonTemplate }
    ToggleButtonItem { objectName: "radio"; width: 240; text: "Millimetres"; command: parent.command
                       commandParameter: "mm"; controlTemplate: Templates.radioButtonTemplate }
    ToggleButtonItem { objectName: "bare"; width: 240; height: 32; text: "No template"; command: parent.command }
}
)";

} // namespace

TEST(Templates, ToggleItemsInBothThemesSelectedAndNot) {
    ControlFixture fixture({320, 300});
    QQuickItem* root = fixture.Show(QString::fromLatin1(toggleItems));
    ASSERT_NE(root, nullptr);
    QQuickItem* tile = fixture.Find(QStringLiteral("tile"));
    QQuickItem* check = fixture.Find(QStringLiteral("check"));
    QQuickItem* toggleCheck = fixture.Find(QStringLiteral("toggleCheck"));
    QQuickItem* radio = fixture.Find(QStringLiteral("radio"));
    ASSERT_TRUE(tile && check && toggleCheck && radio);
    QQuickItem* tileTree = TreeOf(tile);
    QQuickItem* tileIcon = Part(tile, "icon");
    QQuickItem* checkGlyph = Part(check, "glyph");
    QQuickItem* radioGlyph = Part(radio, "glyph");
    QQuickItem* radioCaption = Part(radio, "caption");
    QQuickItem* checkCaption = Part(check, "caption");
    ASSERT_TRUE(tileTree && tileIcon && checkGlyph && radioGlyph && radioCaption && checkCaption);

    EXPECT_EQ(TextOf(tileIcon), Glyph(0xE939));
    EXPECT_EQ(tileIcon->property("font").value<QFont>().pixelSize(), 44);
    EXPECT_EQ(tile->width(), 56) << "the glyph keeps clear of the rounded corners";
    EXPECT_EQ(tileTree->property("radius").toDouble(), 12);
    EXPECT_EQ(check->height(), 32);
    EXPECT_EQ(checkCaption->x(), 40) << "glyph column 32, then 8";
    EXPECT_EQ(checkCaption->property("styleClass").toStringList(), QStringList());
    EXPECT_EQ(radioCaption->property("styleClass").toStringList(), QStringList{"LabelBody2"});
    EXPECT_EQ(checkGlyph->width(), 44);
    EXPECT_EQ(radioGlyph->width(), 32);
    EXPECT_EQ(checkGlyph->property("font").value<QFont>().pixelSize(), 32);

    // The looks, in both themes, unselected then selected, read again after each switch.
    struct Look {
        const char* name;
        bool selected;
        QString glyph;
        const char* glyphColor;
        const char* captionColor; // radio only
    };
    for (const AppTheme theme : {AppTheme::Light, AppTheme::Dark}) {
        fixture.SetTheme(theme);
        const char* themeName = theme == AppTheme::Dark ? "dark" : "light";
        for (const bool selected : {false, true}) {
            SCOPED_TRACE(std::string(themeName) + (selected ? " selected" : " unselected"));
            for (QQuickItem* item : {tile, check, toggleCheck, radio}) item->setProperty("selected", selected);
            fixture.Harness().Settle();
            const QImage shot = fixture.Screenshot(QStringLiteral("toggle-items-%1-%2")
                                                       .arg(QLatin1String(themeName), selected ? "selected" : "plain"));
            const QColor tileColor = ThemeColor(selected ? "PanelButtonPressedBackground" : "EmbroideryMenuButtonColor");
            EXPECT_EQ(ColorOf(tileTree), tileColor);
            EXPECT_EQ(PixelAt(shot, tile, {3, 28}), tileColor) << "the tile's edge, clear of the glyph";
            EXPECT_EQ(ColorOf(tileIcon), ThemeColor(selected ? "PanelButtonPressedText" : "PrimaryTextColor"));
            for (QQuickItem* item : {check, toggleCheck}) {
                EXPECT_EQ(TextOf(Part(item, "glyph")), Glyph(selected ? 0xE9C5 : 0xE9C6));
                EXPECT_EQ(ColorOf(Part(item, "glyph")), ThemeColor("PrimaryTextColor"));
                EXPECT_EQ(ColorOf(Part(item, "caption")), ThemeColor("PrimaryTextColor"));
            }
            EXPECT_EQ(TextOf(radioGlyph), Glyph(selected ? 0xE986 : 0xE985));
            const QColor radioColor = ThemeColor(selected ? "EmbroideryHighlightColor" : "PrimaryTextColor");
            EXPECT_EQ(ColorOf(radioGlyph), radioColor);
            EXPECT_EQ(ColorOf(radioCaption), radioColor);
        }
    }
    // The second tile started selected and kept its own look throughout the first's changes.
    tile->setProperty("selected", false);
    EXPECT_EQ(ColorOf(TreeOf(fixture.Find(QStringLiteral("tile2")))), ThemeColor("PanelButtonPressedBackground"));
}

TEST(Templates, ATapRunsTheCommandWithItsParameterAndLeavesSelectedAlone) {
    ControlFixture fixture({320, 300});
    QQuickItem* root = fixture.Show(QString::fromLatin1(toggleItems));
    ASSERT_NE(root, nullptr);
    RecordedCommand recorded;
    root->setProperty("command", QVariant::fromValue(&recorded.command));
    fixture.Harness().Settle();

    QQuickItem* tile = fixture.Find(QStringLiteral("tile"));
    QQuickItem* check = fixture.Find(QStringLiteral("check"));
    QQuickItem* radio = fixture.Find(QStringLiteral("radio"));
    Tap(fixture, tile);
    Tap(fixture, Part(check, "caption")); // the tap area spans the caption too
    Tap(fixture, Part(radio, "glyph"));
    Tap(fixture, Part(radio, "caption"));
    Tap(fixture, fixture.Find(QStringLiteral("bare"))); // no template: nothing to tap
    EXPECT_EQ(recorded.executedWith, (QVariantList{"tile", 7, "mm", "mm"}));
    for (QQuickItem* item : {tile, check, radio}) EXPECT_FALSE(item->property("selected").toBool()) << item->objectName().toStdString();
    EXPECT_EQ(TextOf(Part(check, "glyph")), Glyph(0xE9C6));

    // A command that selects through the page's binding restyles at once; without a command nothing runs.
    check->setProperty("selected", true);
    EXPECT_EQ(TextOf(Part(check, "glyph")), Glyph(0xE9C5));
    tile->setProperty("command", QVariant::fromValue<shell::Command*>(nullptr));
    Tap(fixture, tile);
    EXPECT_EQ(recorded.executedWith.size(), 4);
    // An unset parameter reaches the command as null.
    radio->setProperty("commandParameter", QVariant());
    Tap(fixture, radio);
    ASSERT_EQ(recorded.executedWith.size(), 5);
    EXPECT_TRUE(recorded.executedWith.last().isNull());
}

TEST(Templates, SettingsRows) {
    ControlFixture fixture({360, 160});
    QQuickItem* root = fixture.Show(QStringLiteral(R"(
Column {
    width: 360
    property Command command: null
    SettingsListItem { objectName: "withIcon"; width: parent.width; image: "\uf013"; text: "App settings"
                       command: parent.command; commandParameter: "AppSettingsPage"
                       controlTemplate: Templates.settingsListItem }
    SettingsListItem { objectName: "noIcon"; width: parent.width; text: "About"
                       controlTemplate: Templates.settingsListItem }
}
)"));
    ASSERT_NE(root, nullptr);
    RecordedCommand recorded;
    root->setProperty("command", QVariant::fromValue(&recorded.command));
    QQuickItem* withIcon = fixture.Find(QStringLiteral("withIcon"));
    QQuickItem* noIcon = fixture.Find(QStringLiteral("noIcon"));
    fixture.Harness().Settle();
    EXPECT_EQ(withIcon->height(), 56);
    EXPECT_TRUE(Part(withIcon, "icon")->isVisible());
    EXPECT_EQ(Part(withIcon, "icon")->width(), 26);
    const auto left = [](QQuickItem* row, const char* part) { return Part(row, part)->mapToItem(row, {0, 0}).x(); };
    EXPECT_EQ(left(withIcon, "caption"), 16 + 26 + 32);
    EXPECT_FALSE(Part(noIcon, "icon")->isVisible());
    EXPECT_EQ(left(noIcon, "caption"), 16) << "without an icon the caption starts 16 from the edge";
    QQuickItem* chevron = Part(noIcon, "chevron");
    EXPECT_EQ(TextOf(chevron), Glyph(0xF054));
    EXPECT_EQ(left(noIcon, "chevron") + chevron->width(), 360 - 16);
    EXPECT_EQ(Part(noIcon, "caption")->property("styleClass").toStringList(), QStringList{"LabelHeading2"});

    QQuickItem* rowTree = TreeOf(withIcon);
    for (const AppTheme theme : {AppTheme::Light, AppTheme::Dark}) {
        fixture.SetTheme(theme);
        SCOPED_TRACE(theme == AppTheme::Dark ? "dark" : "light");
        EXPECT_EQ(TreeOf(withIcon), rowTree) << "a switch recolours the same row";
        EXPECT_EQ(ColorOf(rowTree), ThemeColor("BackgroundColor"));
        EXPECT_EQ(ColorOf(Part(withIcon, "icon")), ThemeColor("AccentColor"));
        EXPECT_EQ(ColorOf(Part(withIcon, "chevron")), ThemeColor("PrimaryTextColor"));
        fixture.Screenshot(theme == AppTheme::Dark ? "settings-rows-dark" : "settings-rows-light");
    }

    // Held: the highlight over the row's background; released: the command ran with its parameter.
    const QPoint centre = withIcon->mapToScene({180, 28}).toPoint();
    QTest::mousePress(&fixture.Harness().Window(), Qt::LeftButton, {}, centre);
    fixture.Harness().Settle();
    const QColor pressed = Over(ThemeColor("ButtonHighlightColor"), ThemeColor("BackgroundColor"));
    EXPECT_TRUE(Near(ColorOf(rowTree), pressed));
    EXPECT_TRUE(Near(PixelAt(fixture.Screenshot(QStringLiteral("settings-row-pressed")), withIcon, {200, 4}), pressed));
    QTest::mouseRelease(&fixture.Harness().Window(), Qt::LeftButton, {}, centre);
    fixture.Harness().Settle();
    EXPECT_EQ(ColorOf(rowTree), ThemeColor("BackgroundColor"));
    EXPECT_EQ(recorded.executedWith, QVariantList{"AppSettingsPage"});
}

TEST(Templates, RadioTabsInAGroup) {
    ControlFixture fixture({420, 140});
    QQuickItem* root = fixture.Show(QStringLiteral(R"(
Row {
    x: 12; y: 12; spacing: 8
    ButtonGroup { id: tabs }
    TemplatedRadioButton { objectName: "frameTab"; width: 60; height: 48; checked: true
                           ButtonGroup.group: tabs; styleClass: ["TabButtonStyle"]
                           controlTemplate: Templates.frameRadioButtonTemplate
                           contentItem: Text { objectName: "ownContent"; text: "\ue995"; font.family: Theme.fontFamily(Theme.FontIcons)
                                               font.pixelSize: 32; horizontalAlignment: Text.AlignHCenter
                                               verticalAlignment: Text.AlignVCenter } }
    TemplatedRadioButton { objectName: "textTab"; width: 120; height: 48; text: "Palette"
                           ButtonGroup.group: tabs; styleClass: ["TabButtonStyle"]
                           controlTemplate: Templates.textTabButtonTemplate }
    TemplatedRadioButton { objectName: "iconTab"; text: "\uea28"
                           ButtonGroup.group: tabs; styleClass: ["TabButtonStyle"]
                           controlTemplate: Templates.tabButtonTemplate }
}
)"));
    ASSERT_NE(root, nullptr);
    QQuickItem* frameTab = fixture.Find(QStringLiteral("frameTab"));
    QQuickItem* textTab = fixture.Find(QStringLiteral("textTab"));
    QQuickItem* iconTab = fixture.Find(QStringLiteral("iconTab"));
    ASSERT_TRUE(frameTab && textTab && iconTab);
    QQuickItem* trees[] = {TreeOf(frameTab), TreeOf(textTab), TreeOf(iconTab)};
    for (QQuickItem* tree : trees) ASSERT_NE(tree, nullptr);
    EXPECT_EQ(frameTab->property("indicator").value<QObject*>(), nullptr);
    QQuickItem* caption = Part(textTab, "caption");
    QQuickItem* icon = Part(iconTab, "icon");
    EXPECT_EQ(TextOf(caption), QStringLiteral("Palette"));
    EXPECT_EQ(caption->property("font").value<QFont>().pixelSize(), 16);
    EXPECT_EQ(QFontInfo(caption->property("font").value<QFont>()).family(),
              shell::FontRegistry::Application().Face("PoppinsSemiBold").family);
    EXPECT_EQ(icon->property("font").value<QFont>().pixelSize(), 44);
    EXPECT_EQ(trees[0]->property("radius").toDouble(), 12);

    // Each check in turn, by a tap, in both themes: one checked tile, the others plain.
    const auto expectChecked = [&](int checked, const QString& shot) {
        const QImage image = fixture.Screenshot(shot);
        QQuickItem* tabs[] = {frameTab, textTab, iconTab};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(tabs[i]->objectName().toStdString());
            EXPECT_EQ(tabs[i]->property("checked").toBool(), i == checked);
            EXPECT_EQ(TreeOf(tabs[i]), trees[i]) << "the same tree, restyled";
            const QColor tile = ThemeColor(i == checked ? "EmbroideryMenuButtonIconColor" : "EmbroideryMenuButtonColor");
            EXPECT_EQ(ColorOf(trees[i]), tile);
            EXPECT_EQ(PixelAt(image, tabs[i], {4, tabs[i]->height() / 2}), tile);
            EXPECT_EQ(ColorOf(tabs[i], "textColor"),
                      ThemeColor(i == checked ? "EmbroideryMenuButtonActiveIconColor" : "PrimaryTextColor"));
        }
        EXPECT_EQ(ColorOf(caption), ColorOf(textTab, "textColor"));
        EXPECT_EQ(ColorOf(icon), ColorOf(iconTab, "textColor"));
    };
    fixture.Harness().Settle();
    expectChecked(0, QStringLiteral("radio-tabs-start")); // checked at start, before any tap
    QQuickItem* ownContent = fixture.Find(QStringLiteral("ownContent"));
    ASSERT_NE(ownContent, nullptr);
    EXPECT_EQ(ownContent->parentItem(), frameTab) << "the button's own content shows on the tile";
    Tap(fixture, textTab);
    expectChecked(1, QStringLiteral("radio-tabs-text-light"));
    fixture.SetTheme(AppTheme::Dark);
    expectChecked(1, QStringLiteral("radio-tabs-text-dark"));
    Tap(fixture, iconTab);
    expectChecked(2, QStringLiteral("radio-tabs-icon-dark"));
    frameTab->setProperty("checked", true); // the page checks one: the state follows too
    expectChecked(0, QStringLiteral("radio-tabs-set-dark"));
}

TEST(Templates, FontCards) {
    ControlFixture fixture({420, 220});
    QQuickItem* root = fixture.Show(QStringLiteral(R"(
Row {
    x: 10; y: 10; spacing: 10
    FontThumbnail { objectName: "card"; width: 150; height: 160; shortName: "Brush Script"
                    sizeRange: "12 - 72 pt"; properties: "Regular, Bold, Italic, Bold Italic, Condensed, Outline, Shadow"
                    previewImage: "qrc:/test-images/preview.png"; controlTemplate: Templates.fontThumbnailTemplate }
    FontThumbnail { objectName: "frame"; width: 120; height: 80; previewImageSource: "qrc:/test-images/preview.png"
                    controlTemplate: Templates.frameThumbnailTemplate }
    FontThumbnail { objectName: "frame2"; width: 120; height: 80; previewImageSource: "qrc:/test-images/preview.png"
                    controlTemplate: Templates.frameThumbnailTemplate }
}
)"));
    ASSERT_NE(root, nullptr);
    QQuickItem* card = fixture.Find(QStringLiteral("card"));
    QQuickItem* frame = fixture.Find(QStringLiteral("frame"));
    QQuickItem* frame2 = fixture.Find(QStringLiteral("frame2"));
    QQuickItem* properties = Part(card, "properties");
    ASSERT_TRUE(card && frame && frame2 && properties);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Part(frame, "preview")->property("status").toInt() == 1; }, 5000));
    EXPECT_EQ(properties->property("lineCount").toInt(), 1);
    EXPECT_TRUE(properties->property("truncated").toBool()) << "a long text ends in an ellipsis";
    EXPECT_EQ(properties->property("font").value<QFont>().pixelSize(), 10);
    EXPECT_EQ(Part(card, "shortName")->property("styleClass").toStringList(), QStringList{"ListLabelHeading"});
    EXPECT_EQ(QFontInfo(Part(card, "shortName")->property("font").value<QFont>()).family(),
              shell::FontRegistry::Application().Face("PoppinsLatinSemiBold").family);

    for (const AppTheme theme : {AppTheme::Light, AppTheme::Dark}) {
        fixture.SetTheme(theme);
        const char* themeName = theme == AppTheme::Dark ? "dark" : "light";
        for (const bool selected : {false, true}) {
            SCOPED_TRACE(std::string(themeName) + (selected ? " selected" : " plain"));
            card->setProperty("selected", selected);
            frame->setProperty("selected", selected);
            fixture.Harness().Settle();
            const QImage shot =
                fixture.Screenshot(QStringLiteral("font-cards-%1-%2").arg(QLatin1String(themeName), selected ? "selected" : "plain"));
            EXPECT_EQ(ColorOf(Part(card, "card")),
                      ThemeColor(selected ? "EmbroideryHighlightColor" : "BackgroundColor"));
            const QColor text = ThemeColor(selected ? "EmbroideryMenuButtonActiveIconColor" : "PrimaryTextColor");
            for (const char* label : {"shortName", "sizeRange", "properties"}) EXPECT_EQ(ColorOf(Part(card, label)), text) << label;
            EXPECT_EQ(PixelAt(shot, card, {4 + 8 / 2, 80}), ColorOf(Part(card, "card"))) << "inside the card's padding";
            // The frame card's picture has no margin: the highlight shows in the 4-unit padding around it.
            const QColor padding = PixelAt(shot, frame, {2 + 2, 40});
            if (selected)
                EXPECT_EQ(padding, ThemeColor("EmbroideryHighlightColor"));
            else
                EXPECT_NE(padding, ThemeColor("EmbroideryHighlightColor"));
            EXPECT_EQ(PixelAt(shot, frame, {60, 40}), QColor(0, 128, 255)) << "the picture";
            EXPECT_NE(PixelAt(shot, frame2, {2 + 2, 40}), ThemeColor("EmbroideryHighlightColor")) << "the other frame";
        }
    }
}

TEST(Templates, OneTemplateGivesEveryItemATreeOfItsOwn) {
    ControlFixture fixture({320, 120});
    QQuickItem* root = fixture.Show(QStringLiteral(R"(
Row {
    x: 10; y: 10; spacing: 10
    ToggleButtonItem { objectName: "a"; icon: "\ue939"; controlTemplate: Templates.tabButtonItemTemplate }
    ToggleButtonItem { objectName: "b"; icon: "\uea17"; controlTemplate: Templates.tabButtonItemTemplate }
    TemplatedRadioButton { objectName: "c"; text: "\uea28"; controlTemplate: Templates.tabButtonTemplate }
    TemplatedRadioButton { objectName: "d"; text: "\ue9b9"; controlTemplate: Templates.tabButtonTemplate }
}
)"));
    ASSERT_NE(root, nullptr);
    for (const auto& [first, second] : {std::pair{"a", "b"}, std::pair{"c", "d"}}) {
        QQuickItem* one = fixture.Find(QLatin1String(first));
        QQuickItem* two = fixture.Find(QLatin1String(second));
        ASSERT_TRUE(TreeOf(one) && TreeOf(two));
        EXPECT_NE(TreeOf(one), TreeOf(two));
        EXPECT_TRUE(one->isAncestorOf(TreeOf(one)));
        EXPECT_TRUE(two->isAncestorOf(TreeOf(two)));
        EXPECT_NE(TextOf(Part(one, "icon")), TextOf(Part(two, "icon")));
    }
    QQuickItem* a = fixture.Find(QStringLiteral("a"));
    a->setProperty("selected", true);
    EXPECT_EQ(ColorOf(TreeOf(a)), ThemeColor("PanelButtonPressedBackground"));
    EXPECT_EQ(ColorOf(TreeOf(fixture.Find(QStringLiteral("b")))), ThemeColor("EmbroideryMenuButtonColor"));
    fixture.Screenshot(QStringLiteral("templates-two-trees"));
}
