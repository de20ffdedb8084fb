// The pages with a web view, with the web engine: the licence page loads its
// page from the local cloud's help service on 127.9.190 and hands a link (on
// a page the test serves there) to the browser; the two pages reached only by
// name show their headers over an empty view (screenshots license-*,
// web-view-page-*, my-vault-page-*).
#include "SettingsPagesSupport.h"

#include "HelpRoutes.h"
#include "shell/helpers/LayoutServices.h"

#include <algorithm>
#include <cmath>

namespace {

using account_pages::kHome;
using settings_pages::SettingsPagesTest;

class SettingsWebPagesTest : public SettingsPagesTest {
public:
    QQuickItem* WebView() { return harness.Find(QStringLiteral("pageWebView")); }
    // The requests for the licence page (the engine may ask for more, such as an icon).
    size_t LicenceRequests() const {
        const auto requests = server->Requests(cloudtest::Service::Help);
        return size_t(std::count_if(requests.begin(), requests.end(), [](const cloudtest::LoggedRequest& r) {
            return r.target == QLatin1String(cloudtest::HelpRoutes::LicensePath);
        }));
    }
    bool Loaded(QQuickItem* view) {
        return view->property("loadProgress").toInt() == 100 && !view->property("loading").toBool();
    }
};

TEST_F(SettingsWebPagesTest, TheLicensePageLoadsFromTheHelpHostAndItsLinkGoesToTheBrowser) {
    // A licence page of the test's own, linking to another loopback address,
    // which the view must hand to the browser rather than follow.
    const QString elsewhere = QStringLiteral("http://127.9.190.9:9/elsewhere");
    cloudtest::FaultScript linking;
    linking.service = cloudtest::Service::Help;
    linking.path = QString::fromLatin1(cloudtest::HelpRoutes::LicensePath);
    linking.times = cloudtest::FaultScript::Always;
    linking.body = "<!DOCTYPE html><html><body style='margin:0'><a href='" + elsewhere.toUtf8() +
                   "' style='display:block;width:300px;height:80px;background:#8cf'>Elsewhere</a></body></html>";
    server->Script(linking);
    preferences->Set(shell::PreferencesKeys::HelpSiteBaseUrl, server->Origin(cloudtest::Service::Help) + "/App");
    OpenSettingsFromHome();
    ClickItem("aboutRow");
    ASSERT_TRUE(WaitForPage("AboutPage"));
    ClickItem("licenseRow");
    ASSERT_TRUE(WaitForPage("LicensePage"));
    const QString address = server->Origin(cloudtest::Service::Help) + cloudtest::HelpRoutes::LicensePath;
    EXPECT_EQ(Item("headerTitle")->property("text").toString(), "License");
    if (!shell::LayoutServices::HasWebView()) {
        EXPECT_EQ(WebView(), nullptr);
        GTEST_SKIP() << "no web engine on this system";
    }
    QQuickItem* view = WebView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Loaded(view); }, 30000));
    EXPECT_EQ(LicenceRequests(), 1u);
    ShootAllLooks(QStringLiteral("license"));

    // The link leaves for the browser; the view stays on the licence.
    QTest::qWait(300); // the page's first frame takes input
    view = WebView();
    QTest::mouseClick(&harness.Window(), Qt::LeftButton, {}, view->mapToScene(QPointF(150, 40)).toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !browser.opened.isEmpty(); }, 10000));
    EXPECT_EQ(browser.opened, QStringList{elsewhere});
    EXPECT_EQ(view->property("url").toUrl().toString(), address);
    EXPECT_EQ(CurrentPage(), "LicensePage");

    // Back to About, and in again: a fresh page loads the licence again.
    ClickItem("backArrow");
    ASSERT_TRUE(WaitForPage("AboutPage"));
    ClickItem("licenseRow");
    ASSERT_TRUE(WaitForPage("LicensePage"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return WebView() && Loaded(WebView()); }, 30000));
    EXPECT_EQ(LicenceRequests(), 2u);
}

