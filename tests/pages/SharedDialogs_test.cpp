// The shared small dialogs through the real dialog and navigation services,
// shown with stand-in layouts (the blade-error notice with the application's
// own) in an offscreen window.
#include "ProbeViewModel.h"
#include "QuickHarness.h"
#include "UrlCatcher.h"

#include "app/AppNavigationTable.h"
#include "shell/config/DownloadQAService.h"
#include "shell/dialogs/BladeErrorModalViewModel.h"
#include "shell/dialogs/CommonDialogViewModel.h"
#include "shell/dialogs/HelpButtonDialogViewModel.h"
#include "shell/dialogs/HelpNavigationPolicy.h"
#include "shell/dialogs/HelpInfoPopupViewModel.h"
#include "shell/dialogs/PickerDialogViewModel.h"
#include "shell/events/BladeErrorEvent.h"
#include "shell/events/EventAggregator.h"
#include "shell/preferences/PreferencesKeys.h"

#include <QDesktopServices>
#include <QFile>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <thread>

#include "TestPagesPlugin.h"

using shell::DialogResult;
using shell::NavigationParameters;
using shell::ServiceRegistry;
using testing_support::QuickHarness;

namespace {

const QString dialogProbes = QStringLiteral("Stitchwork.TestPages");

class SharedDialogsTest : public ::testing::Test {
protected:
    shell::NavigationTable MakeTable() {
        shell::NavigationTable table;
        table.page("Plain", dialogProbes, "PlainPage");
        table.page("Under", dialogProbes, "ProbePage", [this](ServiceRegistry&) {
            auto vm = std::make_unique<testpages::ProbeViewModel>("Under", log);
            under = vm.get();
            return vm;
        });
        // The application's own question and wrong-tool notice (tests below answer them by their own buttons).
        const shell::NavigationTable app = app::MakeNavigationTable();
        if (const auto* question = app.findDialog(QStringLiteral("CommonDialogView")))
            table.dialog(question->name, question->module, question->type, question->makeViewModel);
        table.dialog("PickerDialog", dialogProbes, "TestPickerDialog",
                     [](ServiceRegistry&) { return std::make_unique<shell::PickerDialogViewModel>(); });
        table.popup("HelpButtonDialog", QStringLiteral("Stitchwork.Pages"), "HelpButtonDialog", [this](ServiceRegistry& r) {
            auto vm = std::make_unique<shell::HelpButtonDialogViewModel>(
                r.resolve<shell::INavigationService>(), r.resolve<core::IPreferences>(),
                [this] { return shell::DownloadQAService::Evaluate(QaMarker(), true); });
            help = vm.get();
            return vm;
        });
        if (const auto* info = app.findDialog(QStringLiteral("HelpInfoPopup")))
            table.dialog(info->name, info->module, info->type, info->makeViewModel);
        if (const auto* notice = app.findDialog(QStringLiteral("BladeErrorModal")))
            table.dialog(notice->name, notice->module, notice->type, notice->makeViewModel);
        if (const auto* error = app.findPage(QStringLiteral("ErrorPopupPage")))
            table.popup(error->name, error->module, error->type, error->makeViewModel);
        table.navigationContainer();
        return table;
    }
    static void Register(ServiceRegistry& r, const QString&) {
        r.addSingleton<shell::EventAggregator>([](ServiceRegistry&) { return std::make_shared<shell::EventAggregator>(); });
    }
    QString QaMarker() const { return harness.DataFolder() + "/" + shell::DownloadQAService::Filename; }

    // Opens the dialog, lets `act` answer it and returns its result.
    DialogResult Answer(const QString& name, const NavigationParameters& parameters, const QString& screenshot,
                        const std::function<void()>& act) {
        std::optional<DialogResult> result;
        harness.Services().Dialogs().ShowDialogAsync(name, parameters).then([&](DialogResult r) { result = r; });
        harness.Settle();
        if (!screenshot.isEmpty())
            harness.Screenshot(screenshot);
        act();
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000)) << name.toStdString();
        return result.value_or(DialogResult{});
    }
    QString Text(const char* objectName) { return harness.Find(objectName)->property("text").toString(); }
    // No address reaches the desktop's browser from a test: the launcher records them.
    void SetUp() override {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &browser, "handle");
    }
    void TearDown() override {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    testing_support::UrlCatcher browser;

    shell::HelpButtonDialogViewModel* help = nullptr;
    testpages::ProbeViewModel* under = nullptr;
    QStringList log;
    QuickHarness harness{MakeTable(), Register};
};

