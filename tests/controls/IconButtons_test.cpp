// The icon-font buttons in a real window: the glyph and its size, taps with
// and without an available, accepting command, the active look in both themes
// and after a switch, captions following their values, the unavailable fade,
// elision beside a glyph column that keeps its width, and the rich button.
#include "ControlFixture.h"

#include "shell/theme/AppColors.h"
#include "shell/viewmodels/Command.h"

#include <QRawFont>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using shell::AppTheme;
using testing_support::ControlFixture;
using testing_support::ThemeColor;

namespace {

// A command that records what reached it.
struct RecordedCommand {
    bool accepts = true;
    int executed = 0;
    QVariantList asked, executedWith;
    shell::Command command{[this](const QVariant& p) {
                               ++executed;
                               executedWith.append(p);
                           },
                           [this](const QVariant& p) {
                               asked.append(p);
                               return accepts;
                           }};
};

QColor ColorOf(QObject* item) { return item->property("color").value<QColor>(); }
QColor BorderOf(QObject* frame) { return frame->property("border").value<QObject*>()->property("color").value<QColor>(); }
QString TextOf(QObject* item) { return item->property("text").toString(); }
QFont FontOf(QObject* item) { return item->property("font").value<QFont>(); }

void Tap(ControlFixture& fixture, QQuickItem* item) { fixture.Harness().Click(item); }

const QString textButton = QStringLiteral(R"(
EmbIconTextButton { objectName: "button"; x: 20; y: 20; width: 220; fontIconsGlyph: "\ue95f"
                    labelTextValue: "Group"; labelStyleClassValue: ["LabelBody2"] }
)");

} // namespace

TEST(EmbIconTextButton, ShowsTheMissingGlyphUntilSetAndTakesTheGlyphSize) {
    ControlFixture fixture;
    QQuickItem* button = fixture.Show(QStringLiteral(R"(EmbIconTextButton { x: 20; y: 20; width: 220 })"));
    ASSERT_NE(button, nullptr);
    QQuickItem* glyph = fixture.Find(QStringLiteral("fontImageSource"));
    QQuickItem* label = fixture.Find(QStringLiteral("btnLabel"));
    ASSERT_TRUE(glyph && label);
    EXPECT_EQ(TextOf(glyph), QString(QChar(0xFFFD)));
    EXPECT_FALSE(QRawFont::fromFont(FontOf(glyph)).supportsCharacter(QChar(0xFFFD)))
        << "the icon font shows its missing-glyph shape";
    EXPECT_EQ(FontOf(glyph).pixelSize(), 44);
    EXPECT_EQ(TextOf(label), QString()) << "no caption set: an empty label";
    fixture.Screenshot(QStringLiteral("icon-text-button-new"));

    button->setProperty("fontIconsGlyph", QString(QChar(0xE95F)));
    button->setProperty("fontIconsGlyphSize", 32);
    fixture.Harness().Settle();
    EXPECT_EQ(TextOf(glyph), QString(QChar(0xE95F)));
    EXPECT_TRUE(QRawFont::fromFont(FontOf(glyph)).supportsCharacter(QChar(0xE95F)));
    EXPECT_EQ(FontOf(glyph).pixelSize(), 32);
    EXPECT_EQ(glyph->width(), 44) << "the glyph column keeps its width";
    EXPECT_EQ(label->x(), 44 + 8);
    fixture.Screenshot(QStringLiteral("icon-text-button-glyph-32"));
}

