// The help page by its road on the real editor: help mode on, a tap on a
// control, the application's help page on that control's topic; OK goes back
// to the editor. This file runs without the web engine, so the help address
// opens in the (recording) browser, as on a system without one.
#include "EditorPageFixture.h"
#include "UrlCatcher.h"

#include "shell/dialogs/HelpButtonDialogViewModel.h"
#include "shell/navigation/NavigationService.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QDesktopServices>

namespace {

using Layer = shell::NavigationService::Layer;

class HelpPageRoad : public testing_support::EditorPageTest {
protected:
    void SetUp() override {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &browser, "handle");
    }
    void TearDown() override {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    void Press(const char* name) {
        QQuickItem* item = harness.FindShown(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        harness.Click(item);
    }

    testing_support::UrlCatcher browser;
};

TEST_F(HelpPageRoad, AHelpModeTapOpensTheHelpPageOnThatTopic) {
    harness.SetLanguage(QStringLiteral("en"));
    Open(testing_support::KyxDesign(""));
    // The editor's tap guard counts from the opening tap of the test's window.
    QTest::qWait(int(shell::ClickHandler::discardThresholdMilliseconds) + 50);
    Press("bar_HelpButton");
    ASSERT_TRUE(Vm()->Toolbars()->IsHelpModeActivated());
    Press("homeButton");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return harness.Navigation().Names(Layer::Popup) == QStringList{QStringLiteral("HelpButtonDialog")}; }, 5000));
    harness.Settle();
    auto* help = qobject_cast<shell::HelpButtonDialogViewModel*>(harness.Navigation().TopViewModel());
    ASSERT_NE(help, nullptr);
    const QString address =
        QStringLiteral("https://help.larkspur.invalid/App/?id=helpid_crafting_machine_canvas_home_button&lang=en");
    EXPECT_EQ(help->WebViewSource(), address);
    EXPECT_TRUE(harness.FindShown(QStringLiteral("mainFrame")) != nullptr);
    EXPECT_FALSE(Vm()->Toolbars()->IsHelpModeActivated());
    ASSERT_FALSE(shell::HelpButtonDialogViewModel::HasWebView());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !browser.opened.isEmpty(); }, 3000));
    EXPECT_EQ(browser.opened, QStringList{address});
    harness.Screenshot(QStringLiteral("help-page-road"));

    Press("close");
    EXPECT_TRUE(QTest::qWaitFor([&] { return harness.Navigation().TopViewModel() == Vm(); }, 5000));
    EXPECT_TRUE(harness.Navigation().Names(Layer::Popup).isEmpty());
    EXPECT_EQ(browser.opened.size(), 1);
}

} // namespace