TEST_F(SharedDialogsTest, CommonDialogAnswersTrueForLeftAndFalseForRight) {
    harness.SetLanguage("en");
    ASSERT_TRUE(harness.Navigate("/Plain").Success);
    const DialogResult yes = Answer("CommonDialogView", {{"CommonDialogMessage", "Delete 3 files?"}}, "common-dialog", [&] {
        EXPECT_EQ(Text("message"), "Delete 3 files?");
        EXPECT_EQ(Text("leftButton"), "Yes");
        EXPECT_EQ(Text("rightButton"), "No");
        harness.SetTheme(shell::AppTheme::Dark);
        harness.Screenshot("common-dialog-dark");
        harness.SetTheme(shell::AppTheme::Light);
        harness.Click(harness.Find("leftButton"));
    });
    EXPECT_EQ(yes.Parameters.Value("CommonDialogResult"), QVariant(true));

    const DialogResult no = Answer("CommonDialogView", {}, "common-dialog-no-message", [&] {
        EXPECT_EQ(Text("message"), "") << "no parameters: an empty message";
        EXPECT_GE(harness.Find("message")->height(), 32) << "the gap above the buttons stays";
        harness.Click(harness.Find("rightButton"));
    });
    EXPECT_EQ(no.Parameters.Value("CommonDialogResult"), QVariant(false));
    EXPECT_EQ(no.Parameters.Count(), 1);

    // A long message wraps and the dialog grows; a tap beside it answers nothing.
    const QString longMessage = QString("Are you sure you want to delete this file? ").repeated(4);
    const DialogResult beside = Answer("CommonDialogView", {{"CommonDialogMessage", longMessage}},
                                       "common-dialog-long-message", [&] {
        EXPECT_GT(harness.Find("message")->height(), 100);
        harness.ClickAt({5, 5});
    });
    EXPECT_TRUE(beside.Dismissed);
    EXPECT_EQ(beside.Parameters.Count(), 0);

    harness.SetLanguage("de");
    Answer("CommonDialogView", {}, {}, [&] {
        EXPECT_EQ(Text("leftButton"), "Ja");
        harness.Click(harness.Find("leftButton"));
    });
}

TEST_F(SharedDialogsTest, PickerClosesEmptyOrWithExactlyTheTappedItem) {
    ASSERT_TRUE(harness.Navigate("/Plain").Success);
    shell::PickerItem home("Home network"), office("Office"), same("Office");
    const NavigationParameters items{{"Items", QVariant::fromValue(shell::PickerItems{&home, &office, &same})}};

    const DialogResult tapped = Answer("PickerDialog", items, "picker-dialog", [&] {
        EXPECT_EQ(Text("item_2"), "Office");
        harness.Click(harness.Find("item_2"));
    });
    EXPECT_EQ(tapped.Parameters.Count(), 1);
    EXPECT_EQ(tapped.Parameters.GetValue<shell::PickerItem*>("Selected"), &same) << "the very item, not its twin";

    const DialogResult closed = Answer("PickerDialog", items, {}, [&] { harness.Click(harness.Find("close")); });
    EXPECT_EQ(closed.Parameters.Count(), 0);
    EXPECT_FALSE(closed.Dismissed);

    const DialogResult empty = Answer("PickerDialog", {}, {}, [&] {
        EXPECT_EQ(harness.Find("item_0"), nullptr) << "no items: an empty list";
        harness.Click(harness.Find("close"));
    });
    EXPECT_EQ(empty.Parameters.Count(), 0);
}

