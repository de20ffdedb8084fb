// The colour swatches through the real dialog service and a stand-in colour
// dialog: confirming the same colour, picking another, cancelling, the shared
// double-tap guard, the pressed colour, a page binding that survives a pick,
// the editor's shortcuts suspended around the dialog whatever its end, and the
// off overlay of the on-off swatch.
#include "ColorPickerDialogStandIn.h"
#include "ControlFixture.h"

#include "controls/buttons/ColorSwatch.h"
#include "shell/IEditorShortcutSuspension.h"
#include "shell/dialogs/DialogService.h"
#include "shell/theme/AppColors.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "TestPagesPlugin.h"

using testing_support::ControlFixture;
using testing_support::ThemeColor;

namespace {

// What the editor, the dialog and the page saw, in order.
struct Log {
    QStringList events;
    QList<QColor> openedWith;
};

class RecordingEditor : public QObject, public shell::IEditorShortcutSuspension {
    Q_OBJECT
    Q_INTERFACES(shell::IEditorShortcutSuspension)
public:
    explicit RecordingEditor(Log& log) : m_log(log) {}
    void SuspendShortcutKeysAndRightClick() override { m_log.events << QStringLiteral("suspend"); }
    void ResumeShortcutKeysAndRightClick() override { m_log.events << QStringLiteral("resume"); }

private:
    Log& m_log;
};

shell::NavigationTable ColorDialog(Log& log) {
    shell::NavigationTable table;
    table.dialog(QStringLiteral("ColorPickerDialog"), QStringLiteral("Stitchwork.TestPages"),
                 QStringLiteral("TestColorPickerDialog"), [&log](shell::ServiceRegistry&) {
                     return std::make_unique<ColorPickerDialogStandIn>([&log](const QColor& color) {
                         log.events << QStringLiteral("opened");
                         log.openedWith << color;
                     });
                 });
    return table;
}

QColor ColorOf(QObject* item) { return item->property("color").value<QColor>(); }
const QColor red = QColor::fromRgbF(1, 0, 0, 1);

class SwatchTest : public ::testing::Test {
protected:
    Log log;
    ControlFixture fixture{{480, 320}, ColorDialog(log)};

    shell::DialogService& Dialogs() { return fixture.Harness().Services().Dialogs(); }
    void Tap(QQuickItem* item) { fixture.Harness().Click(item); }
    // Taps the swatch, answers the dialog with the named button and waits until it is gone.
    void Answer(QQuickItem* swatch, const char* button, const QString& screenshot = {}) {
        fixture.Harness().Settle();
        QTest::qWait(1100); // past the shared double-tap guard of the previous tap
        Tap(swatch);
        ASSERT_EQ(Dialogs().OpenDialogs(), QStringList{QStringLiteral("ColorPickerDialog")});
        if (!screenshot.isEmpty())
            fixture.Screenshot(screenshot);
        fixture.Harness().Click(fixture.Find(QString::fromLatin1(button)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Dialogs().OpenDialogs().isEmpty(); }, 5000));
        fixture.Harness().Settle();
    }
};

const QString pickerPage = QStringLiteral(R"(
Item {
    anchors.fill: parent
    QtObject { id: model; objectName: "model"; property color value: "#ff336699" }
    ColorPicker { objectName: "picker"; x: 40; y: 40; width: 96; height: 48; cornerRadius: 8
                  borderColor: Theme.PanelButtonBorder; color: model.value
                  onColorPicked: (picked) => model.value = picked }
    ColorPicker { objectName: "unset"; x: 160; y: 40; width: 96; height: 48; borderColor: Theme.PanelButtonBorder }
}
)");

} // namespace

