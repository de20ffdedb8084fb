// The number inputs in a real offscreen window, driven by mouse and keys:
// typing with Enter and then leaving, a bound value, the mixed-values mark,
// the buttons at a limit, holding and leaving a button, the kinds' texts, the
// stepper, and how they look in both themes.
#include "ControlFixture.h"
#include "LocaleScope.h"

#include "controls/inputs/AngleControl.h"
#include "controls/inputs/MeasurementControl.h"
#include "controls/inputs/NumericControl.h"
#include "controls/inputs/Stepper.h"
#include "shell/theme/AppColors.h"
#include "shell/viewmodels/Command.h"

#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

using controls::NumericControl;
using shell::AppTheme;
using testing_support::ControlFixture;
using testing_support::LocaleScope;
using namespace std::chrono_literals;

namespace {

// What the page sees of a control: its events and its command's runs.
struct Reports {
    explicit Reports(NumericControl* control)
        : command([this](const QVariant& parameter) { runs.append(parameter); }) {
        control->SetCommand(&command);
        QObject::connect(control, &NumericControl::valueCommitted, control, [this] { ++events; });
    }
    int events = 0;
    QVariantList runs;
    shell::Command command;
};

// A repeat timer the test moves by hand: Tick() is one elapsed interval.
class ManualTimer final : public controls::IRepeatTimer {
public:
    struct State {
        std::function<void()> onTick;
        bool running = false;
        bool exists = false;
        std::chrono::milliseconds interval{0};
    };
    explicit ManualTimer(State& state) : m_state(state) { m_state.exists = true; }
    ~ManualTimer() override {
        m_state.exists = false;
        m_state.running = false;
    }
    void Start(std::chrono::milliseconds interval) override {
        m_state.interval = interval;
        m_state.running = true;
    }
    void SetInterval(std::chrono::milliseconds interval) override { m_state.interval = interval; }
    void Stop() override { m_state.running = false; }

    static controls::RepeatTimerFactory Factory(State& state) {
        return [&state](std::function<void()> onTick) -> std::unique_ptr<controls::IRepeatTimer> {
            state.onTick = std::move(onTick);
            return std::make_unique<ManualTimer>(state);
        };
    }

private:
    State& m_state;
};

QPoint Centre(QQuickItem* item) { return item->mapToScene({item->width() / 2, item->height() / 2}).toPoint(); }

void SelectAllAndType(ControlFixture& fixture, const QString& text) {
    QTest::keyClick(&fixture.Harness().Window(), Qt::Key_A, Qt::ControlModifier);
    fixture.Harness().Type(text);
}

void PressEnter(ControlFixture& fixture) {
    QTest::keyClick(&fixture.Harness().Window(), Qt::Key_Return);
    fixture.Harness().Settle();
}

QString EntryText(ControlFixture& fixture, QQuickItem* control) {
    return fixture.Harness().Find(QStringLiteral("Text"), control)->property("text").toString();
}

bool Visible(ControlFixture& fixture, QQuickItem* control, const char* name) {
    return fixture.Harness().Find(QString::fromLatin1(name), control)->isVisible();
}

} // namespace

