// The shared alert helpers and the popup counter in a real offscreen window.
#include "PngBytes.h"
#include "ProbeViewModel.h"
#include "QuickHarness.h"

#include "shell/helpers/PageDialogServiceExtension.h"
#include "shell/helpers/PopupHandler.h"
#include "shell/helpers/ThreeButtonAlert.h"

#include <QTest>
#include <QTextLayout>
#include <QThread>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <thread>

#include "TestPagesPlugin.h"

using shell::NavigationService;
using testing_support::QuickHarness;
using Layer = NavigationService::Layer;

namespace {

const QString probes = QStringLiteral("Stitchwork.TestPages");

class SharedAlertsTest : public ::testing::Test {
protected:
    shell::NavigationTable MakeTable() {
        shell::NavigationTable table;
        table.page("A", probes, "ProbePage", Probe("A"));
        table.popup("Pop", probes, "ProbePopup", Probe("Pop"));
        table.navigationContainer();
        return table;
    }
    shell::NavigationTable::ViewModelFactory Probe(const char* label) {
        return [this, label](shell::ServiceRegistry&) {
            return std::make_unique<testpages::ProbeViewModel>(QString::fromLatin1(label), log);
        };
    }
    std::shared_ptr<shell::IPageDialogService> Alerts() {
        return harness.Registry().resolve<shell::IPageDialogService>();
    }

    QStringList log;
    QuickHarness harness{MakeTable()};
};

TEST_F(SharedAlertsTest, ThreeButtonAlertAnswersThePressedButtonsText) {
    ASSERT_TRUE(harness.Navigate("/A").Success);
    shell::ThreeButtonAlert alert(Alerts());
    const char* expected[] = {"Save", "Discard", "Cancel"};
    for (int button = 0; button < 3; ++button) {
        std::optional<QString> answer;
        alert.Display("Unsaved changes", "Save", "Discard", "Cancel").then([&](QString text) { answer = text; });
        harness.Settle();
        ASSERT_EQ(harness.Find("alertCancel")->isVisible(), false) << "the sheet has no cancel button of its own";
        if (button == 0)
            harness.Screenshot("three-button-alert");
        harness.Click(harness.Find(QStringLiteral("alertButton_%1").arg(button)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
        EXPECT_EQ(*answer, expected[button]);
    }

    std::optional<QString> dismissed;
    alert.Display("Unsaved changes", "Save", "Discard", "Cancel").then([&](QString text) { dismissed = text; });
    harness.Settle();
    harness.Window().close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dismissed.has_value(); }, 5000));
    EXPECT_EQ(*dismissed, "Cancel") << "a dismissed sheet answers its third text";
}

// The alert's texts lie well in it: a hyphenated word stays whole on its line
// ("up-" never ends one), and a long answer keeps clear of its button's edges.
TEST_F(SharedAlertsTest, AHyphenatedWordStaysWholeAndALongAnswerClearsItsButtonsEdges) {
    ASSERT_TRUE(harness.Navigate("/A").Success);
    const QString message = QStringLiteral("No update was found. Your software is up-to-date.");
    bool closed = false;
    Alerts()->DisplayAlertAsync(QString(), message, QStringLiteral("Try Again"),
                                QStringLiteral("Connect my machine to Wi-Fi")).then([&](bool) { closed = true; });
    harness.Settle();
    QQuickItem* label = harness.Find("alertMessageDrawn");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(harness.Find("alertMessage")->property("text").toString(), message) << "read as written";
    // The lines as the label lays its text out.
    const QString shown = label->property("text").toString();
    QTextLayout layout(shown, label->property("font").value<QFont>());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label->width());
        lines << shown.mid(line.textStart(), line.textLength()).remove(QChar(0x2060)).trimmed();
    }
    layout.endLayout();
    EXPECT_EQ(lines.join(QLatin1Char(' ')), message);
    for (const QString& line : lines)
        EXPECT_FALSE(line.endsWith(QLatin1Char('-'))) << line.toStdString();
    const QImage shot = harness.Screenshot(QStringLiteral("alert-long-answer"));
    const auto rect = [&](const char* name) {
        QQuickItem* item = harness.Find(QString::fromLatin1(name));
        return item->mapRectToScene(item->boundingRect()).toRect();
    };
    const QRect card = harness.Find("alertMessage")->parentItem()->parentItem()->mapRectToScene(
        harness.Find("alertMessage")->parentItem()->parentItem()->boundingRect()).toRect();
    for (const char* name : {"alertCancel", "alertAccept"})
        EXPECT_TRUE(card.adjusted(16, 16, -16, -16).contains(rect(name))) << name << " lies within the alert";
    const QRect cancel = rect("alertCancel");
    EXPECT_EQ(testing_support::DarkPixels(shot, QRect(cancel.left() + 2, cancel.top() + 2, 10, cancel.height() - 4)), 0)
        << "room at the left of the long answer";
    EXPECT_EQ(testing_support::DarkPixels(shot, QRect(cancel.right() - 11, cancel.top() + 2, 10, cancel.height() - 4)), 0)
        << "room at its right";
    harness.Click(harness.Find("alertCancel"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed; }, 5000));
}

