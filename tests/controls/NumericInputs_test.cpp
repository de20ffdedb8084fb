// The number inputs' cores without a window: texts by kind, units and
// precision in two cultures, parsing, clamping, step sizes, unit marks and
// inch commits, angle wrapping, the stepper's rounding and one-sided limits,
// and the held-button repeat on a timer the test drives through time.
#include "LocaleScope.h"

#include "controls/inputs/AngleControl.h"
#include "controls/inputs/MeasurementControl.h"
#include "controls/inputs/NumberText.h"
#include "controls/inputs/NumericControl.h"
#include "controls/inputs/SteppedNumericControl.h"
#include "controls/inputs/Stepper.h"
#include "shell/viewmodels/Command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using controls::AngleControl;
using controls::MeasurementControl;
using controls::NumericControl;
using controls::SteppedNumericControl;
using controls::Stepper;
using shell::MeasurementUnitsEnum;
using testing_support::LocaleScope;
using namespace std::chrono_literals;

namespace {

const NumericControl::PrecisionEnum Whole = NumericControl::Whole;
const NumericControl::PrecisionEnum Tenths = NumericControl::Tenths;
const QString kDeg = QString(QChar(0x00B0));

// Counts what a commit reaches: the event and the command (whose canExecute
// answers false, so a run proves nobody asked it).
struct Commits {
    explicit Commits(NumericControl& control)
        : command([this](const QVariant& parameter) { parameters.append(parameter); },
                  [](const QVariant&) { return false; }) {
        control.SetCommand(&command);
        control.SetCommandParameter(QStringLiteral("size"));
        QObject::connect(&control, &NumericControl::valueCommitted, &control, [this] { ++events; });
    }
    int events = 0;
    QVariantList parameters;
    shell::Command command;
};

std::unique_ptr<NumericControl> Stepped(double stepValue) {
    auto control = std::make_unique<SteppedNumericControl>();
    control->SetStepValue(stepValue);
    return control;
}

// Types into the entry and takes it (Enter).
void Commit(NumericControl& control, const QString& typed) {
    control.SetText(typed);
    control.OnTextCompleted();
}

// A repeat timer on a clock the test moves: ticks fire in order as time passes
// their due moment; a new interval counts from the moment it is set.
class DrivenTimers {
public:
    class Timer final : public controls::IRepeatTimer {
    public:
        Timer(DrivenTimers& owner, std::function<void()> onTick) : m_owner(owner), m_onTick(std::move(onTick)) {
            m_owner.m_timer = this;
        }
        ~Timer() override { m_owner.m_timer = nullptr; }
        void Start(std::chrono::milliseconds interval) override {
            m_interval = interval;
            m_due = m_owner.m_now + interval;
        }
        void SetInterval(std::chrono::milliseconds interval) override {
            m_interval = interval;
            if (m_due)
                m_due = m_owner.m_now + interval;
        }
        void Stop() override { m_due.reset(); }

    private:
        friend class DrivenTimers;
        DrivenTimers& m_owner;
        std::function<void()> m_onTick;
        std::chrono::milliseconds m_interval{0};
        std::optional<std::chrono::milliseconds> m_due;
    };

    controls::RepeatTimerFactory Factory() {
        return [this](std::function<void()> onTick) -> std::unique_ptr<controls::IRepeatTimer> {
            return std::make_unique<Timer>(*this, std::move(onTick));
        };
    }
    void Advance(std::chrono::milliseconds by) {
        const auto until = m_now + by;
        while (m_timer && m_timer->m_due && *m_timer->m_due <= until) {
            m_now = *m_timer->m_due;
            m_timer->m_due = m_now + m_timer->m_interval;
            m_timer->m_onTick();
        }
        m_now = until;
    }
    std::chrono::milliseconds Now() const { return m_now; }
    bool Running() const { return m_timer && m_timer->m_due; }
    bool Exists() const { return m_timer != nullptr; }

private:
    std::chrono::milliseconds m_now{0};
    Timer* m_timer = nullptr;
};

} // namespace