TEST(NumericControlWindow, TypingEnterThenLeavingCommitsOnce) {
    LocaleScope locale("en_US");
    ControlFixture fixture({480, 200});
    QQuickItem* root = fixture.Show(QStringLiteral(R"(
Column {
    x: 20; y: 20; spacing: 20
    NumericControl { objectName: "size"; value: 12.6; minimumValue: 8; maximumValue: 2000; commandParameter: "size" }
    CustomEntry { objectName: "elsewhere"; width: 178; height: 44; text: "elsewhere" }
}
)"));
    ASSERT_NE(root, nullptr);
    auto* size = qobject_cast<NumericControl*>(fixture.Find(QStringLiteral("size")));
    ASSERT_NE(size, nullptr);
    Reports reports(size);
    EXPECT_EQ(EntryText(fixture, size), QStringLiteral("13"));
    EXPECT_FALSE(Visible(fixture, size, "MixedValuesImage"));

    fixture.Harness().Click(fixture.Harness().Find(QStringLiteral("Text"), size));
    EXPECT_EQ(reports.events, 0) << "focus alone commits nothing";
    SelectAllAndType(fixture, QStringLiteral("1,500.25"));
    PressEnter(fixture);
    EXPECT_EQ(size->Value(), 1500.25);
    EXPECT_EQ(EntryText(fixture, size), QStringLiteral("1,500"));
    EXPECT_EQ(reports.events, 1);

    fixture.Harness().Click(fixture.Find(QStringLiteral("elsewhere")));
    EXPECT_EQ(reports.events, 1) << "leaving after Enter commits nothing more";
    EXPECT_EQ(reports.runs, QVariantList{QStringLiteral("size")});
    EXPECT_EQ(size->Value(), 1500.25) << "the typed value, not the whole number shown";

    // Junk is not taken, shows the value again and still reports.
    fixture.Harness().Click(fixture.Harness().Find(QStringLiteral("Text"), size));
    SelectAllAndType(fixture, QStringLiteral("abc"));
    PressEnter(fixture);
    EXPECT_EQ(size->Value(), 1500.25);
    EXPECT_EQ(EntryText(fixture, size), QStringLiteral("1,500"));
    EXPECT_EQ(reports.events, 2);
    fixture.Screenshot("numeric-typed");
}

TEST(NumericControlWindow, BoundValueAndTheMixedValuesMark) {
    LocaleScope locale("en_US");
    ControlFixture fixture({480, 160});
    QQuickItem* root = fixture.Show(QStringLiteral(R"(
Item {
    id: page
    property real bound: 3
    property bool mixed: true
    anchors.fill: parent
    NumericControl { objectName: "gap"; x: 20; y: 20; value: page.bound; hasMixedValues: page.mixed }
    CustomEntry { objectName: "elsewhere"; x: 220; y: 20; width: 178; height: 44 }
}
)"));
    ASSERT_NE(root, nullptr);
    auto* gap = qobject_cast<NumericControl*>(fixture.Find(QStringLiteral("gap")));
    ASSERT_NE(gap, nullptr);
    Reports reports(gap);
    EXPECT_TRUE(Visible(fixture, gap, "MixedValuesImage"));
    const QImage shot = fixture.Screenshot("numeric-mixed");
    // The mark covers the number with the background colour.
    QQuickItem* mark = fixture.Harness().Find(QStringLiteral("MixedValuesImage"), gap);
    EXPECT_EQ(shot.pixelColor(mark->mapToScene({4, 4}).toPoint()), shell::AppColors::BackgroundColor());

    // A click lands on the entry beneath the mark and uncovers the number.
    fixture.Harness().Click(mark);
    EXPECT_FALSE(Visible(fixture, gap, "MixedValuesImage"));
    EXPECT_EQ(EntryText(fixture, gap), QStringLiteral("3"));
    fixture.Harness().Click(fixture.Find(QStringLiteral("elsewhere")));
    EXPECT_EQ(reports.events, 0) << "visiting mixed values must not write the one shown to all";

    // A new bound value re-renders and shows the mark again, reporting nothing.
    root->setProperty("bound", 8);
    fixture.Harness().Settle();
    EXPECT_EQ(EntryText(fixture, gap), QStringLiteral("8"));
    EXPECT_TRUE(Visible(fixture, gap, "MixedValuesImage"));
    root->setProperty("mixed", false);
    fixture.Harness().Settle();
    EXPECT_FALSE(Visible(fixture, gap, "MixedValuesImage"));
    EXPECT_EQ(reports.events, 0);
    EXPECT_TRUE(reports.runs.isEmpty());
    // The binding survives the visit.
    root->setProperty("bound", 9);
    fixture.Harness().Settle();
    EXPECT_EQ(gap->Value(), 9);
}

TEST(NumericControlWindow, ButtonsClickHoldAndLeave) {
    ControlFixture fixture({480, 160});
    QQuickItem* root = fixture.Show(QStringLiteral(R"(
NumericControl { objectName: "force"; x: 20; y: 20; controlType: "Force"; value: 40; minimumValue: 0; maximumValue: 50 }
)"));
    ASSERT_NE(root, nullptr);
    auto* force = qobject_cast<NumericControl*>(root);
    ASSERT_NE(force, nullptr);
    ManualTimer::State timer;
    force->SetRepeatTimerFactory(ManualTimer::Factory(timer));
    Reports reports(force);
    QQuickWindow* window = &fixture.Harness().Window();
    const QPoint plus = Centre(fixture.Harness().Find(QStringLiteral("PlusButton"), force));
    const QPoint minus = Centre(fixture.Harness().Find(QStringLiteral("MinusButton"), force));

    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, plus);
    EXPECT_EQ(force->Value(), 50);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, plus);
    EXPECT_EQ(force->Value(), 50) << "held at the maximum";
    EXPECT_EQ(reports.events, 2) << "a click at the maximum still commits";
    EXPECT_EQ(reports.runs.size(), 2);
    EXPECT_FALSE(timer.exists);

    // Held: steps come from the timer (500 ms, then 100 ms), none at release.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, minus);
    ASSERT_TRUE(timer.running);
    EXPECT_EQ(timer.interval, 500ms);
    timer.onTick();
    EXPECT_EQ(timer.interval, 100ms);
    timer.onTick();
    EXPECT_EQ(force->Value(), 30);
    fixture.Screenshot("numeric-held");
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, minus);
    EXPECT_EQ(force->Value(), 30);
    EXPECT_FALSE(timer.exists);

    // A pointer leaving the held button releases it: the repeat stops there.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, minus);
    timer.onTick();
    EXPECT_EQ(force->Value(), 20);
    QTest::mouseMove(window, minus + QPoint(0, 80));
    EXPECT_FALSE(timer.exists) << "leaving ends the repeat";
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, minus + QPoint(0, 80));
    EXPECT_EQ(force->Value(), 20) << "the later release makes no step";
    EXPECT_EQ(reports.events, 5);
}