TEST_F(SharedDialogsTest, HelpAddressesCarryTheTopicOrThePageEscaped) {
    harness.SetLanguage("de");
    const QString root = "https://help.larkspur.invalid";
    struct Case {
        NavigationParameters parameters;
        QString expected;
    } cases[] = {
        {{{"HelpButtonDialogIdUrlKey", "helpid_crafting_machine_sample_design_list_empty"}},
         root + "/App/?id=helpid_crafting_machine_sample_design_list_empty&lang=de"},
        {{{"HelpButtonDialogHtmlUrlKey", "getting-started"}}, root + "/App/getting-started.html"},
        {{{"HelpButtonDialogIdUrlKey", "helpid_a"}, {"HelpButtonDialogHtmlUrlKey", "page_b"}},
         root + "/App/page_b.html"}, // the page wins
        {{{"HelpButtonDialogIdUrlKey", "a&lang=xx#frag b+c/é"}},
         root + "/App/?id=a%26lang%3Dxx%23frag%20b%2Bc%2F%C3%A9&lang=de"},
        {{{"HelpButtonDialogHtmlUrlKey", "../../evil?x=1"}}, root + "/App/..%2F..%2Fevil%3Fx%3D1.html"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(harness.Navigate("/Plain").Success);
        ASSERT_TRUE(harness.Navigate("HelpButtonDialog", c.parameters).Success);
        EXPECT_EQ(help->WebViewSource(), c.expected);
        EXPECT_EQ(Text("helpInBrowser"), c.expected);
    }
    harness.Screenshot("help-page");
    // A culture that names no language asks for the English pages.
    for (const char* culture : {"C", "POSIX"}) {
        harness.SetLanguage(culture);
        ASSERT_TRUE(harness.Navigate("/Plain").Success);
        ASSERT_TRUE(harness.Navigate("HelpButtonDialog", {{"HelpButtonDialogIdUrlKey", "t"}}).Success);
        EXPECT_EQ(help->WebViewSource(), root + "/App/?id=t&lang=en") << culture;
    }
    harness.SetLanguage("de");

    // With neither key the address stays; the marker file switches to the test paths.
    QFile marker(QaMarker());
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    harness.Registry().resolve<core::IPreferences>()->Set(shell::PreferencesKeys::HelpSiteBaseUrl, "http://127.0.0.1:9/");
    ASSERT_TRUE(harness.Navigate("/Plain").Success);
    ASSERT_TRUE(harness.Navigate("HelpButtonDialog", {{"HelpButtonDialogIdUrlKey", "t"}}).Success);
    EXPECT_EQ(help->WebViewSource(), "http://127.0.0.1:9/qa/App/?id=t&lang=de");
    ASSERT_TRUE(harness.Navigate("HelpButtonDialog", {{"unrelated", "x"}}).Success);
    EXPECT_EQ(help->WebViewSource(), "");
}

TEST_F(SharedDialogsTest, ClosingTheHelpPageGoesBackWithItsFinishedMark) {
    ASSERT_TRUE(harness.Navigate("/Under").Success);
    ASSERT_TRUE(harness.Navigate("HelpButtonDialog", {{"HelpButtonDialogIdUrlKey", "t"}}).Success);
    EXPECT_FALSE(help->ShowDebugHelpUrl());
    harness.Click(harness.Find("close"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return harness.Find("mainFrame") == nullptr; }, 5000));
    EXPECT_EQ(harness.Navigation().Names(shell::NavigationService::Layer::Main), QStringList{"Under"});
    EXPECT_EQ(under->lastParameters.GetValue<QString>("HelpButtonDialogViewModel"), "HelpButtonDialogViewModelIsFinished");
}

TEST_F(SharedDialogsTest, BladeErrorDialogClosesOnOkOrOnTheEventFromAnyThread) {
    ASSERT_TRUE(harness.Navigate("/Plain").Success);
    auto events = harness.Registry().resolve<shell::EventAggregator>();
    auto& bladeError = events->GetEvent<shell::BladeErrorEvent>();

    const DialogResult ok = Answer("BladeErrorModal", {}, "blade-error", [&] {
        EXPECT_EQ(harness.Find("bladeErrorTitle")->property("text").toString(), "Incorrect Tool Error");
        EXPECT_EQ(harness.Find("bladeErrorMessage")->property("text").toString(),
                  "Please insert the correct tool and resume your project on the Pavonis LCD screen by tapping \"Again\".");
        harness.Click(harness.Find("bladeErrorOk"));
    });
    EXPECT_EQ(ok.Parameters.Count(), 0);
    EXPECT_FALSE(ok.Dismissed);

    const DialogResult byEvent = Answer("BladeErrorModal", {}, {}, [&] { bladeError.Publish(); });
    EXPECT_EQ(byEvent.Parameters.Count(), 0);
    EXPECT_FALSE(byEvent.Dismissed);

    const DialogResult fromWorker = Answer("BladeErrorModal", {}, {}, [&] {
        std::thread worker([&] { bladeError.Publish(); });
        worker.join();
    });
    EXPECT_FALSE(fromWorker.Dismissed);
    harness.Settle();
    EXPECT_TRUE(harness.Services().Dialogs().OpenDialogs().isEmpty());
    bladeError.Publish(); // no dialog left: nothing happens
}