// With no setting of its own the application finds the help site where the
// local cloud's endpoints file puts it: the licence and a help topic are pages
// of its help service, not an error page (screenshots cloud-license-*, cloud-help-card).
TEST_F(SettingsWebPagesTest, UnderTheLocalCloudTheLicenceAndTheHelpCardShowItsPages) {
    OpenSettingsFromHome();
    ClickItem("aboutRow");
    ASSERT_TRUE(WaitForPage("AboutPage"));
    ClickItem("licenseRow");
    ASSERT_TRUE(WaitForPage("LicensePage"));
    if (!shell::LayoutServices::HasWebView())
        GTEST_SKIP() << "no web engine on this system";
    QQuickItem* view = WebView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Loaded(view); }, 30000));
    EXPECT_EQ(view->property("url").toUrl().toString(),
              server->Origin(cloudtest::Service::Help) + cloudtest::HelpRoutes::LicensePath);
    EXPECT_EQ(view->property("title").toString(), "License");
    EXPECT_EQ(LicenceRequests(), 1u);
    ShootAllLooks(QStringLiteral("cloud-license"));

    ASSERT_TRUE(harness.Navigate(QStringLiteral("HelpButtonDialog"),
                                 {{"HelpButtonDialogIdUrlKey", QStringLiteral("helpid_new_connection_label_wifi_setup")}})
                    .Success);
    QQuickItem* card = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (card = harness.Find(QStringLiteral("helpWebView"))) && Loaded(card); },
                                30000));
    EXPECT_EQ(card->property("url").toUrl().toString(),
              server->Origin(cloudtest::Service::Help) + "/App/?id=helpid_new_connection_label_wifi_setup&lang=en");
    EXPECT_EQ(card->property("title").toString(), "Help");
    harness.Resize(QSize(1280, 800));
    harness.Settle();
    QTest::qWait(300); // the page's first frame
    harness.Screenshot(QStringLiteral("cloud-help-card"));
}

// The local cloud's licence page sets no colours of its own: its text must
// stand out from what lies under it in both themes, as on a browser's white.
TEST_F(SettingsWebPagesTest, ALicencePageWithoutColoursOfItsOwnIsReadableInBothThemes) {
    if (!shell::LayoutServices::HasWebView())
        GTEST_SKIP() << "no web engine on this system";
    // WCAG's relative luminance and contrast ratio.
    const auto luminance = [](QColor c) {
        const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    for (const shell::AppTheme theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
        SCOPED_TRACE(theme == shell::AppTheme::Dark ? "dark" : "light");
        harness.SetTheme(theme);
        OpenSettingsFromHome();
        ClickItem("aboutRow");
        ASSERT_TRUE(WaitForPage("AboutPage"));
        ClickItem("licenseRow");
        ASSERT_TRUE(WaitForPage("LicensePage"));
        QQuickItem* view = WebView();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Loaded(view); }, 30000));
        QTest::qWait(300); // the page's first frame
        const QImage shot = harness.Screenshot(
            QStringLiteral("license-readable-%1").arg(theme == shell::AppTheme::Dark ? "dark" : "light"));
        // The page's ground: below its last line; its text: the farthest from it above.
        const QRect area = view->mapRectToScene(QRectF(0, 0, view->width(), view->height())).toRect();
        const double ground = luminance(shot.pixelColor(area.right() - 8, area.bottom() - 8));
        double text = ground;
        for (int y = area.top(); y < area.top() + 200; ++y)
            for (int x = area.left(); x < area.left() + 600; ++x) {
                const double l = luminance(shot.pixelColor(x, y));
                if (std::abs(l - ground) > std::abs(text - ground))
                    text = l;
            }
        const double contrast = (std::max(ground, text) + 0.05) / (std::min(ground, text) + 0.05);
        EXPECT_GE(contrast, 7.0) << "ground " << ground << ", text " << text;
    }
    harness.SetTheme(shell::AppTheme::Light);
}

TEST_F(SettingsWebPagesTest, ThePagesReachedByNameShowTheirHeadersOverAnEmptyView) {
    struct Case {
        QString page;
        QString title;
        QString shots;
    };
    const Case cases[] = {{"WebViewPage", "Settings", "web-view-page"}, {"MyVaultPage", "My Vault", "my-vault-page"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page.toStdString());
        for (const QString language : {"de", "en"}) {
            harness.SetLanguage(language);
            ASSERT_TRUE(harness.Navigate(QStringLiteral("/NavigationPage/") + kHome).Success);
            ASSERT_TRUE(harness.Navigate(c.page).Success);
            harness.Settle();
            EXPECT_EQ(Item("headerTitle")->property("text").toString(), c.title) << "the same in every language";
        }
        if (shell::LayoutServices::HasWebView()) {
            QQuickItem* view = WebView();
            ASSERT_NE(view, nullptr);
            QTest::qWait(500);
            EXPECT_TRUE(view->property("url").toUrl().isEmpty());
        }
        ShootAllLooks(c.shots);
        ClickItem("backButton");
        ASSERT_TRUE(WaitForPage(kHome));
    }
    EXPECT_TRUE(server->Requests(cloudtest::Service::Help).empty());
}

} // namespace