TEST_F(SwatchTest, ColorPickerTakesAnAnsweredColourAndKeepsThePageBinding) {
    ASSERT_NE(fixture.Show(pickerPage), nullptr);
    QQuickItem* picker = fixture.Find(QStringLiteral("picker"));
    QObject* model = fixture.Find(QStringLiteral("picker"))->parentItem()->findChild<QObject*>(QStringLiteral("model"));
    ASSERT_TRUE(picker && model);
    QSignalSpy picked(picker, SIGNAL(colorPicked(QColor)));
    fixture.Screenshot(QStringLiteral("color-picker"));

    // Confirmed with the colour already shown: reported once all the same.
    Answer(picker, "confirm", QStringLiteral("color-picker-dialog"));
    EXPECT_EQ(log.openedWith.value(0), QColor(QStringLiteral("#ff336699")));
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).value<QColor>(), QColor(QStringLiteral("#ff336699")));

    // Cancelled: nothing reported, nothing changed.
    Answer(picker, "cancel");
    EXPECT_EQ(picked.count(), 1);
    EXPECT_EQ(ColorOf(picker), QColor(QStringLiteral("#ff336699")));

    // Another colour: shown, reported, and the page's binding still follows its model.
    Answer(picker, "pickRed");
    ASSERT_EQ(picked.count(), 2);
    EXPECT_EQ(picked.at(1).at(0).value<QColor>(), red);
    EXPECT_EQ(ColorOf(picker), red);
    EXPECT_EQ(ColorOf(fixture.Harness().Find(QStringLiteral("swatch"), picker)), red);
    EXPECT_EQ(model->property("value").value<QColor>(), red);
    model->setProperty("value", QColor(Qt::blue));
    EXPECT_EQ(ColorOf(picker), QColor(Qt::blue));

    // An unset colour goes to the dialog as it is and sets no background.
    QQuickItem* unset = fixture.Find(QStringLiteral("unset"));
    EXPECT_EQ(ColorOf(fixture.Harness().Find(QStringLiteral("swatch"), unset)).alpha(), 0);
    Answer(unset, "cancel");
    ASSERT_EQ(log.openedWith.size(), 4);
    EXPECT_FALSE(log.openedWith.at(3).isValid());
}

TEST_F(SwatchTest, TwoTapsWithinTheGuardOpenOneDialogAndAPressShowsTheDividerColour) {
    ASSERT_NE(fixture.Show(pickerPage), nullptr);
    QQuickItem* picker = fixture.Find(QStringLiteral("picker"));
    QQuickItem* swatch = fixture.Harness().Find(QStringLiteral("swatch"), picker);
    QQuickWindow& window = fixture.Harness().Window();
    const QPoint centre = picker->mapToScene({picker->width() / 2, picker->height() / 2}).toPoint();

    // Held: the theme's divider colour; let go away from it: the colour again, no dialog.
    for (const shell::AppTheme theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
        fixture.SetTheme(theme);
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, centre);
        fixture.Harness().Settle();
        EXPECT_EQ(ColorOf(swatch), ThemeColor("DividerColor"));
        fixture.Screenshot(QStringLiteral("color-picker-pressed-%1").arg(theme == shell::AppTheme::Dark ? "dark" : "light"));
        QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, {400, 300});
        fixture.Harness().Settle();
        EXPECT_EQ(ColorOf(swatch), QColor(QStringLiteral("#ff336699")));
    }
    fixture.SetTheme(shell::AppTheme::Light);
    EXPECT_TRUE(log.events.isEmpty());

    // The dialog from the first tap is cancelled at once; a second tap about 300 ms after the first is ignored.
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    Tap(picker);
    ASSERT_EQ(Dialogs().OpenDialogs().size(), 1);
    fixture.Harness().Click(fixture.Find(QStringLiteral("cancel")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Dialogs().OpenDialogs().isEmpty(); }, 5000));
    if (sinceFirst.elapsed() < 300)
        QTest::qWait(300 - int(sinceFirst.elapsed()));
    // Well inside the 1000 ms guard also on a loaded machine.
    ASSERT_LT(sinceFirst.elapsed(), 900);
    Tap(picker);
    EXPECT_TRUE(Dialogs().OpenDialogs().isEmpty());
    EXPECT_EQ(log.events, QStringList{QStringLiteral("opened")});
}

TEST_F(SwatchTest, TheEditorsShortcutsRestAroundTheDialogWhateverItsEnd) {
    RecordingEditor editor(log);
    ASSERT_NE(fixture.Show(pickerPage), nullptr);
    QQuickItem* picker = fixture.Find(QStringLiteral("picker"));
    picker->setProperty("editorShortcuts", QVariant::fromValue<QObject*>(&editor));
    QObject::connect(qobject_cast<controls::ColorSwatch*>(picker), &controls::ColorSwatch::colorPicked, &editor,
                     [this] { log.events << QStringLiteral("picked"); });

    for (const char* button : {"pickRed", "cancel"}) {
        SCOPED_TRACE(button);
        log.events.clear();
        Answer(picker, button);
        const QStringList expected = qstrcmp(button, "cancel") == 0
                                         ? QStringList{"suspend", "opened", "resume"}
                                         : QStringList{"suspend", "opened", "picked", "resume"};
        EXPECT_EQ(log.events, expected);
    }

    // Without the object nothing is suspended.
    picker->setProperty("editorShortcuts", QVariant::fromValue<QObject*>(nullptr));
    log.events.clear();
    Answer(picker, "cancel");
    EXPECT_EQ(log.events, QStringList{"opened"});
}

