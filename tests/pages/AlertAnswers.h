#pragma once
// Answering the window's alerts by clicking their buttons, as a user would.
#include "QuickHarness.h"

#include "shell/dialogs/PageDialogService.h"

#include <QPointer>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include <utility>

namespace testing_support {

namespace detail {

// The texts of the named items on the top alert (an item hidden or absent
// gives an empty text), then a click on `button` and a wait until that alert
// has gone or another has taken its place.
inline QStringList AnswerTop(QuickHarness& harness, const QStringList& shown, const QString& button) {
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
    const QPointer<QQuickItem> answered(view);
    harness.Click(harness.Find(button, view));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return open.OpenCount() < count || !answered || open.TopView() != answered.data(); }, 3000));
    return texts;
}

} // namespace detail

// Clicks `button` on the top alert and returns the texts of the named items
// joined by "|" (an item hidden or absent gives an empty text).
inline QString AnswerTopAlert(QuickHarness& harness, const QStringList& shown, const QString& button) {
    return detail::AnswerTop(harness, shown, button).join(QLatin1Char('|'));
}

// How AnswerAlerts waits and answers.
struct AlertAnswering {
    QStringList answers;  // "alertAccept" or "alertCancel" for each alert in turn; cancel once they run out
    int expected = 0;     // how many alerts to wait for, up to waitMs each
    int waitMs = 0;
    int laterMs = 0;      // how long to wait for any further alert (0: only those open already)
    QString* screenshot = nullptr; // a name to save the first alert under; cleared once saved
};

// Answers every open alert, and those that open while it waits, keeping
// "title|message|buttons" for each (buttons "accept/cancel", or the one button).
inline QStringList AnswerAlerts(QuickHarness& harness, AlertAnswering how = {}) {
    auto& alerts = harness.Services().PageDialogs();
    QStringList kept;
    auto anyOpen = [&] {
        const int ms = kept.size() < how.expected ? how.waitMs : how.laterMs;
        return ms > 0 ? QTest::qWaitFor([&] { return alerts.OpenCount() > 0; }, ms) : alerts.OpenCount() > 0;
    };
    while (anyOpen()) {
        if (how.screenshot && !how.screenshot->isEmpty()) {
            harness.Settle();
            harness.Screenshot(std::exchange(*how.screenshot, QString()));
        }
        const QString answer = how.answers.isEmpty() ? QStringLiteral("alertCancel") : how.answers.takeFirst();
        const QStringList texts = detail::AnswerTop(
            harness, {QStringLiteral("alertTitle"), QStringLiteral("alertMessage"), QStringLiteral("alertAccept"),
                      QStringLiteral("alertCancel")},
            answer);
        if (texts.size() < 4)
            break;
        kept << texts[0] + u'|' + texts[1] + u'|' + (texts[2].isEmpty() ? QString() : texts[2] + u'/') + texts[3];
    }
    return kept;
}

} // namespace testing_support