TEST(NumberText, FormatsAndParsesInTheCurrentCulture) {
    struct Case {
        const char* locale;
        double value;
        int decimals;
        const char* text;
    };
    const Case formats[] = {
        {"en_US", 1234567.891, 0, "1,234,568"}, {"en_US", 1234.56, 1, "1,234.6"}, {"en_US", 0.125, 2, "0.13"},
        {"en_US", 2.5, 0, "3"},                 {"en_US", -2.5, 0, "-3"},         {"en_US", 12.25, 1, "12.3"},
        {"de_DE", 1234567.891, 0, "1.234.568"}, {"de_DE", 1234.56, 1, "1.234,6"}, {"de_DE", 25.4, 3, "25,400"},
    };
    for (const Case& c : formats) {
        LocaleScope locale(c.locale);
        EXPECT_EQ(controls::NumberText::Format(c.value, c.decimals), QString::fromUtf8(c.text))
            << c.locale << " " << c.value;
    }

    struct Parse {
        const char* locale;
        const char* text;
        std::optional<double> value;
    };
    const Parse parses[] = {
        {"en_US", "1,234", 1234},      {"en_US", " 12.5 ", 12.5},  {"en_US", "\t-3\n", -3},
        {"en_US", "1e3", 1000},        {"en_US", "-1.5e-2", -0.015}, {"en_US", "+5", 5},
        {"en_US", "1,234.5", 1234.5},  {"en_US", "abc", {}},       {"en_US", "12abc", {}},
        {"en_US", "", {}},             {"en_US", "   ", {}},       {"en_US", "nan", {}},
        {"en_US", "-inf", {}},         {"en_US", "inf", {}},       {"en_US", "1e400", {}},
        {"en_US", "1.234,5", {}},      {"de_DE", "1.234", 1234},   {"de_DE", "1,234", 1.234},
        {"de_DE", "1.234,5", 1234.5},  {"de_DE", "-1,5e-2", -0.015}, {"de_DE", "NaN", {}},
        {"de_DE", "1,234.5", {}},
    };
    for (const Parse& c : parses) {
        LocaleScope locale(c.locale);
        EXPECT_EQ(controls::NumberText::Parse(QString::fromUtf8(c.text)), c.value) << c.locale << " '" << c.text << "'";
    }
}

