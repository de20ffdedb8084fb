// The percentage input in a real window: typed texts in and out of range, junk
// and the texts that leave the value alone, Enter then leaving committing
// twice, the focus stripping "%", a bound value raising nothing, and the preset
// list through the real list dialog (the range's presets, a chosen preset, a
// tap on the mask, the shared double-tap guard).
#include "ControlFixture.h"
#include "PickerDialogRow.h"
#include "LocaleScope.h"

#include "controls/inputs/PercentageControl.h"
#include "shell/dialogs/DialogService.h"
#include "shell/theme/AppColors.h"
#include "shell/viewmodels/Command.h"

#include <QTest>
#include <gtest/gtest.h>

using controls::PercentageControl;
using testing_support::ControlFixture;
using testing_support::LocaleScope;

namespace {

const QString percentagePage = QStringLiteral(R"(
Column {
    x: 20; y: 20; spacing: 20
    QtObject { id: model; objectName: "model"; property real percent: 0 }
    PercentageControl { objectName: "width"; width: 160; minimumValue: 1; maximumValue: 1600; commandParameter: "width"
                        value: model.percent }
    CustomEntry { objectName: "elsewhere"; width: 160; height: 44; text: "elsewhere" }
}
)");

// What the control reported: events and the command's parameters.
struct PercentageReports {
    explicit PercentageReports(PercentageControl* control)
        : command([this](const QVariant& parameter) { runs << parameter; }, [](const QVariant&) { return false; }) {
        control->SetCommand(&command);
        QObject::connect(control, &PercentageControl::valueCommitted, &command, [this] { ++events; });
    }
    shell::Command command; // refuses every parameter: the control must not ask
    int events = 0;
    QVariantList runs;
};

class PercentageTest : public ::testing::Test {
protected:
    LocaleScope locale{"en_US"};
    ControlFixture fixture{{480, 400}, PickerDialogRow()};
    qint64 now = 100000;
    PercentageControl* control = nullptr;

    void SetUp() override {
        fixture.Harness().Clicks() = shell::ClickHandler([this] { return now; });
        ASSERT_NE(fixture.Show(percentagePage), nullptr);
        control = qobject_cast<PercentageControl*>(fixture.Find(QStringLiteral("width")));
        ASSERT_NE(control, nullptr);
    }

