// The application's "PickerDialog" row shows the shared controls' list dialog:
// the caller's rows in order, and the very row tapped as the answer.
#include "QuickHarness.h"

#include "app/AppNavigationTable.h"
#include "shell/dialogs/DialogService.h"
#include "shell/dialogs/PickerItem.h"

#include <QTest>
#include <gtest/gtest.h>

using testing_support::QuickHarness;

TEST(AppPickerDialog, TheApplicationsRowShowsTheListDialog) {
    QuickHarness harness{app::MakeNavigationTable(), {}, {480, 400}};
    shell::PickerItem cut(QStringLiteral("Cut")), score(QStringLiteral("Score"));
    const shell::NavigationParameters parameters{{"Items", QVariant::fromValue(shell::PickerItems{&cut, &score})}};
    std::optional<shell::DialogResult> result;
    harness.Settle();
    harness.Services().Dialogs().ShowDialogAsync(QStringLiteral("PickerDialog"), parameters).then([&](shell::DialogResult r) {
        result = r;
    });
    harness.Settle();
    QQuickItem* view = harness.Services().Dialogs().TopView();
    ASSERT_NE(view, nullptr) << "the row builds its view";
    EXPECT_EQ(harness.Find(QStringLiteral("RowText"), harness.Find(QStringLiteral("row_0")))->property("text"),
              QStringLiteral("Cut"));
    harness.Screenshot(QStringLiteral("app-picker-dialog"));
    harness.Click(harness.Find(QStringLiteral("row_1")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    EXPECT_EQ(result->Parameters.GetValue<shell::PickerItem*>(QStringLiteral("Selected")), &score);
    harness.Settle();
}