TEST(EmbIconTextButton, ATapRaisesClickedAndRunsOnlyAnAvailableAcceptingCommand) {
    struct Case {
        const char* name;
        bool hasCommand, available, accepts;
        int executed;
    } cases[] = {
        {"available and accepted", true, true, true, 1},
        {"unavailable", true, false, true, 0},
        {"can-execute false", true, true, false, 0},
        {"no command", false, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControlFixture fixture;
        QQuickItem* button = fixture.Show(textButton);
        ASSERT_NE(button, nullptr);
        RecordedCommand recorded;
        recorded.accepts = c.accepts;
        QObject parameter;
        if (c.hasCommand)
            button->setProperty("command", QVariant::fromValue(&recorded.command));
        button->setProperty("commandParam", QVariant::fromValue(&parameter));
        button->setProperty("isAvailable", c.available);
        QSignalSpy clicked(button, SIGNAL(clicked()));

        Tap(fixture, button);
        EXPECT_EQ(clicked.count(), 1) << "clicked() on every tap";
        EXPECT_EQ(recorded.executed, c.executed);
        for (const QVariant& p : recorded.asked + recorded.executedWith)
            EXPECT_EQ(p.value<QObject*>(), &parameter) << "commandParam reaches can-execute and execute";
        if (c.hasCommand && c.available) {
            EXPECT_FALSE(recorded.asked.isEmpty());
        }
        if (!c.available) {
            EXPECT_TRUE(recorded.asked.isEmpty()) << "an unavailable button asks nothing";
        }
    }
}

// Both buttons: invokeClicked() raises clicked() alone, with an available, accepting command set.
TEST(EmbIconTextButton, InvokeClickedRaisesClickedAndRunsNoCommand) {
    for (const QString& source :
         {textButton, QStringLiteral(R"(EmbIconRichTextButton { objectName: "button"; x: 20; y: 20; width: 220 })")}) {
        SCOPED_TRACE(source.toStdString());
        ControlFixture fixture;
        QQuickItem* button = fixture.Show(source);
        ASSERT_NE(button, nullptr);
        RecordedCommand recorded;
        button->setProperty("command", QVariant::fromValue(&recorded.command));
        QSignalSpy clicked(button, SIGNAL(clicked()));
        ASSERT_TRUE(QMetaObject::invokeMethod(button, "invokeClicked"));
        ASSERT_TRUE(QMetaObject::invokeMethod(button, "invokeClicked"));
        EXPECT_EQ(clicked.count(), 2);
        EXPECT_EQ(recorded.executed, 0);
        EXPECT_TRUE(recorded.asked.isEmpty()) << "not even can-execute is asked";
        Tap(fixture, button);
        EXPECT_EQ(clicked.count(), 3);
        EXPECT_EQ(recorded.executed, 1) << "a tap still runs the command";
    }
}

TEST(EmbIconTextButton, QuickTapsEachRunTheCommandAlsoAfterANewParent) {
    ControlFixture fixture;
    QQuickItem* button = fixture.Show(textButton);
    ASSERT_NE(button, nullptr);
    RecordedCommand recorded;
    button->setProperty("command", QVariant::fromValue(&recorded.command));
    QQuickWindow& window = fixture.Harness().Window();
    const QPoint centre = button->mapToScene({button->width() / 2, button->height() / 2}).toPoint();

    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre);
    fixture.Harness().Settle();
    EXPECT_EQ(recorded.executed, 2) << "no double-tap guard";

    // Taken off its parent and put back: one tap still runs the command once.
    QQuickItem* parent = button->parentItem();
    button->setParentItem(nullptr);
    fixture.Harness().Settle();
    button->setParentItem(parent);
    fixture.Harness().Settle();
    QTest::qWait(600); // not a double click of the taps above
    Tap(fixture, button);
    EXPECT_EQ(recorded.executed, 3);
}