// The real timer: a hold repeats until release and nothing comes after it.
TEST(NumericControlWindow, HoldRepeatsOnTheRealTimer) {
    ControlFixture fixture({480, 160});
    auto* control = qobject_cast<NumericControl*>(fixture.Show(QStringLiteral(R"(
SteppedNumericControl { x: 20; y: 20; value: 0; stepValue: 5 }
)")));
    ASSERT_NE(control, nullptr);
    QQuickWindow* window = &fixture.Harness().Window();
    const QPoint plus = Centre(fixture.Harness().Find(QStringLiteral("PlusButton"), control));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, plus);
    ASSERT_TRUE(QTest::qWaitFor([&] { return control->Value() >= 15; }, 5000));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, plus);
    const double released = control->Value();
    EXPECT_EQ(std::fmod(released, 5), 0);
    QTest::qWait(300);
    EXPECT_EQ(control->Value(), released);
}

TEST(NumericControlWindow, MeasurementAndAngleTyped) {
    LocaleScope locale("en_US");
    ControlFixture fixture({480, 300});
    QQuickItem* root = fixture.Show(QStringLiteral(R"(
Column {
    id: column
    property var row: ({ "value": 12.34, "precision": 1 })
    x: 20; y: 20; spacing: 20
    MeasurementControl { objectName: "width"; value: 50.8; precision: 1; useUnitsConverters: true; minimumValue: 0 }
    AngleControl { objectName: "rotation"; value: 200; precision: 1 }
    MeasurementControl { objectName: "ordered"; value: column.row.value; precision: column.row.precision }
    Stepper { objectName: "orderedStepper"; value: column.row.value; precision: column.row.precision }
}
)"));
    ASSERT_NE(root, nullptr);
    auto* width = qobject_cast<controls::MeasurementControl*>(fixture.Find(QStringLiteral("width")));
    auto* rotation = qobject_cast<controls::AngleControl*>(fixture.Find(QStringLiteral("rotation")));
    ASSERT_TRUE(width && rotation);
    EXPECT_EQ(EntryText(fixture, width), QStringLiteral("50.8 mm"));
    EXPECT_EQ(EntryText(fixture, rotation), QStringLiteral("-160.0°"));
    // Bound in any order, a value is shown with the precision it came with.
    EXPECT_EQ(EntryText(fixture, fixture.Find(QStringLiteral("ordered"))), QStringLiteral("12.3 mm"));
    EXPECT_EQ(EntryText(fixture, fixture.Find(QStringLiteral("orderedStepper"))), QStringLiteral("12.3"));
    fixture.Screenshot("measurement-angle-metric");

    fixture.Harness().Click(fixture.Harness().Find(QStringLiteral("Text"), width));
    EXPECT_EQ(EntryText(fixture, width), QStringLiteral("50.8"));
    SelectAllAndType(fixture, QStringLiteral("30 mm wide"));
    PressEnter(fixture);
    EXPECT_EQ(width->Value(), 30);
    EXPECT_EQ(EntryText(fixture, width), QStringLiteral("30.0 mm"));

    width->setProperty("measurementUnits", 1);
    fixture.Harness().Settle();
    EXPECT_EQ(EntryText(fixture, width), QStringLiteral("1.181\""));
    fixture.Harness().Click(fixture.Harness().Find(QStringLiteral("Text"), rotation)); // leaves the width
    EXPECT_DOUBLE_EQ(width->Value(), 1.181 * 25.4) << "the shown inches are taken back";
    EXPECT_EQ(EntryText(fixture, rotation), QStringLiteral("200.0"));
    SelectAllAndType(fixture, QStringLiteral("270"));
    PressEnter(fixture);
    EXPECT_EQ(rotation->Value(), -90);
    EXPECT_EQ(EntryText(fixture, rotation), QStringLiteral("-90.0°"));
    fixture.Screenshot("measurement-angle-imperial");
}

TEST(StepperWindow, ClicksTypingAndTheTypedTextKept) {
    LocaleScope locale("en_US");
    ControlFixture fixture({480, 160});
    QQuickItem* root = fixture.Show(QStringLiteral(R"(
Item {
    anchors.fill: parent
    Stepper { objectName: "stepper"; x: 20; y: 20; value: 7; maximumValue: 7; minimumValue: 0; borderColor: "#FFFF0000" }
    CustomEntry { objectName: "elsewhere"; x: 220; y: 20; width: 178; height: 44 }
}
)"));
    ASSERT_NE(root, nullptr);
    auto* stepper = qobject_cast<controls::Stepper*>(fixture.Find(QStringLiteral("stepper")));
    ASSERT_NE(stepper, nullptr);
    int events = 0;
    QObject::connect(stepper, &controls::Stepper::valueCommitted, stepper, [&] { ++events; });
    QQuickWindow* window = &fixture.Harness().Window();
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      Centre(fixture.Harness().Find(QStringLiteral("PlusButton"), stepper)));
    EXPECT_EQ(stepper->Value(), 7);
    EXPECT_EQ(events, 1);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      Centre(fixture.Harness().Find(QStringLiteral("MinusButton"), stepper)));
    EXPECT_EQ(stepper->Value(), 6);
    EXPECT_EQ(EntryText(fixture, stepper), QStringLiteral("6"));

    fixture.Harness().Click(fixture.Harness().Find(QStringLiteral("Text"), stepper));
    SelectAllAndType(fixture, QStringLiteral("2.5"));
    PressEnter(fixture);
    EXPECT_EQ(stepper->Value(), 2);
    EXPECT_EQ(events, 3);
    SelectAllAndType(fixture, QStringLiteral("xyz"));
    PressEnter(fixture);
    fixture.Harness().Click(fixture.Find(QStringLiteral("elsewhere")));
    EXPECT_EQ(stepper->Value(), 2);
    EXPECT_EQ(EntryText(fixture, stepper), QStringLiteral("xyz")) << "kept as typed";
    EXPECT_EQ(events, 3);
    const QImage shot = fixture.Screenshot("stepper");
    QQuickItem* divider = fixture.Harness().Find(QStringLiteral("LeftBorder"), stepper);
    EXPECT_EQ(shot.pixelColor(divider->mapToScene({0, 22}).toPoint()), QColor(Qt::red));
}