TEST_F(SharedDialogsTest, HelpInfoPopupClosesOnOkWithoutResult) {
    ASSERT_TRUE(harness.Navigate("/Plain").Success);
    const DialogResult ok = Answer("HelpInfoPopup", {}, {}, [&] { harness.Click(harness.Find("ok")); });
    EXPECT_EQ(ok.Parameters.Count(), 0);
    EXPECT_FALSE(ok.Dismissed);
}

TEST_F(SharedDialogsTest, ErrorPopupShowsItsTitleAndMessage) {
    ASSERT_TRUE(harness.Navigate("/Plain").Success);
    ASSERT_TRUE(harness.Navigate("ErrorPopupPage", {{"Title", "Upload failed"}, {"Message", "The vault is full."}}).Success);
    harness.Screenshot("error-popup");
    EXPECT_EQ(Text("title"), "Upload failed");
    EXPECT_EQ(Text("message"), "The vault is full.");
    ASSERT_TRUE(harness.Navigate("/Plain").Success);
    ASSERT_TRUE(harness.Navigate("ErrorPopupPage", {{"Title", "Only a title"}}).Success);
    EXPECT_EQ(Text("message"), "");
}

} // namespace

TEST(HelpNavigation, OnlyTheHelpAddressStaysAndOnlyWebAddressesLeave) {
    const QString help = "http://127.9.181.1:8080/App/?id=t&lang=en";
    struct Case {
        QString address;
        QString helpAddress;
        shell::HelpNavigation expected;
    } cases[] = {
        {help, help, shell::HelpNavigation::Stay},
        {"http://127.9.181.1:8080/App/?id=other&lang=en", help, shell::HelpNavigation::Launch},
        {"https://127.9.181.2/page", help, shell::HelpNavigation::Launch},
        {"HTTP://127.9.181.1:8080/App/?id=t&lang=en", help, shell::HelpNavigation::Launch}, // case counts
        {help + "/", help, shell::HelpNavigation::Launch},                                  // so does a "/"
        {"file:///etc/passwd", help, shell::HelpNavigation::Refuse},
        {"javascript:alert(1)", help, shell::HelpNavigation::Refuse},
        {"data:text/html,hi", help, shell::HelpNavigation::Refuse},
        {"http:///nohost", help, shell::HelpNavigation::Refuse},
        {"", help, shell::HelpNavigation::Refuse},
        {help, "", shell::HelpNavigation::Refuse}, // no help address: nothing goes anywhere
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::DecideHelpNavigation(c.address, c.helpAddress), c.expected) << c.address.toStdString();
}

namespace {

// A help site on loopback: every request gets the same page, with a link to
// another loopback address and one to a local file, each a big block to click.
class LoopbackHelpSite : public QObject {
public:
    explicit LoopbackHelpSite(const QString& elsewhere) : m_elsewhere(elsewhere) {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_request += socket->readAll();
                    if (!m_request.contains("\r\n\r\n"))
                        return;
                    requests << QString::fromLatin1(m_request.left(m_request.indexOf("\r\n")));
                    m_request.clear();
                    const QByteArray page =
                        "<html><body style='margin:0'>"
                        "<a href='" + m_elsewhere.toUtf8() + "' style='position:absolute;left:0;top:0;width:300px;"
                        "height:80px;background:#8cf'>Elsewhere</a>"
                        "<a href='file:///etc/hostname' style='position:absolute;left:0;top:120px;width:300px;"
                        "height:80px;background:#fc8'>A local file</a></body></html>";
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                                  QByteArray::number(page.size()) + "\r\n\r\n" + page);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        m_server.listen(QHostAddress(QStringLiteral("127.9.181.1")));
    }
    QString Root() const { return QStringLiteral("http://127.9.181.1:%1").arg(m_server.serverPort()); }

    QStringList requests;

private:
    QTcpServer m_server;
    QString m_elsewhere;
    QByteArray m_request;
};

} // namespace