TEST(EmbIconTextButton, ActiveLookFollowsTheThemeAndGoesWhenLeft) {
    ControlFixture fixture;
    QQuickItem* button = fixture.Show(QStringLiteral(R"(
Row {
    x: 20; y: 20; spacing: 12
    EmbIconTextButton { objectName: "active"; width: 200; fontIconsGlyph: "\ue95f"; labelTextValue: "Active"
                        labelStyleClassValue: ["LabelBody2"]; isActive: true }
    EmbIconTextButton { objectName: "normal"; width: 200; fontIconsGlyph: "\ue95f"; labelTextValue: "Normal"
                        labelStyleClassValue: ["LabelBody2"] }
}
)"));
    ASSERT_NE(button, nullptr);
    QQuickItem* active = fixture.Find(QStringLiteral("active"));
    QQuickItem* normal = fixture.Find(QStringLiteral("normal"));
    auto part = [&](QQuickItem* b, const char* name) { return fixture.Harness().Find(QString::fromLatin1(name), b); };

    for (const AppTheme theme : {AppTheme::Light, AppTheme::Dark, AppTheme::Light}) {
        const bool dark = theme == AppTheme::Dark;
        SCOPED_TRACE(dark ? "dark" : "light");
        fixture.SetTheme(theme);
        EXPECT_EQ(ColorOf(part(active, "btnFrame")), ThemeColor("PanelButtonPressedBackground"));
        EXPECT_EQ(BorderOf(part(active, "btnFrame")), ThemeColor("PanelButtonBorder"));
        EXPECT_EQ(ColorOf(part(active, "fontImageSource")), ThemeColor("PanelButtonPressedText"));
        EXPECT_EQ(ColorOf(part(active, "btnLabel")), ThemeColor("PanelButtonPressedText"));
        // A button never active keeps the normal look, which follows the switch too.
        EXPECT_EQ(ColorOf(part(normal, "btnFrame")), ThemeColor("PanelButtonBackground"));
        EXPECT_EQ(BorderOf(part(normal, "btnFrame")), ThemeColor("PanelButtonBorder"));
        EXPECT_EQ(ColorOf(part(normal, "fontImageSource")), ThemeColor("PrimaryTextColor"));
        EXPECT_EQ(ColorOf(part(normal, "btnLabel")), ThemeColor("PrimaryTextColor"));
        fixture.Screenshot(QStringLiteral("icon-text-button-active-%1").arg(dark ? "dark" : "light"));
    }

    // Leaving the active state gives the normal theme colours back, also after a switch.
    active->setProperty("isActive", false);
    fixture.SetTheme(AppTheme::Dark);
    EXPECT_EQ(ColorOf(part(active, "btnFrame")), ThemeColor("PanelButtonBackground"));
    EXPECT_EQ(ColorOf(part(active, "fontImageSource")), ThemeColor("PrimaryTextColor"));
    EXPECT_EQ(ColorOf(part(active, "btnLabel")), ThemeColor("PrimaryTextColor"));
    fixture.SetTheme(AppTheme::Light);
}

TEST(EmbIconTextButton, CaptionAndClassesFollowChangesAndALanguageSwitch) {
    ControlFixture fixture;
    QQuickItem* button = fixture.Show(QStringLiteral(R"(
EmbIconTextButton { x: 20; y: 20; width: 240; fontIconsGlyph: "\ue95f"; labelTextValue: Tr.tr("common_btn_yes")
                    labelStyleClassValue: ["LabelBody2"] }
)"));
    ASSERT_NE(button, nullptr);
    QQuickItem* label = fixture.Find(QStringLiteral("btnLabel"));
    fixture.Harness().SetLanguage(QStringLiteral("en"));
    EXPECT_EQ(TextOf(label), QStringLiteral("Yes"));
    EXPECT_EQ(FontOf(label).pixelSize(), 14);

    fixture.Harness().SetLanguage(QStringLiteral("de"));
    EXPECT_EQ(TextOf(label), QStringLiteral("Ja")) << "a language switch reaches the shown caption";

    button->setProperty("labelTextValue", QStringLiteral("Gruppieren"));
    button->setProperty("labelStyleClassValue", QStringList{QStringLiteral("LabelPanelSubHeadingT")});
    fixture.Harness().Settle();
    EXPECT_EQ(TextOf(label), QStringLiteral("Gruppieren"));
    EXPECT_EQ(FontOf(label).pixelSize(), 16);
    EXPECT_EQ(ColorOf(label), ThemeColor("PrimaryTextColor")) << "the caption's own colour wins over the class";
    fixture.Screenshot(QStringLiteral("icon-text-button-changed"));

    button->setProperty("labelStyleClassValue", QVariant());
    fixture.Harness().Settle();
    EXPECT_EQ(FontOf(label).pixelSize(), 16) << "no classes: the implicit label style";
    fixture.Harness().SetLanguage(QStringLiteral("en"));
}

TEST(EmbIconTextButton, UnavailableFadesAndLongCaptionsEndInAnEllipsis) {
    ControlFixture fixture;
    QQuickItem* button = fixture.Show(QStringLiteral(R"(
EmbIconTextButton { x: 20; y: 20; width: 200; fontIconsGlyph: "\uea08"; labelStyleClassValue: ["LabelBody2"]
                    labelTextValue: "A caption far too long for the button it sits in" }
)"));
    ASSERT_NE(button, nullptr);
    QQuickItem* frame = fixture.Find(QStringLiteral("btnFrame"));
    QQuickItem* glyph = fixture.Find(QStringLiteral("fontImageSource"));
    QQuickItem* label = fixture.Find(QStringLiteral("btnLabel"));
    EXPECT_TRUE(label->property("truncated").toBool());
    EXPECT_EQ(label->property("lineCount").toInt(), 1);
    EXPECT_EQ(glyph->width(), 44);
    EXPECT_EQ(label->x(), 44 + 8);
    EXPECT_LE(label->x() + label->width(), frame->width() - 8);
    EXPECT_EQ(button->height(), 44);

    button->setProperty("isAvailable", false);
    fixture.Harness().Settle();
    // Opacities multiply: the frame at a half, glyph and caption at a quarter.
    EXPECT_EQ(frame->opacity(), 0.5);
    EXPECT_EQ(frame->opacity() * glyph->opacity(), 0.25);
    EXPECT_EQ(frame->opacity() * label->opacity(), 0.25);
    fixture.Screenshot(QStringLiteral("icon-text-button-unavailable"));

    button->setProperty("isAvailable", true);
    fixture.Harness().Settle();
    for (QQuickItem* item : {frame, glyph, label})
        EXPECT_EQ(item->opacity(), 1.0);
}

TEST(EmbIconRichTextButton, TextsFollowAtOnceAndTheLookIgnoresAvailability) {
    ControlFixture fixture;
    QQuickItem* button = fixture.Show(QStringLiteral(R"(
EmbIconRichTextButton { x: 20; y: 20; width: 260; fontIconsGlyph: "\ue95f"
                        labelHeadingText: "Group"; labelHeadingStyleClassValue: ["LabelBody2"]
                        labelDescriptionText: "Keeps the pieces together"
                        labelDescriptionStyleClassValue: ["LabelCaptionLight"] }
)"));
    ASSERT_NE(button, nullptr);
    QQuickItem* frame = fixture.Find(QStringLiteral("btnFrame"));
    QQuickItem* glyph = fixture.Find(QStringLiteral("fontImageSource"));
    QQuickItem* heading = fixture.Find(QStringLiteral("btnLabelHeading"));
    QQuickItem* description = fixture.Find(QStringLiteral("btnLabelDescription"));
    ASSERT_TRUE(frame && glyph && heading && description);
    EXPECT_EQ(TextOf(glyph), QString(QChar(0xE95F)));
    EXPECT_EQ(ColorOf(description), ThemeColor("SecondaryTextColor")) << "label colours from the classes";
    EXPECT_EQ(FontOf(description).pixelSize(), 12);
    EXPECT_LE(heading->y() + heading->height(), description->y()) << "the heading above the description";
    fixture.Screenshot(QStringLiteral("icon-rich-button"));

    button->setProperty("labelDescriptionText", QStringLiteral("A description far too long to stay on its line"));
    button->setProperty("labelHeadingText", QStringLiteral("Ungroup"));
    fixture.Harness().Settle();
    EXPECT_EQ(TextOf(heading), QStringLiteral("Ungroup"));
    EXPECT_TRUE(description->property("truncated").toBool());
    EXPECT_EQ(description->property("lineCount").toInt(), 1);

    // A class list cleared: the description takes the implicit label style.
    button->setProperty("labelDescriptionStyleClassValue", QVariant());
    fixture.Harness().Settle();
    EXPECT_EQ(FontOf(description).pixelSize(), 16);
    EXPECT_EQ(ColorOf(description), ThemeColor("PrimaryTextColor"));

    // Unavailable: no fade; a tap raises clicked() and runs nothing.
    RecordedCommand recorded;
    button->setProperty("command", QVariant::fromValue(&recorded.command));
    button->setProperty("isAvailable", false);
    fixture.Harness().Settle();
    for (QQuickItem* item : {frame, glyph, heading, description})
        EXPECT_EQ(item->opacity(), 1.0);
    QSignalSpy clicked(button, SIGNAL(clicked()));
    Tap(fixture, button);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(recorded.executed, 0);

    for (const AppTheme theme : {AppTheme::Light, AppTheme::Dark}) {
        SCOPED_TRACE(theme == AppTheme::Dark ? "dark" : "light");
        fixture.SetTheme(theme);
        button->setProperty("isActive", true);
        fixture.Harness().Settle();
        EXPECT_EQ(ColorOf(frame), ThemeColor("PanelButtonPressedBackground"));
        EXPECT_EQ(BorderOf(frame), ThemeColor("PanelButtonBorder"));
        for (QQuickItem* item : {glyph, heading, description})
            EXPECT_EQ(ColorOf(item), ThemeColor("PanelButtonPressedText"));
        fixture.Screenshot(QStringLiteral("icon-rich-button-active-%1").arg(theme == AppTheme::Dark ? "dark" : "light"));
        button->setProperty("isActive", false);
        fixture.Harness().Settle();
        EXPECT_EQ(ColorOf(frame), ThemeColor("PanelButtonBackground"));
        EXPECT_EQ(ColorOf(heading), ThemeColor("PrimaryTextColor"));
    }
    fixture.SetTheme(AppTheme::Light);
}
