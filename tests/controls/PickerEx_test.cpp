// The drop-down picker and its list dialog through the real dialog service:
// the shown text, choosing (also the same entry again), the command's
// can-execute, a backdrop tap, the shared double-tap guard, sources that open
// nothing, item models, the disabled look, and a list taller than the window.
#include "ControlFixture.h"
#include "PickerDialogRow.h"

#include "shell/dialogs/DialogService.h"
#include "shell/theme/AppColors.h"
#include "shell/viewmodels/Command.h"

#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::ControlFixture;
using testing_support::ThemeColor;

namespace {

QVariantMap Entry(int key, const QVariant& text) { return {{"Key", key}, {"Text", text}}; }

const QString pickerPage = QStringLiteral(R"(
Item {
    anchors.fill: parent
    QtObject { id: model; objectName: "model"; property var chosen: null }
    PickerEx { objectName: "picker"; x: 40; y: 40; width: 240; height: 44
               title: "Path type"; displayMember: "Text"
               itemsSource: [ { Key: 2, Text: "Cut" }, { Key: 4, Text: "Score" }, { Key: 1, Text: "Pen" } ]
               selectedItem: model.chosen
               onSelectionChosen: (item) => model.chosen = item }
}
)");

class PickerTest : public ::testing::Test {
protected:
    ControlFixture fixture{{480, 400}, PickerDialogRow()};
    qint64 now = 100000;

    void SetUp() override { fixture.Harness().Clicks() = shell::ClickHandler([this] { return now; }); }

    shell::DialogService& Dialogs() { return fixture.Harness().Services().Dialogs(); }
    QQuickItem* Picker() { return fixture.Find(QStringLiteral("picker")); }
    QString Label() { return fixture.Find(QStringLiteral("SelectedItemLabel"))->property("text").toString(); }
    QStringList Rows() {
        QStringList texts;
        for (int i = 0;; ++i) {
            QQuickItem* row = fixture.Find(QStringLiteral("row_%1").arg(i));
            if (!row)
                return texts;
            texts << fixture.Harness().Find(QStringLiteral("RowText"), row)->property("text").toString();
        }
    }
    // Taps the picker well after the previous tap.
    void Open() {
        now += 1500;
        fixture.Harness().Click(Picker());
    }
    void Choose(int row) {
        fixture.Harness().Click(fixture.Find(QStringLiteral("row_%1").arg(row)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Dialogs().OpenDialogs().isEmpty(); }, 5000));
        fixture.Harness().Settle();
    }
};

struct ShownTextCase {
    const char* name;
    QString displayMember;
    QString displayFormat;
    QString title;
    bool hasMixedValues;
    QVariant selected;
    QString expected;
};

TEST_F(PickerTest, ShowsTheMixedTextTheEntrysTextOrTheTitle) {
    ASSERT_NE(fixture.Show(pickerPage), nullptr);
    QQuickItem* picker = Picker();
    EXPECT_EQ(Label(), QStringLiteral("Path type"));
    const QVariantMap sized{{"Size", QVariantMap{{"Width", 12}}}};
    const ShownTextCase cases[] = {
        {"the member of the entry", "Text", {}, "Path type", false, Entry(2, "Cut"), "Cut"},
        {"mixed values whatever is selected", "Text", {}, "Path type", true, Entry(2, "Cut"), "Mixed"},
        {"no selection: the title", "Text", {}, "Path type", false, {}, "Path type"},
        {"no selection and no title: nothing", "Text", {}, {}, false, {}, ""},
        {"a null text: the title", "Text", {}, "Path type", false, Entry(3, QVariant::fromValue(nullptr)), "Path type"},
        {"a missing member: the title", "Name", {}, "Path type", false, Entry(2, "Cut"), "Path type"},
        {"no member: the entry's own text", {}, {}, "Path type", false, QStringLiteral("Score"), "Score"},
        {"no member, a number", {}, {}, "Path type", false, 42, "42"},
        {"a path with a format", "Size.Width", "{0} mm", "Size", false, sized, "12 mm"},
    };
    for (const ShownTextCase& row : cases) {
        SCOPED_TRACE(row.name);
        picker->setProperty("selectedItem", QVariant());
        picker->setProperty("displayMember", row.displayMember);
        picker->setProperty("displayFormat", row.displayFormat);
        picker->setProperty("mixedValuesText", QStringLiteral("Mixed"));
        picker->setProperty("title", row.title);
        picker->setProperty("hasMixedValues", row.hasMixedValues);
        picker->setProperty("selectedItem", row.selected);
        fixture.Harness().Settle();
        EXPECT_EQ(Label(), row.expected);
    }
    // A new mixed-values text alone shows at the next recomputation.
    picker->setProperty("hasMixedValues", true);
    picker->setProperty("mixedValuesText", QStringLiteral("Various"));
    EXPECT_EQ(Label(), QStringLiteral("Mixed"));
    picker->setProperty("title", QStringLiteral("Tools"));
    EXPECT_EQ(Label(), QStringLiteral("Various"));
}