TEST_F(SharedDialogsTest, HelpLinksGoToTheBrowserAndOtherSchemesNowhere) {
    const QString elsewhere = "http://127.9.181.2:8080/elsewhere";
    LoopbackHelpSite site(elsewhere);
    harness.SetLanguage("en");
    auto preferences = harness.Registry().resolve<core::IPreferences>();
    preferences->Set(shell::PreferencesKeys::HelpSiteBaseUrl, site.Root());
    preferences->Set(shell::PreferencesKeys::LanguageDevDefaultDisplay, true);
    ASSERT_TRUE(harness.Navigate("/Plain").Success);
    ASSERT_TRUE(harness.Navigate("HelpButtonDialog", {{"HelpButtonDialogIdUrlKey", "helpid_x"}}).Success);
    const QString address = site.Root() + "/App/?id=helpid_x&lang=en";
    ASSERT_EQ(help->WebViewSource(), address);
    if (!shell::HelpButtonDialogViewModel::HasWebView()) {
        // Without a web view the help page itself opens in the browser.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !browser.opened.isEmpty(); }, 3000));
        EXPECT_EQ(browser.opened, QStringList(address));
        return;
    }

    // The help page loads in the card; the tester's line shows its topic.
    QQuickItem* view = harness.Find("helpWebView");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->property("loadProgress").toInt() == 100 &&
                                             !view->property("loading").toBool(); }, 30000));
    EXPECT_EQ(site.requests.value(0), "GET /App/?id=helpid_x&lang=en HTTP/1.1");
    EXPECT_EQ(help->DebugText(), "helpid_x&lang=en\r\n" + address);
    EXPECT_TRUE(help->IsDebugTextVisible());
    harness.Screenshot("help-page-web-view");

    // A link to another page leaves for the browser, the card stays on the help page.
    const auto clickAt = [&](int y) {
        QTest::mouseClick(&harness.Window(), Qt::LeftButton, {}, view->mapToScene(QPointF(150, y)).toPoint());
    };
    QTest::qWait(300); // the page's first frame takes input
    clickAt(40);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !browser.opened.isEmpty(); }, 10000));
    EXPECT_EQ(browser.opened, QStringList(elsewhere));
    EXPECT_EQ(help->DebugText(), elsewhere);
    EXPECT_EQ(view->property("url").toUrl().toString(), address);

    // A file: link goes nowhere.
    harness.ExpectWarning("refused to open|Not allowed to load local resource");
    clickAt(160);
    QTest::qWait(1000);
    EXPECT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(view->property("url").toUrl().toString(), address);
}

TEST_F(SharedDialogsTest, TheHelpCardIs500WideAndFollowsTheWindowHeight) {
    for (const QSize size : {QSize(1280, 800), QSize(800, 600)}) {
        harness.Resize(size);
        ASSERT_TRUE(harness.Navigate("/Plain").Success);
        ASSERT_TRUE(harness.Navigate("HelpButtonDialog", {{"HelpButtonDialogIdUrlKey", "helpid_x"}}).Success);
        harness.Settle();
        QQuickItem* card = harness.Find("mainFrame");
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->size(), QSizeF(500, size.height() - 160));
        for (const shell::AppTheme theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
            harness.SetTheme(theme);
            harness.Screenshot(QStringLiteral("help-page-%1x%2-%3")
                                   .arg(size.width())
                                   .arg(size.height())
                                   .arg(theme == shell::AppTheme::Dark ? "dark" : "light"));
        }
        harness.SetTheme(shell::AppTheme::Light);
        harness.Click(harness.Find("close"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Find("mainFrame") == nullptr; }, 5000));
    }
}


TEST_F(SharedDialogsTest, WithoutAViewModelTheHelpDialogsShowAndWarnOfNothing) {
    for (const char* type : {"HelpButtonDialog", "HelpInfoPopup"}) {
        QQmlComponent component(&harness.Engine());
        component.setData(QStringLiteral("import Stitchwork.Pages\n%1 { vm: null }").arg(type).toUtf8(), {});
        std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_NE(view, nullptr) << component.errorString().toStdString();
        view->setParentItem(harness.Window().contentItem());
        view->setSize(harness.Window().contentItem()->size());
        harness.Settle();
        for (const char* name : {"close", "ok"})
            if (QQuickItem* button = harness.Find(QString::fromLatin1(name)))
                harness.Click(button);
        EXPECT_TRUE(harness.QmlWarnings().isEmpty()) << type << harness.QmlWarnings().join('\n').toStdString();
        view.reset();
        harness.Settle();
    }
    EXPECT_TRUE(browser.opened.isEmpty());
}
