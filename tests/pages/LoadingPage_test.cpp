// The loading page offscreen, in both themes and at two window sizes.
#include "QuickHarness.h"

#include "app/AppNavigationTable.h"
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

class LoadingPageTest : public ::testing::TestWithParam<AppTheme> {
protected:
    QuickHarness harness{app::MakeNavigationTable()};
};

TEST_P(LoadingPageTest, GradientLogoAndIndicatorStayCentredAtAnySize) {
    harness.SetTheme(GetParam());
    ASSERT_TRUE(harness.Navigate("LoadingPage").Success);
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

INSTANTIATE_TEST_SUITE_P(Themes, LoadingPageTest, ::testing::Values(AppTheme::Light, AppTheme::Dark));

TEST(LoadingPageThemeSwitchTest, TheGradientFollowsASwitchWhileShown) {
    QuickHarness harness{app::MakeNavigationTable()};
    harness.SetTheme(AppTheme::Light);
    ASSERT_TRUE(harness.Navigate("LoadingPage").Success);
    const QColor lightTop = harness.Screenshot("loading-page-before-switch").pixelColor(4, 0);
    harness.SetTheme(AppTheme::Dark);
    const QImage shot = harness.Screenshot("loading-page-switched-to-dark");
    EXPECT_TRUE(Near(shot.pixelColor(4, 0), AppColors::GetColor("GradientColorDark")));
    EXPECT_FALSE(Near(shot.pixelColor(4, 0), lightTop));
}

} // namespace