// What each kind shows for a value from outside, and what focusing offers.
TEST(NumericInputs, ShownAndFocusedTextByKindUnitsAndPrecision) {
    enum class Kind { Plain, Metric, Imperial, Angle };
    struct Case {
        Kind kind;
        NumericControl::PrecisionEnum precision;
        double value;
        const char* shownEn;
        const char* focusedEn;
        const char* shownDe;
    };
    const Case cases[] = {
        {Kind::Plain, Whole, 12.6, "13", "13", "13"},
        {Kind::Plain, Whole, 1234.5, "1,235", "1,235", "1.235"},
        {Kind::Plain, Tenths, 1234.56, "1,234.6", "1,234.6", "1.234,6"},
        {Kind::Metric, Whole, 12.5, "13 mm", "13", "13 mm"},
        {Kind::Metric, Tenths, 12.34, "12.3 mm", "12.3", "12,3 mm"},
        {Kind::Metric, Tenths, 12345.6, "12,345.6 mm", "12,345.6", "12.345,6 mm"},
        {Kind::Imperial, Whole, 25.4, "1.00\"", "1.00", "1,00\""},
        {Kind::Imperial, Tenths, 25.4, "1.000\"", "1.000", "1,000\""},
        {Kind::Imperial, Tenths, 50800, "2,000.000\"", "2,000.000", "2.000,000\""},
        {Kind::Angle, Whole, 200, "-160.0°", "200", "-160,0°"},
        {Kind::Angle, Tenths, 200, "-160.0°", "200.0", "-160,0°"},
        {Kind::Angle, Tenths, 45, "45.0°", "45.0", "45,0°"},
        {Kind::Angle, Whole, -180, "180.0°", "-180", "180,0°"},
    };
    for (const Case& c : cases) {
        for (const bool german : {false, true}) {
            LocaleScope locale(german ? "de_DE" : "en_US");
            std::unique_ptr<NumericControl> control;
            if (c.kind == Kind::Metric || c.kind == Kind::Imperial) {
                auto measurement = std::make_unique<MeasurementControl>();
                measurement->SetUseUnitsConverters(true);
                if (c.kind == Kind::Imperial)
                    measurement->SetMeasurementUnits(MeasurementUnitsEnum::Imperial);
                control = std::move(measurement);
            } else if (c.kind == Kind::Angle) {
                control = std::make_unique<AngleControl>();
            } else {
                control = std::make_unique<NumericControl>();
            }
            Commits commits(*control);
            control->SetPrecision(c.precision);
            control->SetValue(c.value);
            SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.value << (german ? " de" : " en"));
            EXPECT_EQ(control->Text(), QString::fromUtf8(german ? c.shownDe : c.shownEn));
            EXPECT_EQ(control->Value(), c.value) << "showing never changes the value";
            if (!german) {
                control->OnTextFocused();
                EXPECT_EQ(control->Text(), QString::fromUtf8(c.focusedEn));
            }
            EXPECT_EQ(commits.events, 0) << "a value from outside raises nothing";
            EXPECT_TRUE(commits.parameters.isEmpty());
        }
    }
}

