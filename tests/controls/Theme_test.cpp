// Theme colours as QML sees them: plain and theme-specific keys in each
// theme, the keys no switch touches, the accent brush, fixed references, and
// a bound item recoloured in place.
#include "ControlFixture.h"

#include "shell/qml/ThemeBridge.h"
#include "shell/theme/AppTheme.h"

#include <QMetaProperty>
#include <gtest/gtest.h>

using shell::AppTheme;
using testing_support::ControlFixture;

namespace {

using testing_support::Argb;

const char* const probe = R"(
Item {
    id: probeItem
    objectName: "probe"
    property int notifications: 0
    property color page: Theme.PageBackgroundColor
    property color primaryText: Theme.PrimaryTextColor
    property color accent: Theme.AccentColor
    property color accentLight: Theme.AccentColorLight
    property color brush: Theme.AccentColorBrush
    property color lightText: Theme.color("LightPrimaryTextColor", Theme.revision)
    property color darkText: Theme.color("DarkPrimaryTextColor", Theme.revision)
    property color lightBorder: Theme.color("LightEmbroideryBorderColor", Theme.revision)
    property color cloudText: Theme.CloudTextColor
    property color threadBorder: Theme.ThreadItemBorderColor
    property color shadow: Theme.ShadowColorWithAlpha
    property color fixedAccent: Theme.fixedColor("AccentColor")
    property color fixedAccentText: Theme.fixedColor("AccentTextColor")
    property color fixedBrush: Theme.fixedColor("AccentColorBrush")
    Connections { target: Theme; function onColorsChanged() { probeItem.notifications++ } }
    Rectangle { objectName: "swatch"; width: 80; height: 80; color: Theme.AccentColorBrush }
}
)";

QColor Read(QQuickItem* item, const char* name) { return item->property(name).value<QColor>(); }

} // namespace

TEST(Theme, KeysInEachTheme) {
    struct Row {
        AppTheme theme;
        quint32 page, primaryText, accent, accentLight;
    };
    const Row rows[] = {
        {AppTheme::Unspecified, 0xFFF9F9F9, 0xFF121212, 0xFF753E7C, 0xFFA15F9D},
        {AppTheme::Dark, 0xFF121212, 0xFFFFFFFF, 0xFFA15F9D, 0xFFDEC3DC},
        {AppTheme::Light, 0xFFF9F9F9, 0xFF121212, 0xFF753E7C, 0xFFA15F9D},
    };
    ControlFixture fixture;
    QQuickItem* item = fixture.Show(QString::fromLatin1(probe));
    ASSERT_NE(item, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.theme));
        fixture.SetTheme(row.theme);
        EXPECT_EQ(Read(item, "page"), Argb(row.page));
        EXPECT_EQ(Read(item, "primaryText"), Argb(row.primaryText));
        EXPECT_EQ(Read(item, "accent"), Argb(row.accent));
        EXPECT_EQ(Read(item, "accentLight"), Argb(row.accentLight));
        EXPECT_EQ(Read(item, "brush"), Argb(row.accent));
        // Theme-specific keys read the same in both themes.
        EXPECT_EQ(Read(item, "lightText"), Argb(0xFF121212));
        EXPECT_EQ(Read(item, "darkText"), Argb(0xFFFFFFFF));
        EXPECT_EQ(Read(item, "lightBorder"), Argb(0x40202020));
        // Keys no switch writes.
        EXPECT_EQ(Read(item, "cloudText"), Argb(0xFFFFFFFF));
        EXPECT_EQ(Read(item, "threadBorder"), Argb(0xFFCACACA));
        EXPECT_EQ(Read(item, "shadow"), Argb(0x80121212));
        // Fixed references keep the value of the dictionary's build.
        EXPECT_EQ(Read(item, "fixedAccent"), Argb(0xFF753E7C));
        EXPECT_EQ(Read(item, "fixedAccentText"), Argb(0xFFFFFFFF));
        EXPECT_EQ(Read(item, "fixedBrush"), Argb(0xFF753E7C));
    }
    fixture.Screenshot("theme-probe-light");
}