// The mixed flag is set as the picker is made, its text by a binding after
// it: what shows once it is built is the mixed text all the same.
TEST_F(PickerTest, APickerBuiltOnMixedValuesShowsTheMixedText) {
    ASSERT_NE(fixture.Show(QStringLiteral(R"(
Item {
    anchors.fill: parent
    QtObject { id: texts; property string mixed: "Mixed values" }
    PickerEx { objectName: "picker"; width: 240; height: 44; title: "Path type"
               hasMixedValues: true; mixedValuesText: texts.mixed }
}
)")),
              nullptr);
    EXPECT_EQ(Label(), QStringLiteral("Mixed values"));
}

TEST_F(PickerTest, TheLabelTakesTheFontSizeAndLineBreakModeOnceSet) {
    ASSERT_NE(fixture.Show(pickerPage), nullptr);
    QQuickItem* picker = Picker();
    QQuickItem* label = fixture.Find(QStringLiteral("SelectedItemLabel"));
    const auto pixelSize = [&] { return label->property("font").value<QFont>().pixelSize(); };
    const int styled = pixelSize();
    EXPECT_GT(styled, 0);
    EXPECT_EQ(label->property("elide").toInt(), int(Qt::ElideMiddle)) << "middle truncation by default";
    picker->setProperty("fontSize", 20.0);
    EXPECT_EQ(pixelSize(), 20);
    picker->setProperty("fontSize", -1.0);
    EXPECT_EQ(pixelSize(), styled) << "-1: the label's own size";
    const std::pair<int, std::pair<int, int>> modes[] = {
        {0, {Qt::ElideNone, 0}},  // NoWrap
        {1, {Qt::ElideNone, 1}},  // WordWrap
        {2, {Qt::ElideNone, 3}},  // CharacterWrap: wrap anywhere
        {3, {Qt::ElideLeft, 0}},  // HeadTruncation
        {4, {Qt::ElideRight, 0}}, // TailTruncation
        {5, {Qt::ElideMiddle, 0}},
    };
    for (const auto& [mode, expected] : modes) {
        SCOPED_TRACE(mode);
        picker->setProperty("labelLineBreakMode", mode);
        EXPECT_EQ(label->property("elide").toInt(), expected.first);
        EXPECT_EQ(label->property("wrapMode").toInt(), expected.second);
    }
}

TEST_F(PickerTest, AChoiceSetsTheSelectionReportsItAndRunsTheCommandEvenForTheSameEntry) {
    ASSERT_NE(fixture.Show(pickerPage), nullptr);
    QQuickItem* picker = Picker();
    QObject* model = picker->parentItem()->findChild<QObject*>(QStringLiteral("model"));
    QVariantList runs;
    shell::Command command([&](const QVariant& parameter) { runs << parameter; },
                           [](const QVariant& parameter) { return parameter != QStringLiteral("refused"); });
    picker->setProperty("selectionChangedCommand", QVariant::fromValue(&command));
    picker->setProperty("selectionChangedCommandParameter", QStringLiteral("path"));
    QSignalSpy chosen(picker, SIGNAL(selectionChosen(QVariant)));
    fixture.Screenshot(QStringLiteral("picker"));

    // Mixed values: the choice lands, the box keeps saying mixed.
    picker->setProperty("mixedValuesText", QStringLiteral("Mixed"));
    picker->setProperty("hasMixedValues", true);
    Open();
    ASSERT_EQ(Dialogs().OpenDialogs(), QStringList{QStringLiteral("PickerDialog")});
    EXPECT_EQ(Rows(), (QStringList{"Cut", "Score", "Pen"})) << "every entry, in order, nothing marked";
    fixture.Screenshot(QStringLiteral("picker-dialog"));
    Choose(1);
    EXPECT_EQ(picker->property("selectedItem").toMap(), Entry(4, "Score"));
    EXPECT_EQ(model->property("chosen").toMap(), Entry(4, "Score")) << "the page wrote it back";
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(runs, QVariantList{QStringLiteral("path")});
    EXPECT_EQ(Label(), QStringLiteral("Mixed"));
    picker->setProperty("hasMixedValues", false);
    EXPECT_EQ(Label(), QStringLiteral("Score"));

    // The same entry again: reported and run again.
    Open();
    Choose(1);
    EXPECT_EQ(chosen.count(), 2);
    EXPECT_EQ(runs.size(), 2);

    // A parameter the command refuses: the selection still changes, the command does not run.
    picker->setProperty("selectionChangedCommandParameter", QStringLiteral("refused"));
    Open();
    Choose(2);
    EXPECT_EQ(Label(), QStringLiteral("Pen"));
    EXPECT_EQ(chosen.count(), 3);
    EXPECT_EQ(runs.size(), 2);

    // A tap on the mask: nothing changes. A tap 500 ms after the one that opened it is refused.
    picker->setProperty("selectionChangedCommandParameter", QStringLiteral("path"));
    Open();
    ASSERT_EQ(Dialogs().OpenDialogs().size(), 1);
    fixture.Harness().ClickAt({6, 394});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Dialogs().OpenDialogs().isEmpty(); }, 5000));
    now += 500;
    fixture.Harness().Click(picker);
    EXPECT_TRUE(Dialogs().OpenDialogs().isEmpty());
    EXPECT_EQ(chosen.count(), 3);
    EXPECT_EQ(runs.size(), 2);
    EXPECT_EQ(model->property("chosen").toMap(), Entry(1, "Pen"));
}