// However long its text, an alert stays inside a 1024 x 768 window with its
// answers on screen and clickable: a path of 4,096 bytes without a space
// breaks anywhere and the message scrolls, as does a long text of words.
TEST_F(SharedAlertsTest, AnAlertOfAnyLengthKeepsItsAnswersInsideTheWindow) {
    ASSERT_TRUE(harness.Navigate("/A").Success);
    harness.Resize({1024, 768});
    QString unbroken = QStringLiteral("/home/user/");
    unbroken += QString(4096 - unbroken.size() - 4, u'n') + QStringLiteral(".kyx");
    QString folders;
    while (folders.size() < 4092)
        folders += QStringLiteral("/abc");
    folders = folders.left(4092) + QStringLiteral(".kyx");
    QStringList words;
    for (int i = 0; i < 600; ++i)
        words << QStringLiteral("word%1").arg(i);
    const struct {
        const char* what;
        QString title;
        QString message;
        bool question; // two answers, else one
        const char* answer;
    } cases[] = {
        {"an unbroken path", "Open", unbroken + QStringLiteral(" cannot be opened: File name too long"), false,
         "alertCancel"},
        {"a path of many folders", "Open", folders + QStringLiteral(" cannot be opened: File name too long"), true,
         "alertAccept"},
        {"a long text of words", "Open", words.join(u' '), true, "alertCancel"},
        {"a path as the title too", unbroken, unbroken, false, "alertCancel"},
    };
    ASSERT_EQ(unbroken.toUtf8().size(), 4096);
    const QRect window(QPoint(0, 0), harness.Window().size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool closed = false;
        if (c.question)
            Alerts()->DisplayAlertAsync(c.title, c.message, QStringLiteral("OK"), QStringLiteral("Cancel"))
                .then([&](bool) { closed = true; });
        else
            Alerts()->DisplayAlertAsync(c.title, c.message, QStringLiteral("OK")).then([&] { closed = true; });
        harness.Settle();
        QQuickItem* view = harness.Services().PageDialogs().TopView();
        ASSERT_NE(view, nullptr);
        const auto rect = [&](QQuickItem* item) { return item->mapRectToScene(item->boundingRect()).toRect(); };
        EXPECT_TRUE(window.contains(rect(view))) << "the alert lies inside the window";
        for (const char* name : {"alertAccept", "alertCancel"}) {
            QQuickItem* button = harness.Find(QString::fromLatin1(name), view);
            ASSERT_NE(button, nullptr);
            if (button->isVisible()) {
                EXPECT_TRUE(rect(view).contains(rect(button))) << name << " lies inside the alert";
                EXPECT_GT(button->height(), 20) << name;
            }
        }
        QQuickItem* drawn = harness.Find("alertMessageDrawn", view);
        EXPECT_LE(drawn->property("contentWidth").toReal(), drawn->width() + 1) << "every line fits the alert's width";
        EXPECT_TRUE(harness.Find("alertMessageScroll", view)->property("interactive").toBool()) << "the text scrolls";
        harness.Screenshot(QStringLiteral("alert-long-") + QString::fromLatin1(c.what).replace(u' ', u'-'));
        harness.Click(harness.Find(QString::fromLatin1(c.answer), view));
        EXPECT_TRUE(QTest::qWaitFor([&] { return closed; }, 5000)) << "a click on " << c.answer << " closes it";
    }
}