TEST(ColorSwatchWithoutDialog, TheEditorsShortcutsComeBackWhenTheDialogCannotBeMade) {
    Log log;
    RecordingEditor editor(log);
    ControlFixture fixture; // no "ColorPickerDialog" row
    ASSERT_NE(fixture.Show(pickerPage), nullptr);
    QQuickItem* picker = fixture.Find(QStringLiteral("picker"));
    picker->setProperty("editorShortcuts", QVariant::fromValue<QObject*>(&editor));
    QSignalSpy picked(picker, SIGNAL(colorPicked(QColor)));
    fixture.Harness().Click(picker);
    EXPECT_EQ(log.events, (QStringList{"suspend", "resume"}));
    EXPECT_EQ(picked.count(), 0);
    EXPECT_EQ(ColorOf(picker), QColor(QStringLiteral("#ff336699")));
}

TEST_F(SwatchTest, OnOffOverlayFollowsTheFlagPassesTapsAndOutlivesAPick) {
    RecordingEditor editor(log);
    ASSERT_NE(fixture.Show(QStringLiteral(R"(
Item {
    anchors.fill: parent
    QtObject { id: model; objectName: "model"; property bool off: false }
    ColorOnOffPicker { objectName: "onOff"; x: 40; y: 40; width: 64; height: 64; color: "#ff336699"
                       colorIsOff: model.off }
}
)")),
              nullptr);
    QQuickItem* onOff = fixture.Find(QStringLiteral("onOff"));
    QQuickItem* overlay = fixture.Find(QStringLiteral("UnknownColor"));
    QQuickItem* display = fixture.Find(QStringLiteral("ColorDisplay"));
    QObject* model = onOff->parentItem()->findChild<QObject*>(QStringLiteral("model"));
    ASSERT_TRUE(onOff && overlay && display && model);
    EXPECT_EQ(onOff->property("editorShortcuts"), QVariant()) << "the on-off swatch never suspends";
    EXPECT_FALSE(overlay->isVisible()) << "off only when the flag says so, from the first frame";
    EXPECT_EQ(ColorOf(display), QColor(QStringLiteral("#ff336699")));
    fixture.Screenshot(QStringLiteral("color-onoff-on"));

    QSignalSpy picked(onOff, SIGNAL(colorPicked(QColor)));
    Answer(onOff, "confirm");
    EXPECT_EQ(picked.count(), 1) << "one dialog and one answer per tap";
    EXPECT_EQ(log.events, QStringList{"opened"});

    model->setProperty("off", true);
    fixture.Harness().Settle();
    EXPECT_TRUE(overlay->isVisible());
    fixture.Screenshot(QStringLiteral("color-onoff-off"));

    // A tap on the overlay reaches the swatch; the pick leaves the overlay to the flag.
    Answer(onOff, "pickRed", QStringLiteral("color-onoff-dialog"));
    ASSERT_EQ(picked.count(), 2);
    EXPECT_EQ(ColorOf(onOff), red);
    EXPECT_EQ(ColorOf(display), red);
    EXPECT_TRUE(onOff->property("colorIsOff").toBool());
    EXPECT_TRUE(overlay->isVisible());

    model->setProperty("off", false);
    fixture.Harness().Settle();
    EXPECT_FALSE(overlay->isVisible());
    QQuickWindow& window = fixture.Harness().Window();
    const QPoint centre = onOff->mapToScene({onOff->width() / 2, onOff->height() / 2}).toPoint();
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, centre);
    fixture.Harness().Settle();
    EXPECT_EQ(ColorOf(display), ThemeColor("DividerColor"));
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, {400, 300});
    fixture.Harness().Settle();
    EXPECT_EQ(ColorOf(display), red);
}

#include "ColorSwatches_test.moc"