TEST_F(PickerTest, RowsShowThePressedColourAndFollowTheTheme) {
    ASSERT_NE(fixture.Show(pickerPage), nullptr);
    QQuickWindow& window = fixture.Harness().Window();
    for (const shell::AppTheme theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
        fixture.SetTheme(theme);
        Open();
        QQuickItem* dialog = Dialogs().TopView();
        QQuickItem* row = fixture.Find(QStringLiteral("row_0"));
        ASSERT_TRUE(dialog && row);
        EXPECT_EQ(dialog->property("color").value<QColor>(), ThemeColor("PanelBackground"));
        EXPECT_EQ(row->property("color").value<QColor>(), ThemeColor("PanelBackground"));
        // Held: the highlight; let go away from the row: no choice, the dialog stays.
        const QPoint centre = row->mapToScene({row->width() / 2, row->height() / 2}).toPoint();
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, centre);
        fixture.Harness().Settle();
        EXPECT_EQ(row->property("color").value<QColor>(), ThemeColor("ButtonHighlightColor"));
        fixture.Screenshot(QStringLiteral("picker-dialog-pressed-") +
                           (theme == shell::AppTheme::Dark ? "dark" : "light"));
        QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, {6, 394});
        fixture.Harness().Settle();
        EXPECT_EQ(row->property("color").value<QColor>(), ThemeColor("PanelBackground"));
        EXPECT_EQ(Dialogs().OpenDialogs().size(), 1);
        fixture.Harness().ClickAt({6, 394});
        ASSERT_TRUE(QTest::qWaitFor([&] { return Dialogs().OpenDialogs().isEmpty(); }, 5000));
    }
    EXPECT_EQ(Label(), QStringLiteral("Path type"));
    fixture.SetTheme(shell::AppTheme::Light);
}

TEST_F(PickerTest, SourcesWithoutRowsOpenNothingAndModelsGiveTheirRows) {
    ASSERT_NE(fixture.Show(pickerPage), nullptr);
    QQuickItem* picker = Picker();
    QStringListModel empty;
    const std::pair<const char*, QVariant> nothing[] = {
        {"unset", QVariant()},
        {"empty list", QVariantList{}},
        {"only null entries", QVariantList{QVariant::fromValue(nullptr), QVariant()}},
        {"empty model", QVariant::fromValue<QObject*>(&empty)},
        {"an object that is no model", QVariant::fromValue<QObject*>(picker)},
    };
    for (const auto& [name, source] : nothing) {
        SCOPED_TRACE(name);
        picker->setProperty("itemsSource", source);
        Open();
        EXPECT_TRUE(Dialogs().OpenDialogs().isEmpty());
    }

    // A null entry gives no row and the others keep their entries.
    picker->setProperty("itemsSource", QVariantList{QVariant::fromValue(nullptr), Entry(7, "Engrave")});
    Open();
    ASSERT_EQ(Rows(), QStringList{"Engrave"});
    Choose(0);
    EXPECT_EQ(picker->property("selectedItem").toMap(), Entry(7, "Engrave"));

    // An item model: each row's roles by name.
    QStringListModel sizes({QStringLiteral("12 x 12 in"), QStringLiteral("12 x 24 in")});
    picker->setProperty("displayMember", QStringLiteral("display"));
    picker->setProperty("itemsSource", QVariant::fromValue<QObject*>(&sizes));
    Open();
    ASSERT_EQ(Rows(), (QStringList{"12 x 12 in", "12 x 24 in"}));
    Choose(1);
    EXPECT_EQ(Label(), QStringLiteral("12 x 24 in"));
    picker->setProperty("itemsSource", QVariant());
}

