// The app intro offscreen: its buttons and where they lead, the Close road
// from the settings page, the logo and intro items per theme.
#include "QuickHarness.h"
#include "ProbeViewModel.h"
#include "WaitTask.h"

#include "app/AppNavigationTable.h"
#include "pages/startup/AppIntroPageViewModel.h"
#include "shell/navigation/NavigationService.h"

#include <QTest>
#include <gtest/gtest.h>

using shell::AppTheme;
using shell::NavigationService;
using testing_support::QuickHarness;
using testing_support::Wait;

namespace {

class AppIntroPageTest : public ::testing::Test {
protected:
    shell::NavigationTable Table() {
        shell::NavigationTable table;
        const shell::NavigationTable app = app::MakeNavigationTable();
        const auto* intro = app.findPage("AppIntroPage");
        EXPECT_NE(intro, nullptr);
        table.page(intro->name, intro->module, intro->type, intro->makeViewModel);
        for (const char* name : {"LoginPage", "RegisterAccountPage", "SettingsPage"}) {
            const QString page = QString::fromLatin1(name);
            table.page(page, "Stitchwork.TestPages", "ProbePage", [this, page](shell::ServiceRegistry&) {
                return std::make_unique<testpages::ProbeViewModel>(page, log);
            });
        }
        return table;
    }
    pages::AppIntroPageViewModel* Vm() {
        return qobject_cast<pages::AppIntroPageViewModel*>(harness.Navigation().TopViewModel());
    }
    bool Shown(const char* name) {
        QQuickItem* item = harness.Find(name);
        return item && item->isVisible();
    }

    QStringList log;
    QuickHarness harness{Table()};
};

TEST_F(AppIntroPageTest, AtStartUpSignUpAndSignInLeadToTheirPagesAsTheOnlyPage) {
    struct Case {
        const char* button;
        QString reached;
    };
    for (const Case& c : {Case{"signUpButton", "RegisterAccountPage"}, Case{"signInButton", "LoginPage"}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(harness.Navigate("/AppIntroPage").Success);
        ASSERT_NE(Vm(), nullptr);
        EXPECT_FALSE(Vm()->ShowNavigation());
        EXPECT_TRUE(Shown("signUpButton"));
        EXPECT_TRUE(Shown("signInButton"));
        EXPECT_FALSE(Shown("closeButton"));
        harness.Click(harness.Find(c.button));
        EXPECT_TRUE(QTest::qWaitFor([&] { return harness.Navigation().TopName() == c.reached; }, 3000));
        EXPECT_EQ(harness.Navigation().Names(NavigationService::Layer::Main), QStringList{c.reached});
        // Nothing to go back to.
        Wait(harness.Navigation().GoBackAsync());
        EXPECT_EQ(harness.Navigation().TopName(), c.reached);
    }
}

TEST_F(AppIntroPageTest, FromTheSettingsPageOnlyCloseShowsAndReturns) {
    ASSERT_TRUE(harness.Navigate("/SettingsPage").Success);
    shell::NavigationParameters parameters;
    parameters.Add("ShowNavigation", QStringLiteral("True"));
    ASSERT_TRUE(Wait(harness.Navigation().NavigateAsync("AppIntroPage", parameters, true)).Success);
    harness.Settle();
    ASSERT_NE(Vm(), nullptr);
    EXPECT_TRUE(Vm()->ShowNavigation());
    EXPECT_EQ(harness.Navigation().Names(NavigationService::Layer::Modal), QStringList{"AppIntroPage"});
    EXPECT_FALSE(Shown("signUpButton"));
    EXPECT_FALSE(Shown("signInButton"));
    EXPECT_TRUE(Shown("closeButton"));
    harness.Screenshot("app-intro-from-settings");
    harness.Click(harness.Find("closeButton"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return harness.Navigation().TopName() == "SettingsPage"; }, 3000));
    EXPECT_TRUE(harness.Navigation().Names(NavigationService::Layer::Modal).isEmpty());
}

TEST_F(AppIntroPageTest, LogoAndIntroItemsFollowTheThemeTheyWereBuiltIn) {
    struct Case {
        AppTheme theme;
        const char* name;
        QString logo;
        QString suffix;
    };
    for (const Case& c : {Case{AppTheme::Light, "light", "lspLogoDark.svg", ""},
                          Case{AppTheme::Dark, "dark", "lspLogoLight.svg", "_dark"}}) {
        SCOPED_TRACE(c.name);
        harness.SetTheme(c.theme);
        ASSERT_TRUE(harness.Navigate("/AppIntroPage").Success);
        auto* vm = Vm();
        ASSERT_NE(vm, nullptr);
        EXPECT_EQ(vm->LspLogoSvgForTheme(), c.logo);
        const auto items = vm->Intro();
        ASSERT_EQ(items.size(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(items[i].Animation,
                      QStringLiteral("resource://Resources.Animations.intro_%1%2.json?assembly=Stitchwork").arg(i + 1).arg(c.suffix));
            EXPECT_FALSE(items[i].Description.isEmpty());
            EXPECT_NE(items[i].Description, QStringLiteral("app_intro_description_%1").arg(i + 1)) << "a text, not its key";
        }
        QQuickItem* logo = harness.Find("lspLogoImage");
        ASSERT_NE(logo, nullptr);
        EXPECT_TRUE(logo->property("source").toUrl().toString().endsWith(c.logo));
        EXPECT_EQ(logo->property("status").toInt(), 1) << "the logo image is ready";
        EXPECT_EQ(logo->mapToScene({0, 0}).y(), 8);
        for (const QSize size : {QSize(1280, 800), QSize(800, 600)}) {
            harness.Resize(size);
            harness.Screenshot(QStringLiteral("app-intro-%1-%2x%3").arg(c.name).arg(size.width()).arg(size.height()));
            // The buttons sit at the bottom, 16 from the edge.
            QQuickItem* signIn = harness.Find("signInButton");
            EXPECT_NEAR(signIn->mapToScene({0, signIn->height()}).y(), size.height() - 16, 0.5);
        }
        // A later switch leaves the logo the page was built with.
        harness.SetTheme(c.theme == AppTheme::Dark ? AppTheme::Light : AppTheme::Dark);
        EXPECT_TRUE(logo->property("source").toUrl().toString().endsWith(c.logo));
        harness.Resize({1280, 800});
    }
}

} // namespace
