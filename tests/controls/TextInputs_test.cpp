// The custom text inputs in a real window: entry borders (width, colour,
// radius on and off, changes after showing), the fixed text inset, theme text
// colours and a listed text class; editors growing with their text, taking
// the focus once when laid out, and selecting all on request.
#include "ControlFixture.h"

#include "shell/theme/FontRegistry.h"

#include <QFontInfo>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

using shell::AppTheme;
using testing_support::ControlFixture;
using testing_support::Argb;

namespace {


// The window pixel at a point of the item.
QColor InputPixelAt(const QImage& shot, QQuickItem* item, QPointF at) {
    const QPointF scene = item->mapToScene(at);
    return shot.pixelColor(scene.toPoint());
}

bool IsRed(const QColor& c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }
bool IsBlue(const QColor& c) { return c.blue() > 200 && c.red() < 80 && c.green() < 80; }

} // namespace

TEST(CustomEntry, BordersRadiusAndInset) {
    ControlFixture fixture({480, 260});
    ASSERT_NE(fixture.Show(QStringLiteral(R"(
Column {
    x: 20; y: 20; spacing: 20
    CustomEntry { objectName: "curved"; width: 240; height: 44; borderWidth: 1; borderColor: "#FFFF0000";
                  cornerRadius: 12; padding: 30; text: "Curved" }
    CustomEntry { objectName: "square"; width: 240; height: 44; borderWidth: 1; borderColor: "#FFFF0000";
                  cornerRadius: 12; isCurvedCornersEnabled: false; text: "Square" }
    CustomEntry { objectName: "thick"; width: 240; height: 44; borderWidth: 4; borderColor: "#FFFF0000";
                  placeholderText: "Placeholder" }
    CustomEntry { objectName: "none"; width: 240; height: 44; text: "No border" }
}
)")),
              nullptr);
    QQuickItem* curved = fixture.Find(QStringLiteral("curved"));
    QQuickItem* square = fixture.Find(QStringLiteral("square"));
    QQuickItem* thick = fixture.Find(QStringLiteral("thick"));
    QQuickItem* none = fixture.Find(QStringLiteral("none"));
    QImage shot = fixture.Screenshot("customentry-borders");

    struct Probe {
        QQuickItem* entry;
        QPointF at;
        bool red;
        const char* what;
    };
    const Probe probes[] = {
        {curved, {0, 22}, true, "left edge of a 1-unit border"},
        {curved, {2, 22}, false, "inside a 1-unit border"},
        {curved, {120, 0}, true, "top edge"},
        {curved, {0, 0}, false, "corner rounded off"},
        {square, {0, 0}, true, "square corner when curves are off"},
        {thick, {3, 22}, true, "inside a 4-unit border"},
        {thick, {6, 22}, false, "past a 4-unit border"},
        {none, {0, 22}, false, "no border by default"},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.what);
        EXPECT_EQ(IsRed(InputPixelAt(shot, probe.entry, probe.at)), probe.red) << InputPixelAt(shot, probe.entry, probe.at).name().toStdString();
    }

    // Text starts 12 units in from either side, whatever padding says.
    for (QQuickItem* entry : {curved, square, none}) {
        EXPECT_EQ(entry->property("leftPadding").toDouble(), 12);
        EXPECT_EQ(entry->property("rightPadding").toDouble(), 12);
    }
    // The first inked column of "No border" lies just past the inset.
    int firstInk = -1;
    for (int x = 0; x < 40 && firstInk < 0; ++x) {
        for (int y = 8; y < 36; ++y) {
            if (InputPixelAt(shot, none, {double(x), double(y)}).lightness() < 128) {
                firstInk = x;
                break;
            }
        }
    }
    EXPECT_GE(firstInk, 12);
    EXPECT_LE(firstInk, 15);

    // A border changed after the entry is shown is drawn.
    curved->setProperty("borderColor", QColor(Qt::blue));
    shot = fixture.Screenshot("customentry-border-changed");
    EXPECT_TRUE(IsBlue(InputPixelAt(shot, curved, {0, 22})));
    curved->setProperty("isCurvedCornersEnabled", false);
    shot = fixture.Screenshot("customentry-curves-off");
    EXPECT_TRUE(IsBlue(InputPixelAt(shot, curved, {0, 0})));
}

