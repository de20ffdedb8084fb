// Control and page styles: how implicit styles, classes and keys combine on one
// kind and on derived kinds, and the wrappers in a real window in both themes
// (fixed colours, classes following the theme, own values winning, triggers
// and checked states).
#include "ControlFixture.h"

#include "controls/platform/ElementDecoration.h"
#include "shell/theme/FontRegistry.h"
#include "shell/theme/StyleTables.h"
#include "shell/viewmodels/Command.h"

#include <QFontInfo>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

using shell::AppTheme;
using shell::StyleTables::Resolve;
using testing_support::ControlFixture;
using testing_support::Argb;

namespace {


QString Text(const shell::ResolvedStyle& style, const char* property) {
    const shell::StyleValue* value = style.Find(QLatin1String(property));
    return value && value->text ? QString::fromLatin1(value->text) : QString();
}

double Number(const shell::ResolvedStyle& style, const char* property) {
    const shell::StyleValue* value = style.Find(QLatin1String(property));
    return value ? value->numbers[0] : -1;
}

} // namespace

TEST(StyleTables, CombiningOnOneView) {
    struct Row {
        const char* what;
        QStringList kinds, classes;
        QString key;
        const char* background; // theme key or colour literal; "" when unset
        double borderWidth;     // -1 when unset
        QStringList unknown;
    };
    const Row rows[] = {
        {"implicit only", {"Button"}, {}, {}, "AccentColor", -1, {}},
        {"a class over the implicit style", {"Button"}, {"OutlineButton"}, {}, "BackgroundColor", 2, {}},
        {"later class wins, earlier setters stay", {"Button"}, {"OutlineButton", "OKButton"}, {},
         "PanelButtonPressedBackground", 2, {}},
        {"order reversed", {"Button"}, {"OKButton", "OutlineButton"}, {}, "BackgroundColor", 2, {}},
        {"key after classes", {"Button"}, {"OKButton"}, "NewConnectionButtonStyle", "EmbroideryMenuButtonColor", 1, {}},
        {"a class of another kind", {"Button"}, {"AccentImageButton"}, {}, "AccentColor", -1, {"AccentImageButton"}},
        {"unknown key", {"Button"}, {}, "NoSuchStyle", "AccentColor", -1, {"NoSuchStyle"}},
        // Own kinds derived from a styled kind take none of its styles...
        {"derived button", {"CustomButton", "Button"}, {"OKButton"}, {}, "", -1, {"OKButton"}},
        {"derived entry", {"CustomEntry", "Entry"}, {}, "EntryWithHint", "", -1, {"EntryWithHint"}},
        // ...except the frame and page styles and "EmbroideryPanel".
        {"derived frame", {"FrameWithBorderWidth", "Frame"}, {}, {}, "BackgroundColor", -1, {}},
        {"derived frame, panel class", {"FrameWithBorderWidth", "Frame"}, {"EmbroideryPanel"}, {},
         "EmbroideryPanelColor", -1, {}},
        {"picker's own implicit style", {"PickerEx", "Frame"}, {}, {}, "BackgroundColor", -1, {}},
        {"derived page", {"LoginPage", "ContentPage"}, {}, {}, "PageBackgroundColor", -1, {}},
        {"mask", {"BoxView"}, {}, "MaskStyle", "", -1, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const shell::ResolvedStyle style = Resolve(row.kinds, row.classes, row.key);
        const shell::StyleValue* background = style.Find(QStringLiteral("backgroundColor"));
        EXPECT_EQ(background ? QString::fromLatin1(background->text) : QString(), QString::fromLatin1(row.background));
        EXPECT_EQ(Number(style, "borderWidth"), row.borderWidth);
        EXPECT_EQ(style.unknown, row.unknown);
    }
    // The picker keeps its own rounded border, not only the frame's background.
    const shell::ResolvedStyle picker = Resolve({"PickerEx", "Frame"}, {}, {});
    EXPECT_EQ(Text(picker, "borderColor"), QStringLiteral("DividerColor"));
    EXPECT_EQ(Number(picker, "cornerRadius"), 12);
    // Keyed mirror images.
    const shell::ResolvedStyle minus = Resolve({"ImageButton"}, {}, QStringLiteral("MinusButton"));
    const shell::ResolvedStyle plus = Resolve({"ImageButton"}, {}, QStringLiteral("PlusButton"));
    EXPECT_EQ(minus.Find(QStringLiteral("margins"))->numbers[2], -12);
    EXPECT_EQ(plus.Find(QStringLiteral("margins"))->numbers[0], -12);
    EXPECT_EQ(Number(minus, "rightPadding"), 8);
    EXPECT_EQ(Number(minus, "leftPadding"), 0);
    EXPECT_EQ(Number(plus, "leftPadding"), 8);
    EXPECT_EQ(Number(plus, "width"), 44); // the implicit style's
    // The dialog mask takes "MaskStyle": black at 0.12.
    EXPECT_EQ(shell::StyleTables::MaskColor(), QColor(0, 0, 0, 31));
}

namespace {

const char* const wrappers = R"(
Column {
    x: 12; y: 8; spacing: 6
    AppButton { objectName: "plain"; text: "Default" }
    AppButton { objectName: "outline"; text: "Outline"; styleClass: ["OutlineButton"] }
    AppButton { objectName: "ok"; text: "OK"; styleClass: ["OKButton"] }
    AppButton { objectName: "cancel"; text: "Cancel"; styleClass: ["CancelButton"] }
    AppButton { objectName: "own"; text: "Own"; styleClass: ["OKButton"]; backgroundColor: "#ff00ff"; font.pixelSize: 30 }
    Row {
        spacing: 8
        AppImageButton { objectName: "image"; glyph: "\ue900" }
        AppImageButton { objectName: "accentImage"; glyph: "\ue900"; styleClass: ["AccentImageButton"] }
        AppSwitch { objectName: "switch"; checked: true }
        AppRadioButton { objectName: "tab"; text: "Tab"; styleClass: ["TabButtonStyle"] }
        AppRadioButton { objectName: "radio"; text: "Radio" }
    }
    AppBox { objectName: "divider"; width: 200; styleClass: ["PanelDivider"] }
    AppFrame { objectName: "panel"; width: 200; height: 40; styleClass: ["EmbroideryPanel"] }
}
)";

QColor Color(QQuickItem* item, const char* property) { return item->property(property).value<QColor>(); }

} // namespace

