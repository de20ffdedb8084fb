// The loading page offscreen, in both themes and at two window sizes, while
// the start-up routine waits for the local cloud's update check; released, it
// routes away by itself.
#include "ProbeViewModel.h"
#include "StartupTestSupport.h"

#include "app/AppNavigationTable.h"
#include "shell/navigation/NavigationService.h"
#include "shell/theme/AppColors.h"

#include <QQuickItem>
#include <gtest/gtest.h>

using shell::AppTheme;
namespace AppColors = shell::AppColors;
using testing_support::QuickHarness;

namespace {

bool Near(const QColor& a, const QColor& b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The app's loading page row, the intro as a probe, and the update check held
// so the page stays until Release().
class HeldStart {
public:
    HeldStart() : harness(Table(), [](shell::ServiceRegistry& r, const QString& folder) {
        startup_support::RegisterCloud(r, folder, testing_support::KeyringServiceName("loading"));
    }) {
        startup_support::PointAt(*harness.Registry().resolve<core::IPreferences>(), server);
        cloudtest::FaultScript hold;
        hold.service = cloudtest::Service::Download;
        hold.hold = true;
        server.Script(hold);
    }
    ~HeldStart() { Release(); }

    shell::NavigationResult Show() {
        const auto result = harness.Navigate("LoadingPage");
        if (auto* vm = qobject_cast<pages::LoadingPageViewModel*>(harness.Navigation().TopViewModel()))
            routine = vm->Routine();
        return result;
    }
    // The held check fails (no offer) and the routine goes on to its route.
    void Release() {
        // A check that reaches the service after the release would be held for good.
        if (routine) {
            EXPECT_TRUE(QTest::qWaitFor([this] { return !server.Requests(cloudtest::Service::Download).empty(); }, 10000));
        }
        server.ReleaseHeld(cloudtest::Service::Download);
        startup_support::AwaitRoutine(routine);
        routine.reset();
    }

    cloudtest::CloudTestServer server{startup_support::OnBlock()};
    QStringList log;
    QuickHarness harness;
    std::shared_ptr<const pages::StartupRoutine> routine;

private:
    shell::NavigationTable Table() {
        shell::NavigationTable table;
        const shell::NavigationTable app = app::MakeNavigationTable();
        const auto* loading = app.findPage("LoadingPage");
        table.page(loading->name, loading->module, loading->type, loading->makeViewModel);
        table.page("AppIntroPage", "Stitchwork.TestPages", "ProbePage", [this](shell::ServiceRegistry&) {
            return std::make_unique<testpages::ProbeViewModel>("AppIntroPage", log);
        });
        return table;
    }
};

class LoadingPageTest : public ::testing::TestWithParam<AppTheme> {
protected:
    void SetUp() override { SKIP_WITHOUT_KEYRING(); }
    HeldStart start;
    QuickHarness& harness = start.harness;
};

TEST_P(LoadingPageTest, GradientLogoAndIndicatorStayCentredAtAnySize) {
    harness.SetTheme(GetParam());
    ASSERT_TRUE(start.Show().Success);
    const QString theme = GetParam() == AppTheme::Dark ? "dark" : "light";

    for (const QSize size : {QSize(1280, 800), QSize(1024, 768)}) {
        harness.Resize(size);
        const QImage shot = harness.Screenshot(QString("loading-page-%1-%2x%3").arg(theme).arg(size.width()).arg(size.height()));
        // Top to bottom: from the theme's dark gradient colour to its light one.
        EXPECT_TRUE(Near(shot.pixelColor(4, 0), AppColors::GetColor("GradientColorDark"))) << theme.toStdString();
        EXPECT_TRUE(Near(shot.pixelColor(4, shot.height() - 1), AppColors::GetColor("GradientColorLight")))
            << theme.toStdString();

        QQuickItem* logo = harness.Find("logo");
        QQuickItem* indicator = harness.Find("indicator");
        ASSERT_TRUE(logo && indicator);
        EXPECT_EQ(logo->size(), QSizeF(240, 80));
        EXPECT_EQ(logo->property("status").toInt(), 1) << "the logo image is ready";
        EXPECT_TRUE(logo->property("source").toUrl().toString().endsWith("lspLogoLight.svg"));
        const QPointF logoCentre = logo->mapToScene({logo->width() / 2, logo->height() / 2});
        EXPECT_DOUBLE_EQ(logoCentre.x(), size.width() / 2.0);
        // The logo, 24 of spacing and the indicator are centred as one stack.
        const QPointF top = logo->mapToScene({0, 0});
        const QPointF bottom = indicator->mapToScene({0, indicator->height()});
        EXPECT_NEAR((top.y() + bottom.y()) / 2, size.height() / 2.0, 0.5);
        EXPECT_DOUBLE_EQ(indicator->mapToScene({0, 0}).y() - (top.y() + 80), 24);
        EXPECT_TRUE(indicator->property("running").toBool());
        // The logo is drawn: its centre differs from the gradient beside it.
        const QPoint mark = logo->mapToScene({40, 40}).toPoint();
        EXPECT_FALSE(Near(shot.pixelColor(mark), shot.pixelColor(20, mark.y()), 20));
    }
}

TEST_P(LoadingPageTest, ThePageRoutesAwayByItselfOnceTheRoutineGoesOn) {
    harness.SetTheme(GetParam());
    ASSERT_TRUE(start.Show().Success);
    ASSERT_NE(start.routine, nullptr);
    QTest::qWait(300);
    EXPECT_FALSE(start.routine->Finished) << "the held update check keeps the page";
    EXPECT_EQ(harness.Navigation().CurrentPageName(), "LoadingPage");
    start.Release();
    // A first start without a session: the intro as the only page.
    EXPECT_EQ(harness.Navigation().Names(shell::NavigationService::Layer::Main), QStringList{"AppIntroPage"});
    EXPECT_EQ(start.log.first(), "AppIntroPage built");
}

INSTANTIATE_TEST_SUITE_P(Themes, LoadingPageTest, ::testing::Values(AppTheme::Light, AppTheme::Dark));

TEST(LoadingPageThemeSwitchTest, TheGradientFollowsASwitchWhileShown) {
    SKIP_WITHOUT_KEYRING();
    HeldStart start;
    QuickHarness& harness = start.harness;
    harness.SetTheme(AppTheme::Light);
    ASSERT_TRUE(start.Show().Success);
    const QColor lightTop = harness.Screenshot("loading-page-before-switch").pixelColor(4, 0);
    harness.SetTheme(AppTheme::Dark);
    const QImage shot = harness.Screenshot("loading-page-switched-to-dark");
    EXPECT_TRUE(Near(shot.pixelColor(4, 0), AppColors::GetColor("GradientColorDark")));
    EXPECT_FALSE(Near(shot.pixelColor(4, 0), lightTop));
}

} // namespace
