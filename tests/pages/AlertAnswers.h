#pragma once
// Answering the window's alerts by clicking their buttons, as a user would.
#include "QuickHarness.h"

#include "shell/dialogs/PageDialogService.h"

#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

namespace testing_support {

// Clicks `button` on the top alert and returns the texts of the named items
// joined by "|" (an item hidden or absent gives an empty text).
inline QString AnswerTopAlert(QuickHarness& harness, const QStringList& shown, const QString& button) {
    auto& open = harness.Services().PageDialogs();
    if (open.OpenCount() == 0) {
        ADD_FAILURE() << "no alert is open";
        return {};
    }
    const int count = open.OpenCount();
    QQuickItem* view = open.TopView();
    harness.Settle();
    QStringList texts;
    for (const QString& name : shown) {
        QQuickItem* item = harness.Find(name, view);
        texts << (item && item->isVisible() ? item->property("text").toString() : QString());
    }
    harness.Click(harness.Find(button, view));
    EXPECT_TRUE(QTest::qWaitFor([&] { return open.OpenCount() < count; }, 3000));
    return texts.join(QLatin1Char('|'));
}

} // namespace testing_support