TEST(Styles, WrappersInBothThemes) {
    ControlFixture fixture({480, 520});
    ASSERT_NE(fixture.Show(QString::fromLatin1(wrappers)), nullptr);
    struct Expect {
        const char* item;
        const char* property;
        quint32 light, dark;
    };
    const Expect expects[] = {
        // The implicit button keeps its fixed colours after a switch.
        {"plain", "backgroundColor", 0xFF753E7C, 0xFF753E7C},
        {"plain", "textColor", 0xFFFFFFFF, 0xFFFFFFFF},
        {"outline", "backgroundColor", 0xFFFFFFFF, 0xFF383838},
        {"outline", "borderColor", 0xFF753E7C, 0xFFA15F9D},
        {"outline", "textColor", 0xFF121212, 0xFFFFFFFF},
        {"ok", "backgroundColor", 0xFF753E7C, 0xFFDEC3DC},
        {"ok", "textColor", 0xFFFFFFFF, 0xFF121212},
        {"cancel", "backgroundColor", 0xFFFFFFFF, 0xFF565656},
        {"cancel", "borderColor", 0xFF753E7C, 0xFFDEC3DC},
        {"own", "backgroundColor", 0xFFFF00FF, 0xFFFF00FF},
        {"own", "textColor", 0xFFFFFFFF, 0xFF121212},
        {"image", "backgroundColor", 0xFFFFFFFF, 0xFF383838},
        {"accentImage", "backgroundColor", 0xFF753E7C, 0xFFA15F9D},
        {"switch", "onColor", 0xFFA15F9D, 0xFFDEC3DC},
        {"switch", "thumbColor", 0xFF753E7C, 0xFFA15F9D},
        {"radio", "textColor", 0xFF121212, 0xFFFFFFFF},
        {"radio", "borderColor", 0xFF121212, 0xFFFFFFFF},
        {"tab", "textColor", 0xFF121212, 0xFFFFFFFF}, // unchecked
        {"divider", "color", 0xFFCACACA, 0xFF565656},
        {"panel", "backgroundColor", 0xFFFFFFFF, 0xFF383838},
    };
    for (const AppTheme theme : {AppTheme::Light, AppTheme::Dark}) {
        const bool dark = theme == AppTheme::Dark;
        SCOPED_TRACE(dark ? "dark" : "light");
        fixture.SetTheme(theme);
        for (const Expect& e : expects) {
            SCOPED_TRACE(std::string(e.item) + "." + e.property);
            QQuickItem* item = fixture.Find(QLatin1String(e.item));
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(Color(item, e.property), Argb(dark ? e.dark : e.light));
        }
        fixture.Screenshot(dark ? "styles-dark" : "styles-light");
    }

    // The OK class keeps the implicit style's shape; own values win.
    QQuickItem* ok = fixture.Find(QStringLiteral("ok"));
    EXPECT_EQ(ok->height(), 48);
    EXPECT_EQ(ok->property("cornerRadius").toDouble(), 12);
    EXPECT_EQ(ok->property("leftPadding").toDouble(), 24);
    EXPECT_EQ(ok->property("rightPadding").toDouble(), 24);
    EXPECT_EQ(ok->property("topPadding").toDouble(), 0);
    const QFont okFont = ok->property("font").value<QFont>();
    EXPECT_EQ(QFontInfo(okFont).family(), shell::FontRegistry::Application().Face("PoppinsSemiBold").family);
    EXPECT_EQ(okFont.pixelSize(), 16);
    EXPECT_EQ(fixture.Find(QStringLiteral("own"))->property("font").value<QFont>().pixelSize(), 30);
    EXPECT_EQ(fixture.Find(QStringLiteral("divider"))->height(), 2);
    QQuickItem* image = fixture.Find(QStringLiteral("image"));
    EXPECT_EQ(image->width(), 44);
    EXPECT_EQ(image->height(), 44);

    // Triggers: disabled image buttons and switches fade, and come back.
    QQuickItem* toggle = fixture.Find(QStringLiteral("switch"));
    for (auto [item, faded] : {std::pair{image, 0.54}, std::pair{toggle, 0.38}}) {
        item->setEnabled(false);
        EXPECT_DOUBLE_EQ(item->opacity(), faded);
        item->setEnabled(true);
        EXPECT_DOUBLE_EQ(item->opacity(), 1.0);
    }
    // The switch's thumb leaves the accent when switched off.
    fixture.Harness().Click(toggle);
    EXPECT_FALSE(toggle->property("checked").toBool());
    EXPECT_EQ(Color(toggle, "thumbColor"), Argb(0xFFFFFFFF)); // dark theme's primary text

    // Checked states of the tab class, by a real click, in both themes.
    QQuickItem* tab = fixture.Find(QStringLiteral("tab"));
    fixture.Harness().Click(tab);
    ASSERT_TRUE(tab->property("checked").toBool());
    EXPECT_EQ(Color(tab, "textColor"), Argb(0xFF121212));
    fixture.SetTheme(AppTheme::Light);
    EXPECT_EQ(Color(tab, "textColor"), Argb(0xFFFFFFFF));
    // A plain radio button has no checked states: its text keeps the primary colour.
    QQuickItem* radio = fixture.Find(QStringLiteral("radio"));
    fixture.Harness().Click(radio);
    ASSERT_TRUE(radio->property("checked").toBool());
    EXPECT_EQ(Color(radio, "textColor"), Argb(0xFF121212));
    fixture.Screenshot("styles-checked-light");
}