    QQuickItem* Entry() { return fixture.Harness().Find(QStringLiteral("Text"), control); }
    QString Shown() { return Entry()->property("text").toString(); }
    shell::DialogService& Dialogs() { return fixture.Harness().Services().Dialogs(); }
    void TypeAndEnter(const QString& text) {
        fixture.Harness().Click(Entry());
        QTest::keyClick(&fixture.Harness().Window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&fixture.Harness().Window(), Qt::Key_Backspace);
        fixture.Harness().Type(text);
        QTest::keyClick(&fixture.Harness().Window(), Qt::Key_Return);
        fixture.Harness().Settle();
    }
    void Leave() { fixture.Harness().Click(fixture.Find(QStringLiteral("elsewhere"))); }
    void OpenPresets() {
        now += 1500;
        fixture.Harness().Click(fixture.Harness().Find(QStringLiteral("PresetButton"), control));
    }
    QStringList Rows() {
        QStringList texts;
        for (int i = 0; QQuickItem* row = fixture.Find(QStringLiteral("row_%1").arg(i)); ++i)
            texts << fixture.Harness().Find(QStringLiteral("RowText"), row)->property("text").toString();
        return texts;
    }
};

TEST_F(PercentageTest, TypedTextsCommitClampedOrLeaveTheValue) {
    struct Case {
        const char* typed;
        double value;  // after Enter, starting from 100
        bool commits;
    };
    const Case cases[] = {
        {"150", 150, true},       {"5000", 1600, true},     {"0.5", 1, true},       {"-20", 1, true},
        {"1,250", 1250, true},    {"50%abc", 50, true},     {"75%%", 75, true},     {" 80 ", 80, true},
        {"1e2", 100, true},       {"12abc", 100, false},    {"%25", 100, false},    {"%", 100, false},
        {"", 100, false},         {"nan", 100, false},      {"inf", 100, false},    {"1e999", 100, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.typed);
        control->SetValue(100);
        Leave();
        PercentageReports reports(control);
        TypeAndEnter(QString::fromLatin1(row.typed));
        EXPECT_EQ(control->Value(), row.value);
        EXPECT_EQ(reports.events, row.commits ? 1 : 0);
        EXPECT_EQ(reports.runs.size(), row.commits ? 1 : 0);
        EXPECT_EQ(Shown(), QLocale().toString(row.value, 'f', 1).remove(QLatin1Char(',')) + "%");
        control->SetCommand(nullptr);
    }
    {
        LocaleScope german("de_DE");
        TypeAndEnter(QStringLiteral("1.234,5"));
        EXPECT_EQ(control->Value(), 1234.5);
        EXPECT_EQ(Shown(), QStringLiteral("1234,5%")) << "the culture's decimal sign, no grouping";
    }
    fixture.Screenshot(QStringLiteral("percentage-typed"));
}

TEST_F(PercentageTest, EnterThenLeavingCommitsOnceAndFocusStripsTrailingPercents) {
    PercentageReports reports(control);
    EXPECT_EQ(Shown(), QString()) << "nothing shown before the value first changes";
    TypeAndEnter(QStringLiteral("150"));
    EXPECT_EQ(Shown(), QStringLiteral("150.0%"));
    EXPECT_EQ(reports.events, 1);
    Leave();
    EXPECT_EQ(control->Value(), 150);
    EXPECT_EQ(reports.events, 1) << "leaving after Enter commits nothing more";
    EXPECT_EQ(reports.runs, QVariantList{QStringLiteral("width")});

    fixture.Harness().Click(Entry());
    EXPECT_EQ(Shown(), QStringLiteral("150.0")) << "the bare number to edit";
    Leave();
    control->SetText(QStringLiteral("%%12.5%%"));
    fixture.Harness().Click(Entry());
    EXPECT_EQ(Shown(), QStringLiteral("%%12.5")) << "only trailing percent signs go";
    Leave();
}

TEST_F(PercentageTest, ABoundValueOnlyChangesTheText) {
    PercentageReports reports(control);
    QObject* model = control->parentItem()->findChild<QObject*>(QStringLiteral("model"));
    model->setProperty("percent", 0.0);
    EXPECT_EQ(Shown(), QString()) << "a bound 0 is no change";
    model->setProperty("percent", 87.26);
    EXPECT_EQ(Shown(), QStringLiteral("87.3%"));
    EXPECT_EQ(control->Value(), 87.26);
    EXPECT_EQ(reports.events, 0);
    EXPECT_TRUE(reports.runs.isEmpty());
    // A commit of the control's own leaves the page's binding in place.
    TypeAndEnter(QStringLiteral("40"));
    model->setProperty("percent", 60.0);
    EXPECT_EQ(control->Value(), 60);
    EXPECT_EQ(Shown(), QStringLiteral("60.0%"));
    Leave();
}

TEST_F(PercentageTest, PresetsWithinTheRange) {
    const std::tuple<double, double, QStringList> cases[] = {
        {1, 1600, {"25%", "50%", "75%", "100%", "150%", "200%", "300%", "400%"}},
        {0, 400, {"25%", "50%", "75%", "100%", "150%", "200%", "300%", "400%"}},
        {30, 250, {"50%", "75%", "100%", "150%", "200%"}},
        {25, 200, {"25%", "50%", "75%", "100%", "150%", "200%"}},
        {500, 600, {}},
        {1, 24.9, {}},
    };
    for (const auto& [minimum, maximum, expected] : cases) {
        SCOPED_TRACE(QStringLiteral("%1..%2").arg(minimum).arg(maximum).toStdString());
        control->SetMinimumValue(minimum);
        control->SetMaximumValue(maximum);
        EXPECT_EQ(control->PresetTexts(), expected);
    }
}

TEST_F(PercentageTest, AChosenPresetCommitsAndTheDialogShowsTheRangesPresets) {
    PercentageReports reports(control);
    control->SetMinimumValue(30);
    control->SetMaximumValue(250);
    fixture.Screenshot(QStringLiteral("percentage"));
    OpenPresets();
    ASSERT_EQ(Dialogs().OpenDialogs(), QStringList{QStringLiteral("PickerDialog")});
    EXPECT_EQ(Rows(), control->PresetTexts());
    fixture.Screenshot(QStringLiteral("percentage-presets"));
    fixture.Harness().Click(fixture.Find(QStringLiteral("row_4")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Dialogs().OpenDialogs().isEmpty(); }, 5000));
    EXPECT_EQ(control->Value(), 200);
    EXPECT_EQ(Shown(), QStringLiteral("200.0%"));
    EXPECT_EQ(reports.events, 1);
    EXPECT_EQ(reports.runs, QVariantList{QStringLiteral("width")});

    // A tap on the mask changes nothing; a tap 500 ms after the one that opened it is refused.
    OpenPresets();
    fixture.Harness().ClickAt({6, 394});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Dialogs().OpenDialogs().isEmpty(); }, 5000));
    now += 500;
    fixture.Harness().Click(fixture.Harness().Find(QStringLiteral("PresetButton"), control));
    EXPECT_TRUE(Dialogs().OpenDialogs().isEmpty());
    EXPECT_EQ(control->Value(), 200);
    EXPECT_EQ(reports.events, 1);

    // The button's looks: at rest, hovered, held.
    QQuickItem* button = fixture.Harness().Find(QStringLiteral("PresetButton"), control);
    QQuickItem* face = button->childItems().value(0);
    QQuickWindow& window = fixture.Harness().Window();
    const QPoint centre = button->mapToScene({22, 22}).toPoint();
    const auto FaceColour = [&] { return face->property("color").value<QColor>(); };
    QTest::mouseMove(&window, {300, 300});
    fixture.Harness().Settle();
    EXPECT_EQ(FaceColour(), shell::AppColors::GetColor("EmbroideryMenuButtonColor"));
    QTest::mouseMove(&window, centre);
    fixture.Harness().Settle();
    EXPECT_EQ(FaceColour(), shell::AppColors::GetColor("DividerColor"));
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, centre);
    fixture.Harness().Settle();
    EXPECT_EQ(FaceColour(), shell::AppColors::GetColor("ButtonHighlightColor"));
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, {300, 300});
    QTest::mouseMove(&window, {300, 300});
    fixture.Harness().Settle();
    EXPECT_TRUE(Dialogs().OpenDialogs().isEmpty()) << "let go away from it: no list";

    // No preset in range: the list opens empty.
    control->SetMinimumValue(500);
    control->SetMaximumValue(600);
    OpenPresets();
    ASSERT_EQ(Dialogs().OpenDialogs().size(), 1);
    EXPECT_TRUE(Rows().isEmpty());
    fixture.Harness().ClickAt({6, 394});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Dialogs().OpenDialogs().isEmpty(); }, 5000));
    EXPECT_EQ(control->Value(), 200);
}

} // namespace