// Return and Enter press an alert's default answer: its one button (a
// warning's OK), or the highlighted answer of a question, unless Tab has moved
// to another answer; Escape is the question's Cancel.
TEST_F(SharedAlertsTest, ReturnAndEnterPressTheDefaultAnswerAndEscapeCancels) {
    ASSERT_TRUE(harness.Navigate("/A").Success);
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool question;
        bool accepted; // a question's answer
        const char* tabbedTo = nullptr; // the answer Tab moves to first
    } cases[] = {
        {"Return on a warning", Qt::Key_Return, Qt::NoModifier, false, false},
        {"Enter on a warning", Qt::Key_Enter, Qt::KeypadModifier, false, false},
        {"Return on a question", Qt::Key_Return, Qt::NoModifier, true, true},
        {"Enter on a question", Qt::Key_Enter, Qt::KeypadModifier, true, true},
        {"Escape on a question", Qt::Key_Escape, Qt::NoModifier, true, false},
        {"Return on No, tabbed to", Qt::Key_Return, Qt::NoModifier, true, false, "alertCancel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<bool> answer;
        if (c.question)
            Alerts()->DisplayAlertAsync(QStringLiteral("Replace"), QStringLiteral("c.kyx already exists."),
                                        QStringLiteral("Yes"), QStringLiteral("No"))
                .then([&](bool yes) { answer = yes; });
        else
            Alerts()->DisplayAlertAsync(QStringLiteral("Warning"),
                                        QStringLiteral("The picture \"tree\" is shown as a grey box."),
                                        QStringLiteral("OK"))
                .then([&] { answer = false; });
        harness.Settle();
        ASSERT_EQ(harness.Services().PageDialogs().OpenCount(), 1);
        if (c.tabbedTo) {
            QTest::keyClick(&harness.Window(), Qt::Key_Tab);
            ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Find(c.tabbedTo)->hasActiveFocus(); }, 2000));
        }
        QTest::keyClick(&harness.Window(), c.key, c.modifiers);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000)) << "the key answered";
        EXPECT_EQ(*answer, c.accepted);
        EXPECT_EQ(harness.Services().PageDialogs().OpenCount(), 0);
    }
}

TEST_F(SharedAlertsTest, AlertsAskedForFromAWorkerThreadShowOnTheUiThread) {
    ASSERT_TRUE(harness.Navigate("/A").Success);
    auto alerts = Alerts();
    bool closed = false;
    QThread* continuedOn = nullptr;
    std::optional<QCoro::Task<>> fromWorker;
    std::thread worker([&] {
        fromWorker.emplace(shell::PageDialogServiceExtension::DisplayAlertOnMainThreadAsync(
            *alerts, "Cutter", "The mat is not loaded.", "OK"));
    });
    worker.join();
    std::move(*fromWorker).then([&] {
        closed = true;
        continuedOn = QThread::currentThread();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Find("alertMessage") != nullptr; }, 5000));
    harness.Settle();
    harness.Screenshot("alert-from-worker");
    EXPECT_EQ(harness.Find("alertMessage")->property("text").toString(), "The mat is not loaded.");
    EXPECT_FALSE(closed) << "the caller waits for the alert to close";
    harness.Click(harness.Find("alertCancel"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 5000));
    EXPECT_EQ(continuedOn, qApp->thread());

    bool closedOnUi = false;
    shell::PageDialogServiceExtension::DisplayAlertOnMainThreadAsync(*alerts, "Title", "On the UI thread", "OK")
        .then([&] { closedOnUi = true; });
    harness.Settle();
    harness.Click(harness.Find("alertCancel"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return closedOnUi; }, 5000));
}

TEST_F(SharedAlertsTest, PopupHandlerClosesRecordedPopupsDownToTheTarget) {
    ASSERT_TRUE(harness.Navigate("/A").Success);
    shell::PopupHandler popups(harness.Registry().resolve<shell::INavigationService>());
    popups.CloseOne();
    harness.Settle();
    EXPECT_EQ(popups.OpenDialogCount(), 0);
    EXPECT_EQ(harness.Navigation().Names(Layer::Main), QStringList{"A"}) << "nothing recorded: nothing closes";

    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(harness.Navigate("Pop").Success);
        popups.DidOpen(nullptr);
    }
    EXPECT_EQ(harness.Navigation().Names(Layer::Popup).size(), 3);
    popups.CloseDialogs(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return harness.Navigation().Names(Layer::Popup).size() == 1; }, 5000));
    EXPECT_EQ(popups.OpenDialogCount(), 1);
    popups.CloseOne();
    EXPECT_TRUE(QTest::qWaitFor([&] { return harness.Navigation().Names(Layer::Popup).isEmpty(); }, 5000));
    EXPECT_EQ(harness.Navigation().Names(Layer::Main), QStringList{"A"});
}

} // namespace