// Every kind in both themes with and without mixed values: the pictures a
// person checks, and the glyph colours the themes give.
TEST(NumericControlWindow, LooksInBothThemes) {
    LocaleScope locale("en_US");
    ControlFixture fixture({440, 330});
    QQuickItem* root = fixture.Show(QStringLiteral(R"(
Column {
    x: 20; y: 20; spacing: 14
    NumericControl { objectName: "plain"; value: 1250; controlType: "Speed" }
    MeasurementControl { value: 25.4; measurementUnits: 1; precision: 1; useUnitsConverters: true }
    AngleControl { value: 45; precision: 1 }
    SteppedNumericControl { value: 3; hasMixedValues: true }
    Stepper { objectName: "stepper"; value: 2.5; precision: 1; borderColor: Theme.DividerColor }
}
)"));
    ASSERT_NE(root, nullptr);
    QQuickItem* plain = fixture.Find(QStringLiteral("plain"));
    for (const AppTheme theme : {AppTheme::Light, AppTheme::Dark}) {
        const bool dark = theme == AppTheme::Dark;
        fixture.SetTheme(theme);
        const QImage shot = fixture.Screenshot(dark ? "numeric-inputs-dark" : "numeric-inputs-light");
        // The minus glyph's bar across the button's middle takes the theme's text colour.
        // So do the stepper's, which must stay readable on the dark panel.
        for (QQuickItem* owner : {plain, fixture.Find(QStringLiteral("stepper"))}) {
            QQuickItem* minus = fixture.Harness().Find(QStringLiteral("MinusButton"), owner);
            const QColor bar = shot.pixelColor(minus->mapToScene({22, 22}).toPoint());
            EXPECT_EQ(bar.lightness() > 128, dark) << owner->objectName().toStdString() << " " << bar.name().toStdString();
        }
    }
}