TEST_F(PickerTest, ADisabledPickerTakesTheInactiveLookAndOpensNothing) {
    ASSERT_NE(fixture.Show(pickerPage), nullptr);
    QQuickItem* picker = Picker();
    QQuickItem* frame = fixture.Find(QStringLiteral("RootLayout"));
    QQuickItem* arrow = fixture.Find(QStringLiteral("Arrow"));
    QQuickItem* label = fixture.Find(QStringLiteral("SelectedItemLabel"));
    const auto colour = [](QObject* item, const char* property) { return item->property(property).value<QColor>(); };
    for (const shell::AppTheme theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
        fixture.SetTheme(theme);
        const QString suffix = theme == shell::AppTheme::Dark ? "dark" : "light";
        picker->setEnabled(true);
        fixture.Harness().Settle();
        EXPECT_EQ(colour(frame, "backgroundColor"), ThemeColor("BackgroundColor"));
        EXPECT_EQ(colour(frame, "borderColor"), ThemeColor("DividerColor"));
        EXPECT_EQ(frame->property("cornerRadius").toDouble(), 12);
        EXPECT_EQ(colour(arrow, "color"), ThemeColor("PrimaryTextColor")) << "an enabled picker looks enabled";
        fixture.Screenshot(QStringLiteral("picker-enabled-") + suffix);

        picker->setEnabled(false);
        fixture.Harness().Settle();
        EXPECT_EQ(colour(frame, "backgroundColor"), ThemeColor("PanelButtonInactiveBackground"));
        EXPECT_EQ(colour(frame, "borderColor"), ThemeColor("PanelButtonInactiveBorder"));
        EXPECT_EQ(colour(label, "color"), ThemeColor("PanelButtonInactiveText"));
        EXPECT_EQ(colour(arrow, "color"), ThemeColor("PanelButtonInactiveText"));
        fixture.Screenshot(QStringLiteral("picker-disabled-") + suffix);
        Open();
        EXPECT_TRUE(Dialogs().OpenDialogs().isEmpty());
    }
    fixture.SetTheme(shell::AppTheme::Light);
}

TEST_F(PickerTest, AListTallerThanTheWindowScrollsInsideTheDialog) {
    ASSERT_NE(fixture.Show(pickerPage), nullptr);
    QVariantList entries;
    for (int i = 0; i < 30; ++i)
        entries << Entry(i, QStringLiteral("Material %1").arg(i + 1));
    Picker()->setProperty("itemsSource", entries);
    Open();
    QQuickItem* dialog = Dialogs().TopView();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->height(), 400 - 48);
    EXPECT_EQ(dialog->width(), 360);
    EXPECT_EQ(dialog->position(), QPointF(60, 24));
    auto* flickable = fixture.Find(QStringLiteral("PickerScroll"))->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(flickable, nullptr);
    EXPECT_GT(flickable->property("contentHeight").toDouble(), flickable->height());
    fixture.Screenshot(QStringLiteral("picker-dialog-long"));

    // The limit follows the window both ways.
    fixture.Harness().Resize({480, 700});
    EXPECT_EQ(dialog->height(), 700 - 48);
    fixture.Harness().Resize({480, 400});
    EXPECT_EQ(dialog->height(), 400 - 48);

    // Flicked to its end, the list shows its last row inside the dialog, where a tap picks it.
    QMetaObject::invokeMethod(flickable, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, -6000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !flickable->property("moving").toBool(); }, 5000));
    QQuickItem* last = fixture.Find(QStringLiteral("row_29"));
    const QRectF shown = last->mapRectToItem(dialog, {0, 0, last->width(), last->height()});
    EXPECT_GE(shown.top(), 0);
    EXPECT_LE(shown.bottom(), dialog->height());
    fixture.Screenshot(QStringLiteral("picker-dialog-scrolled"));
    Choose(29);
    EXPECT_EQ(Label(), QStringLiteral("Material 30"));

    // A short list keeps its own height.
    Picker()->setProperty("itemsSource", entries.mid(0, 2));
    Open();
    EXPECT_EQ(Dialogs().TopView()->height(), 2 * 48 + 16 + 16);
    fixture.Screenshot(QStringLiteral("picker-dialog-short"));
    Choose(0);
}

} // namespace