TEST(Theme, SwitchRecoloursInPlaceAndLightDarkLightEndsLight) {
    ControlFixture fixture;
    QQuickItem* item = fixture.Show(QString::fromLatin1(probe));
    ASSERT_NE(item, nullptr);
    QQuickItem* swatch = fixture.Find(QStringLiteral("swatch"));
    ASSERT_NE(swatch, nullptr);
    const QPoint centre = swatch->mapToScene(QPointF(40, 40)).toPoint();

    fixture.SetTheme(AppTheme::Light);
    EXPECT_EQ(fixture.Screenshot("theme-swatch-light").pixelColor(centre), Argb(0xFF753E7C));
    fixture.SetTheme(AppTheme::Dark);
    EXPECT_EQ(fixture.Find(QStringLiteral("swatch")), swatch);
    EXPECT_EQ(fixture.Screenshot("theme-swatch-dark").pixelColor(centre), Argb(0xFFA15F9D));
    fixture.SetTheme(AppTheme::Light);
    EXPECT_EQ(fixture.Screenshot("theme-swatch-light-again").pixelColor(centre), Argb(0xFF753E7C));
    EXPECT_EQ(item->property("notifications").toInt(), 3);

    // Every colour the Theme serves holds its light value again.
    shell::ThemeBridge* theme = shell::ThemeBridge::AttachedTo(&fixture.Harness().Engine());
    ASSERT_NE(theme, nullptr);
    const QMetaObject* meta = theme->metaObject();
    int colours = 0;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.metaType() != QMetaType::fromType<QColor>())
            continue;
        ++colours;
        const QString name = QString::fromLatin1(property.name());
        EXPECT_EQ(property.read(theme).value<QColor>(), theme->fixedColor(name)) << property.name();
    }
    EXPECT_EQ(colours, 51 + 1);
}

TEST(Theme, IconFontKeysShowTheSameGlyphsAsTheirFamilies) {
    ControlFixture fixture;
    QQuickItem* item = fixture.Show(QStringLiteral(R"(
Item {
    property string iconsKey: Theme.FontIcons
    property string awesomeKey: Theme.FontAwesome
    Row {
        Text { objectName: "iconsByKey"; font: Theme.font(Theme.FontIcons, 44); text: "\uea41"; color: "black" }
        Text { objectName: "iconsByFamily"; font: Theme.font("FontIcons", 44); text: "\uea41"; color: "black" }
        Text { objectName: "awesomeByKey"; font: Theme.font(Theme.FontAwesome, 44); text: "\uf013"; color: "black" }
        Text { objectName: "awesomeByFamily"; font: Theme.font("FontAwesome", 44); text: "\uf013"; color: "black" }
    }
}
)"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->property("iconsKey").toString(), QStringLiteral("common_platform_app.ttf"));
    EXPECT_EQ(item->property("awesomeKey").toString(), QStringLiteral("fa-solid-900.ttf"));
    const QImage screen = fixture.Screenshot("theme-icon-font-keys");
    const auto region = [&](const char* name) {
        QQuickItem* text = fixture.Find(QString::fromLatin1(name));
        EXPECT_NE(text, nullptr) << name;
        return text ? screen.copy(text->mapRectToScene(text->boundingRect()).toRect()) : QImage();
    };
    for (const auto& [byKey, byFamily] : {std::pair{"iconsByKey", "iconsByFamily"}, {"awesomeByKey", "awesomeByFamily"}}) {
        const QImage keyed = region(byKey);
        EXPECT_EQ(keyed, region(byFamily)) << byKey;
        // A glyph was drawn, not nothing.
        int inked = 0;
        for (int y = 0; y < keyed.height(); ++y)
            for (int x = 0; x < keyed.width(); ++x)
                inked += keyed.pixelColor(x, y).lightness() < 128;
        EXPECT_GT(inked, keyed.width() * keyed.height() / 10) << byKey;
    }
}