TEST(Styles, PagesEntriesAndMask) {
    ControlFixture fixture({480, 360});
    ASSERT_NE(fixture.Show(QStringLiteral(R"(
Item {
    anchors.fill: parent
    AppPage { objectName: "page"; width: 200; height: 120 }
    AppNavigationPage { objectName: "navigation"; x: 220; width: 240; height: 120; title: "Settings" }
    Column {
        y: 140; x: 12; spacing: 8
        AppEntry { objectName: "entry"; width: 300; placeholderText: "Name" }
        AppEntry { objectName: "hint"; width: 300; styleKey: "EntryWithHint"; placeholderText: "Hint" }
        AppBox { objectName: "mask"; styleKey: "MaskStyle" }
    }
}
)")),
              nullptr);
    QQuickItem* page = fixture.Find(QStringLiteral("page"));
    QQuickItem* navigation = fixture.Find(QStringLiteral("navigation"));
    QQuickItem* entry = fixture.Find(QStringLiteral("entry"));
    QQuickItem* hint = fixture.Find(QStringLiteral("hint"));
    QQuickItem* mask = fixture.Find(QStringLiteral("mask"));
    EXPECT_FALSE(page->property("hasNavigationBar").toBool());
    EXPECT_EQ(entry->height(), 48);
    // The attached border and padding the style sets are stored only.
    EXPECT_EQ(controls::ElementPadding::GetPadding(entry), (QList<qreal>{24, 8, 24, 8}));
    EXPECT_EQ(mask->property("color").value<QColor>(), Argb(0xFF000000));
    EXPECT_DOUBLE_EQ(mask->opacity(), 0.12);
    for (const AppTheme theme : {AppTheme::Light, AppTheme::Dark}) {
        const bool dark = theme == AppTheme::Dark;
        SCOPED_TRACE(dark ? "dark" : "light");
        fixture.SetTheme(theme);
        EXPECT_EQ(Color(page, "backgroundColor"), Argb(dark ? 0xFF121212 : 0xFFF9F9F9));
        EXPECT_EQ(Color(navigation, "barBackgroundColor"), Argb(dark ? 0xFF383838 : 0xFFFFFFFF));
        EXPECT_EQ(Color(navigation, "barTextColor"), Argb(dark ? 0xFFFFFFFF : 0xFF121212));
        EXPECT_EQ(Color(entry, "color"), Argb(dark ? 0xFFFFFFFF : 0xFF121212));
        EXPECT_EQ(Color(entry, "placeholderTextColor"), Argb(dark ? 0x99FFFFFF : 0x66000000));
        EXPECT_EQ(Color(hint, "placeholderTextColor"), Argb(dark ? 0xFF787878 : 0xFF989898));
        EXPECT_EQ(Color(entry, "backgroundColor").alpha(), 0);
        fixture.Screenshot(dark ? "styles-pages-dark" : "styles-pages-light");
    }
}

TEST(PressFeedback, PressedColourTapAndCommand) {
    std::vector<QVariant> executed;
    shell::Command command([&](const QVariant& parameter) { executed.push_back(parameter); });
    ControlFixture fixture({240, 160});
    ASSERT_NE(fixture.Show(QStringLiteral(R"(
PressFeedback {
    objectName: "swatch"; x: 20; y: 20; width: 80; height: 80; radius: 8
    normalColor: "#FF753E7C"; pressedColor: "#FF000000"; commandParameter: "swatch-1"
    property int taps: 0
    onTapped: taps++
    AppLabel { anchors.centerIn: parent; text: "tap" }
}
)")),
              nullptr);
    QQuickItem* swatch = fixture.Find(QStringLiteral("swatch"));
    QQuickWindow& window = fixture.Harness().Window();
    const QPoint inside = swatch->mapToScene({40, 40}).toPoint();
    swatch->setProperty("command", QVariant::fromValue(&command));

    QTest::mousePress(&window, Qt::LeftButton, {}, inside);
    EXPECT_EQ(Color(swatch, "color"), Argb(0xFF000000));
    fixture.Screenshot("pressfeedback-pressed");
    QTest::mouseRelease(&window, Qt::LeftButton, {}, inside);
    EXPECT_EQ(Color(swatch, "color"), Argb(0xFF753E7C));
    EXPECT_EQ(swatch->property("taps").toInt(), 1);
    EXPECT_EQ(executed, std::vector<QVariant>{QVariant(QStringLiteral("swatch-1"))});

    // A press released off the swatch is no tap.
    QTest::mousePress(&window, Qt::LeftButton, {}, inside);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, swatch->mapToScene({140, 40}).toPoint());
    EXPECT_EQ(swatch->property("taps").toInt(), 1);
    EXPECT_EQ(executed.size(), 1u);

    // Without a command a tap only raises tapped().
    swatch->setProperty("command", QVariant::fromValue<shell::Command*>(nullptr));
    fixture.Harness().Click(swatch);
    EXPECT_EQ(swatch->property("taps").toInt(), 2);
    EXPECT_EQ(executed.size(), 1u);
}