TEST(NumericControl, TypedCommitsParseClampAndAlwaysReport) {
    struct Case {
        const char* locale;
        double minimum;
        double maximum;
        const char* typed;
        double stored;
        const char* shown;
    };
    const double lowest = std::numeric_limits<double>::lowest();
    const double highest = std::numeric_limits<double>::max();
    const Case cases[] = {
        {"en_US", lowest, highest, "1,234", 1234, "1,234"},
        {"en_US", lowest, highest, " 1e2 ", 100, "100"},
        {"en_US", lowest, highest, "12.6", 12.6, "13"}, // stored unrounded
        {"en_US", lowest, highest, "abc", 7, "7"},
        {"en_US", lowest, highest, "", 7, "7"},
        {"en_US", lowest, highest, "nan", 7, "7"},
        {"en_US", lowest, highest, "-inf", 7, "7"},
        {"en_US", lowest, highest, "1,2,3", 7, "7"},
        {"en_US", 0, 10, "12", 10, "10"},
        {"en_US", 0, 10, "-3", 0, "0"},
        {"en_US", 10, 5, "7", 5, "5"}, // the minimum first, so the maximum wins
        {"de_DE", lowest, highest, "1.234", 1234, "1.234"},
        {"de_DE", lowest, highest, "2,5", 2.5, "3"},
    };
    for (const Case& c : cases) {
        LocaleScope locale(c.locale);
        NumericControl control;
        control.SetMinimumValue(c.minimum);
        control.SetMaximumValue(c.maximum);
        control.SetValue(7);
        Commits commits(control);
        Commit(control, QString::fromUtf8(c.typed));
        SCOPED_TRACE(testing::Message() << c.locale << " '" << c.typed << "'");
        EXPECT_EQ(control.Value(), c.stored);
        EXPECT_EQ(control.Text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(commits.events, 1);
        EXPECT_EQ(commits.parameters, QVariantList{QStringLiteral("size")});
    }
}

// Visiting a field changes nothing: the rounded number it offers is not read
// back unless the user typed.
TEST(NumericControl, FocusOffersTheRoundedNumberAndAnUntouchedFieldCommitsNothing) {
    LocaleScope locale("en_US");
    NumericControl control;
    Commits commits(control);
    control.SetValue(12.6);
    const QString shown = control.Text();
    control.OnTextFocused();
    EXPECT_EQ(control.Text(), QStringLiteral("13"));
    control.OnTextCompleted(); // Enter
    control.OnTextCompleted(); // focus lost
    EXPECT_EQ(control.Value(), 12.6);
    EXPECT_EQ(control.Text(), shown);
    EXPECT_EQ(commits.events, 0);

    control.OnTextFocused();
    control.SetText(QStringLiteral("4"));
    control.OnTextCompleted(); // Enter
    control.OnTextCompleted(); // focus lost
    EXPECT_EQ(control.Value(), 4);
    EXPECT_EQ(commits.events, 1) << "leaving after Enter commits nothing more";
    EXPECT_EQ(commits.parameters.size(), 1);

    // Without a command only the event is raised.
    control.SetCommand(nullptr);
    Commit(control, QStringLiteral("5"));
    EXPECT_EQ(commits.events, 2);
    EXPECT_EQ(commits.parameters.size(), 1);
}

TEST(NumericControl, MixedValuesMarkAndTheEmptyStart) {
    LocaleScope locale("en_US");
    for (const bool measurement : {false, true}) {
        std::unique_ptr<NumericControl> control =
            measurement ? std::make_unique<MeasurementControl>() : std::make_unique<NumericControl>();
        EXPECT_TRUE(control->Text().isEmpty());
        EXPECT_TRUE(control->MixedValuesVisible()) << "shown before the first value";
        if (measurement) {
            static_cast<MeasurementControl&>(*control).SetMeasurementUnits(MeasurementUnitsEnum::Imperial);
            EXPECT_TRUE(control->Text().isEmpty()) << "a unit switch before any value shows nothing";
        }
        control->SetValue(3);
        EXPECT_FALSE(control->MixedValuesVisible());
        control->SetHasMixedValues(true);
        EXPECT_TRUE(control->MixedValuesVisible());
        control->OnTextFocused();
        EXPECT_FALSE(control->MixedValuesVisible()) << "focus uncovers the number";
        EXPECT_EQ(control->Text(), measurement ? QStringLiteral("0.12") : QStringLiteral("3"));
        control->SetValue(4);
        EXPECT_TRUE(control->MixedValuesVisible()) << "the next change shows it again";
        control->SetHasMixedValues(false);
        EXPECT_FALSE(control->MixedValuesVisible());
    }
}

TEST(NumericInputs, StepSizesByControlTypePrecisionAndStepValue) {
    struct Case {
        const char* controlType;
        NumericControl::PrecisionEnum precision;
        std::optional<double> stepValue; // a stepped control when set
        double plus;
    };
    const Case cases[] = {
        {nullptr, Whole, {}, 1},       {"Speed", Whole, {}, 50},    {"Force", Whole, {}, 10},
        {"speed", Whole, {}, 1},       {"FORCE", Whole, {}, 1},     {"Other", Whole, {}, 1},
        {"Speed", Tenths, {}, 0.1},    {"Force", Tenths, {}, 0.1},  {nullptr, Tenths, {}, 0.1},
        {"Speed", Whole, 5, 5},        {"Force", Tenths, 5, 5},     {nullptr, Tenths, 2.5, 2.5},
        {nullptr, Whole, 0, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<NumericControl> control =
            c.stepValue ? Stepped(*c.stepValue) : std::make_unique<NumericControl>();
        DrivenTimers timers;
        control->SetRepeatTimerFactory(timers.Factory());
        if (c.controlType)
            control->SetControlType(QString::fromLatin1(c.controlType));
        control->SetPrecision(c.precision);
        control->SetValue(100);
        SCOPED_TRACE(testing::Message() << (c.controlType ? c.controlType : "none") << " " << c.precision << " "
                                        << c.stepValue.value_or(-1));
        control->OnPlusPressed();
        control->OnPlusReleased();
        EXPECT_DOUBLE_EQ(control->Value(), 100 + c.plus);
        control->OnMinusPressed();
        control->OnMinusReleased();
        control->OnMinusPressed();
        control->OnMinusReleased();
        EXPECT_DOUBLE_EQ(control->Value(), 100 - c.plus);
    }
}

TEST(NumericControl, StepsClampAndStillReportAtTheLimits) {
    NumericControl control;
    DrivenTimers timers;
    control.SetRepeatTimerFactory(timers.Factory());
    Commits commits(control);
    control.SetMinimumValue(0);
    control.SetMaximumValue(10);
    control.SetValue(10);
    control.OnPlusPressed();
    control.OnPlusReleased();
    EXPECT_EQ(control.Value(), 10);
    EXPECT_EQ(commits.events, 1);
    EXPECT_EQ(commits.parameters.size(), 1);

    // A control whose value never arrived steps onto its minimum.
    NumericControl fresh;
    fresh.SetRepeatTimerFactory(timers.Factory());
    fresh.SetMinimumValue(8);
    fresh.OnPlusPressed();
    fresh.OnPlusReleased();
    EXPECT_EQ(fresh.Value(), 8);
}

TEST(MeasurementControl, UnitCutsInchCommitsAndMillimetreSteps) {
    LocaleScope locale("en_US");
    struct Case {
        MeasurementUnitsEnum units;
        NumericControl::PrecisionEnum precision;
        const char* typed;
        double stored;
        const char* shown;
    };
    const auto Metric = MeasurementUnitsEnum::Metric;
    const auto Imperial = MeasurementUnitsEnum::Imperial;
    const Case cases[] = {
        {Metric, Tenths, "15", 15, "15.0 mm"},
        {Metric, Whole, "30mm", 30, "30 mm"},
        {Metric, Whole, "30 mm", 30, "30 mm"},
        {Metric, Whole, "30 mm wide", 30, "30 mm"},
        {Metric, Whole, "0.5e2mm", 50, "50 mm"},
        {Metric, Whole, "mm", 7, "7 mm"},
        {Metric, Whole, "", 7, "7 mm"},
        {Metric, Whole, "nan mm", 7, "7 mm"},
        {Metric, Whole, "500", 300, "300 mm"}, // clamped
        {Imperial, Tenths, "2", 50.8, "2.000\""},
        {Imperial, Tenths, "2\"", 50.8, "2.000\""},
        {Imperial, Whole, "1.5\" long", 38.1, "1.50\""},
        {Imperial, Tenths, "2 mm", 50.8, "2.000\""}, // the units decide, not the mark
        {Imperial, Tenths, "-inf\"", 7, "0.276\""},
    };
    for (const Case& c : cases) {
        MeasurementControl control;
        Commits commits(control);
        control.SetMeasurementUnits(c.units);
        control.SetPrecision(c.precision);
        control.SetMinimumValue(0);
        control.SetMaximumValue(300);
        control.SetValue(7);
        Commit(control, QString::fromUtf8(c.typed));
        SCOPED_TRACE(c.typed);
        EXPECT_DOUBLE_EQ(control.Value(), c.stored);
        EXPECT_EQ(control.Text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(commits.events, 1);
    }

    // Steps are millimetres whatever the units.
    for (const MeasurementUnitsEnum units : {Metric, Imperial}) {
        MeasurementControl control;
        DrivenTimers timers;
        control.SetRepeatTimerFactory(timers.Factory());
        control.SetMeasurementUnits(units);
        control.SetPrecision(Tenths);
        control.SetValue(10);
        control.OnPlusPressed();
        control.OnPlusReleased();
        EXPECT_DOUBLE_EQ(control.Value(), 10.1);
        EXPECT_EQ(control.Text(), units == Metric ? QStringLiteral("10.1 mm") : QStringLiteral("0.398\""));
    }
}

// Inches are edited as inches with or without the converter flag, so focusing
// and leaving never multiplies a length by 25.4.
TEST(MeasurementControl, UnitSwitchRaisesNothingAndFocusFollowsTheUnits) {
    LocaleScope locale("en_US");
    for (const bool converters : {true, false}) {
        SCOPED_TRACE(converters ? "with converters" : "without converters");
        MeasurementControl control;
        Commits commits(control);
        control.SetUseUnitsConverters(converters);
        control.SetValue(50.8);
        EXPECT_EQ(control.Text(), QStringLiteral("51 mm"));
        control.SetMeasurementUnits(MeasurementUnitsEnum::Imperial);
        EXPECT_EQ(control.Text(), QStringLiteral("2.00\""));
        EXPECT_EQ(control.Value(), 50.8);
        EXPECT_EQ(commits.events, 0);

        control.OnTextFocused();
        EXPECT_EQ(control.Text(), QStringLiteral("2.00"));
        control.OnTextCompleted();
        EXPECT_DOUBLE_EQ(control.Value(), 50.8);
        EXPECT_EQ(control.Text(), QStringLiteral("2.00\""));
        EXPECT_EQ(commits.events, 0) << "an untouched field commits nothing";

        control.SetMeasurementUnits(MeasurementUnitsEnum::Metric);
        control.OnTextFocused();
        EXPECT_EQ(control.Text(), QStringLiteral("51"));
    }
}

TEST(AngleControl, WrapsAtAndPastBothEnds) {
    LocaleScope locale("en_US");
    struct Case {
        const char* typed;
        double stored;
        const char* shown;
    };
    const Case cases[] = {
        {"270", -90, "-90.0°"},   {"-180", 180, "180.0°"},  {"180", 180, "180.0°"},  {"190", -170, "-170.0°"},
        {"540", 180, "180.0°"},   {"-540", 180, "180.0°"},  {"-190", 170, "170.0°"}, {"-90", -90, "-90.0°"},
        {"720.5", 0.5, "0.5°"},   {"45°", 45, "45.0°"},     {"", 0, "0.0°"},         {"°", 0, "0.0°"},
        {"abc", 33, "33.0°"},     {"nan", 33, "33.0°"},     {"-inf°", 33, "33.0°"},  {"1,000", -80, "-80.0°"},
    };
    for (const Case& c : cases) {
        AngleControl control;
        Commits commits(control);
        control.SetPrecision(Tenths);
        control.SetValue(33);
        Commit(control, QString::fromUtf8(c.typed));
        SCOPED_TRACE(c.typed);
        EXPECT_DOUBLE_EQ(control.Value(), c.stored);
        EXPECT_EQ(control.Text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(commits.events, 1);
    }

    // Steps wrap too: on from 179.5 by tenths, and plus at 180 by one.
    AngleControl control;
    DrivenTimers timers;
    control.SetRepeatTimerFactory(timers.Factory());
    control.SetPrecision(Tenths);
    control.SetValue(179.5);
    control.OnPlusPressed();
    timers.Advance(500ms + 4 * 100ms);
    EXPECT_NEAR(control.Value(), 180, 1e-9);
    timers.Advance(100ms);
    EXPECT_NEAR(control.Value(), -179.9, 1e-9);
    EXPECT_EQ(control.Text(), QStringLiteral("-179.9°"));
    control.OnPlusReleased();

    control.SetPrecision(Whole);
    control.SetValue(180);
    control.OnPlusPressed();
    control.OnPlusReleased();
    EXPECT_EQ(control.Value(), -179);
}

TEST(NumericControl, ClickStepsOnceAtRelease) {
    NumericControl control;
    DrivenTimers timers;
    control.SetRepeatTimerFactory(timers.Factory());
    Commits commits(control);
    control.SetValue(0);
    control.OnPlusPressed();
    EXPECT_TRUE(timers.Running());
    timers.Advance(499ms);
    EXPECT_EQ(control.Value(), 0);
    control.OnPlusReleased();
    EXPECT_EQ(control.Value(), 1);
    EXPECT_EQ(commits.events, 1);
    EXPECT_EQ(commits.parameters.size(), 1);
    EXPECT_FALSE(timers.Exists()) << "released: no timer left";
    timers.Advance(2s);
    EXPECT_EQ(control.Value(), 1);
}

TEST(NumericControl, HoldRepeatsAtFiveHundredThenEveryHundredAndNotAtRelease) {
    for (const bool stepped : {false, true}) {
        SCOPED_TRACE(stepped ? "stepped by 5" : "plain");
        std::unique_ptr<NumericControl> control = stepped ? Stepped(5) : std::make_unique<NumericControl>();
        DrivenTimers timers;
        control->SetRepeatTimerFactory(timers.Factory());
        control->SetValue(0);
        QList<qint64> stepTimes;
        QList<bool> repeats;
        QObject::connect(control.get(), &NumericControl::valueCommitted, control.get(), [&](bool repeated) {
            stepTimes.append(timers.Now().count());
            repeats.append(repeated);
        });
        control->OnPlusPressed();
        timers.Advance(1050ms);
        control->OnPlusReleased();
        EXPECT_EQ(stepTimes, (QList<qint64>{500, 600, 700, 800, 900, 1000}));
        EXPECT_EQ(repeats, QList<bool>(6, true)) << "every step of a hold is a repeat";
        EXPECT_EQ(control->Value(), 6 * (stepped ? 5 : 1));

        // The next click starts afresh: one step at release, and no repeat; nor is a typed value.
        control->OnMinusPressed();
        control->OnMinusReleased();
        EXPECT_EQ(control->Value(), 5 * (stepped ? 5 : 1));
        Commit(*control, QStringLiteral("2"));
        EXPECT_EQ(repeats.mid(6), (QList<bool>{false, false}));
    }
}

// Pressing the other button while one is held keeps the running timer and
// replaces the step.
TEST(NumericControl, OtherButtonReplacesTheHeldStep) {
    NumericControl control;
    DrivenTimers timers;
    control.SetRepeatTimerFactory(timers.Factory());
    control.SetValue(0);
    control.OnMinusPressed();
    timers.Advance(600ms);
    EXPECT_EQ(control.Value(), -2);
    control.OnPlusPressed();
    timers.Advance(100ms); // the same timer, 100 ms after its last tick
    EXPECT_EQ(control.Value(), -1);
    timers.Advance(200ms);
    EXPECT_EQ(control.Value(), 1);
    control.OnPlusReleased(); // a tick came after the plus press: nothing more
    EXPECT_EQ(control.Value(), 1);
    EXPECT_FALSE(timers.Exists());

    // Released before any tick since the other press: one step at release.
    control.OnMinusPressed();
    timers.Advance(500ms);
    EXPECT_EQ(control.Value(), 0);
    control.OnPlusPressed();
    timers.Advance(50ms);
    control.OnPlusReleased();
    EXPECT_EQ(control.Value(), 1);
    control.OnMinusReleased(); // the second release finds no timer and steps by the last step
    EXPECT_EQ(control.Value(), 2);
}

TEST(Stepper, RoundsHalvesToEvenAtBothPrecisions) {
    struct Case {
        Stepper::PrecisionEnum precision;
        double set;
        double stored;
    };
    const Case cases[] = {
        {Stepper::Whole, 2.5, 2},     {Stepper::Whole, 3.5, 4},     {Stepper::Whole, -2.5, -2},
        {Stepper::Whole, 2.45, 2},    {Stepper::Whole, 2.46, 2},    {Stepper::Whole, 1e300, 1e300},
        {Stepper::Tenths, 7.25, 7.2}, {Stepper::Tenths, 7.35, 7.4}, {Stepper::Tenths, -0.25, -0.2},
        {Stepper::Tenths, 0.2 + 0.1, 0.3}, {Stepper::Tenths, 1e300, 1e300},
    };
    for (const Case& c : cases) {
        Stepper stepper;
        stepper.SetPrecision(c.precision);
        int events = 0;
        QObject::connect(&stepper, &Stepper::valueCommitted, &stepper, [&] { ++events; });
        stepper.SetValue(c.set);
        EXPECT_EQ(stepper.Value(), c.stored) << c.set;
        EXPECT_EQ(events, 1);
    }

    // Tenth steps land exactly: 0.2 + 0.1 is 0.3.
    Stepper stepper;
    stepper.SetPrecision(Stepper::Tenths);
    stepper.StoreValue(0.2);
    stepper.OnPlusClicked();
    EXPECT_EQ(stepper.Value(), 0.3);
}

TEST(Stepper, OneSidedLimitsTextAndEvents) {
    LocaleScope locale("en_US");
    Stepper stepper;
    int events = 0;
    QObject::connect(&stepper, &Stepper::valueCommitted, &stepper, [&] { ++events; });
    EXPECT_TRUE(stepper.Text().isEmpty()) << "empty until a value arrives";
    stepper.SetMinimumValue(0);
    stepper.SetMaximumValue(10);

    stepper.StoreValue(15); // from outside: kept as it is, no event
    EXPECT_EQ(stepper.Text(), QStringLiteral("15"));
    EXPECT_EQ(events, 0);
    stepper.OnMinusClicked(); // minus tests only the minimum
    EXPECT_EQ(stepper.Value(), 14);
    stepper.StoreValue(-5);
    stepper.OnPlusClicked(); // plus tests only the maximum
    EXPECT_EQ(stepper.Value(), -4);
    stepper.StoreValue(10);
    stepper.OnPlusClicked();
    EXPECT_EQ(stepper.Value(), 10);
    EXPECT_EQ(events, 3) << "the limit is set again and reported";
    stepper.StoreValue(0);
    stepper.OnMinusClicked();
    EXPECT_EQ(stepper.Value(), 0);
    EXPECT_EQ(events, 4);

    struct Typed {
        const char* text;
        double stored;
        const char* shown;
        int events;
    };
    const Typed typed[] = {
        {"12", 10, "10", 1}, {"-3", 0, "0", 1},     {"1,2e0", 0, "1,2e0", 0}, {"abc", 0, "abc", 0},
        {"", 0, "", 0},      {"nan", 0, "nan", 0},  {"7.6", 8, "8", 1},       {"8.0", 8, "8.0", 1},
    };
    for (const Typed& t : typed) {
        events = 0;
        stepper.SetText(QString::fromUtf8(t.text));
        stepper.OnTextCompleted();
        SCOPED_TRACE(t.text);
        EXPECT_EQ(stepper.Value(), t.stored);
        EXPECT_EQ(stepper.Text(), QString::fromUtf8(t.shown)) << "only a change of the value rewrites the text";
        EXPECT_EQ(events, t.events);
    }

    // A precision switch keeps the text until the next change.
    stepper.SetMaximumValue(100);
    stepper.SetPrecision(Stepper::Tenths);
    stepper.SetValue(2.5);
    stepper.SetPrecision(Stepper::Whole);
    EXPECT_EQ(stepper.Text(), QStringLiteral("2.5"));
    stepper.OnPlusClicked();
    EXPECT_EQ(stepper.Value(), 4);
    EXPECT_EQ(stepper.Text(), QStringLiteral("4"));

    LocaleScope german("de_DE");
    stepper.SetPrecision(Stepper::Tenths);
    stepper.SetText(QStringLiteral("12,34"));
    stepper.OnTextCompleted();
    EXPECT_EQ(stepper.Value(), 12.3);
    EXPECT_EQ(stepper.Text(), QStringLiteral("12,3"));
}