TEST(CustomEntry, ThemeTextAndTextClass) {
    ControlFixture fixture({480, 200});
    ASSERT_NE(fixture.Show(QStringLiteral(R"(
Column {
    x: 20; y: 20; spacing: 20
    CustomEntry { objectName: "plain"; width: 256; height: 44; text: "Plain"; borderWidth: 2; cornerRadius: 12;
                  borderColor: Theme.PanelButtonBorder; backgroundColor: Theme.PanelTextboxBackground }
    CustomEntry { objectName: "classed"; width: 256; height: 44; placeholderText: "Name"; styleClass: ["LabelBody2T"];
                  borderWidth: 2; cornerRadius: 12; borderColor: Theme.PanelButtonBorder;
                  backgroundColor: Theme.PanelTextboxBackground }
}
)")),
              nullptr);
    QQuickItem* plain = fixture.Find(QStringLiteral("plain"));
    QQuickItem* classed = fixture.Find(QStringLiteral("classed"));
    for (const AppTheme theme : {AppTheme::Light, AppTheme::Dark}) {
        const bool dark = theme == AppTheme::Dark;
        SCOPED_TRACE(dark ? "dark" : "light");
        fixture.SetTheme(theme);
        for (QQuickItem* entry : {plain, classed}) {
            EXPECT_EQ(entry->property("color").value<QColor>(), Argb(dark ? 0xFFFFFFFF : 0xFF121212));
            EXPECT_EQ(entry->property("placeholderTextColor").value<QColor>(), Argb(dark ? 0x99FFFFFF : 0x66000000));
        }
        const QImage shot = fixture.Screenshot(dark ? "customentry-dark" : "customentry-light");
        // The text itself is drawn light on the dark field: some pixel of "Plain" is near white.
        bool lightText = false, darkText = false;
        for (int x = 12; x < 60; ++x) {
            for (int y = 12; y < 32; ++y) {
                const QColor c = InputPixelAt(shot, plain, {double(x), double(y)});
                lightText = lightText || c.lightness() > 200;
                darkText = darkText || c.lightness() < 60;
            }
        }
        EXPECT_TRUE(dark ? lightText : darkText);
    }
    const QFont font = classed->property("font").value<QFont>();
    EXPECT_EQ(QFontInfo(font).family(), shell::FontRegistry::Application().Face("PoppinsLatinRegular").family);
    EXPECT_EQ(font.pixelSize(), 14);
}

TEST(CustomEditor, GrowsAndTakesFocusOnce) {
    ControlFixture fixture({480, 400});
    ASSERT_NE(fixture.Show(QStringLiteral(R"(
Column {
    x: 20; y: 20; spacing: 20
    TextField { objectName: "other"; width: 200 }
    CustomEditor { objectName: "editor"; width: 0; text: "One line" }
    CustomTextEditor { objectName: "lettering"; width: 300; text: "Lettering text"; visible: false }
}
)")),
              nullptr);
    QQuickItem* other = fixture.Find(QStringLiteral("other"));
    QQuickItem* editor = fixture.Find(QStringLiteral("editor"));
    QQuickItem* lettering = fixture.Find(QStringLiteral("lettering"));
    // No positive size yet: no focus.
    EXPECT_FALSE(editor->hasActiveFocus());
    editor->setWidth(300);
    fixture.Harness().Settle();
    EXPECT_TRUE(editor->hasActiveFocus());

    // The user moves on; later resizes leave the focus there.
    fixture.Harness().Click(other);
    ASSERT_TRUE(other->hasActiveFocus());
    editor->setWidth(320);
    editor->setWidth(280);
    fixture.Harness().Settle();
    EXPECT_TRUE(other->hasActiveFocus());

    // Height follows the text.
    fixture.Harness().Click(editor);
    const qreal oneLine = editor->height();
    QTest::keyClick(&fixture.Harness().Window(), Qt::Key_End);
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&fixture.Harness().Window(), Qt::Key_Return);
        fixture.Harness().Type(QStringLiteral("more"));
    }
    fixture.Harness().Settle();
    EXPECT_EQ(editor->property("text").toString(), QStringLiteral("One line\nmore\nmore\nmore"));
    EXPECT_GT(editor->height(), oneLine * 2);

    // Shown later, the lettering editor takes the focus; on request it selects all.
    lettering->setVisible(true);
    fixture.Harness().Settle();
    EXPECT_TRUE(lettering->hasActiveFocus());
    fixture.Harness().Click(other);
    QMetaObject::invokeMethod(lettering, "focusAndSelectAll");
    EXPECT_TRUE(lettering->hasActiveFocus());
    EXPECT_EQ(lettering->property("selectedText").toString(), QStringLiteral("Lettering text"));
    fixture.Harness().Type(QStringLiteral("New"));
    EXPECT_EQ(lettering->property("text").toString(), QStringLiteral("New"));
    fixture.Screenshot("customeditor");
}
