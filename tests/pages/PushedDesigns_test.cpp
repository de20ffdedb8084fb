// Designs pushed through the cloud message channel into pages shown in a real
// offscreen window: a message sent over the local hub to this application's
// own client reaches the hooked page, the user is asked, and the design is
// opened as a new document or inserted into the editor's.
#include "../cloud/AccountTestSupport.h"
#include "../cloud/ChannelTestSupport.h"
#include "BigDesigns.h"
#include "ProbeViewModel.h"
#include "PushReceiverTest.h"
#include "QuickHarness.h"

#include "cloud/files/KyxReading.h"
#include "cloud/hub/HubRecords.h"
#include "cloud/messages/LarkspurFileOpener.h"
#include "cloud/messages/LarkspurMessageHandler.h"
#include "cloud/messages/LarkspurMessageReceiver.h"
#include "document/CraftingDocument.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QSysInfo>
#include <QTest>

#include <sstream>
#include <QtQml/qqmlextensionplugin.h>

#include "TestPagesPlugin.h"

namespace {

using cloud::LarkspurDataType;
using DocumentPtr = std::shared_ptr<document::ICraftingDocument>;

const QString pushedProbes = QStringLiteral("Stitchwork.TestPages");
const QString kHome = QStringLiteral("CraftingMachineHomePage");
const QString kCanvas = QStringLiteral("CraftingMachineCanvasPage");

using push_support::Kyx;

class PushedDesignsTest;

// The page view model of these tests: hooks while shown, opens pushed designs
// through the file opener and takes insertions as the editor would.
class PushTarget : public testpages::ProbeViewModel, public cloud::ILarkspurDesignInsertion {
    Q_OBJECT
public:
    PushTarget(const QString& label, QStringList& log, PushedDesignsTest& test)
        : ProbeViewModel(label, log), m_test(test) {}

    void OnNavigatedTo(const shell::NavigationParameters& p) override;
    void OnNavigatedFrom(const shell::NavigationParameters& p) override {
        ProbeViewModel::OnNavigatedFrom(p);
        handler.UnhookLarkspurDesignsMessages(label() + "files");
    }

    QCoro::Task<> InsertKYXFileFromStream(std::shared_ptr<std::istream> stream, QString filename,
                                          LarkspurDataType) override {
        document::CraftingDocument opened;
        opened.OpenKYX(*stream);
        inserted.push_back({filename, int(opened.RootElement()->Children().size())});
        co_return;
    }

    cloud::LarkspurMessageHandler<PushTarget> handler;
    std::vector<std::pair<QString, int>> inserted;

private:
    PushedDesignsTest& m_test;
};

class PushedDesignsTest : public PushReceiverTest {
public:
    void SetUp() override {
        PushReceiverTest::SetUp();
        if (IsSkipped())
            return;
        i18nOfWindow = harness.Registry().resolve<shell::II18n>();
        alerts = harness.Registry().resolve<shell::IPageDialogService>();
        navigation = harness.Registry().resolve<shell::INavigationService>();
    }
    void TearDown() override {
        // Pages unhook before the channel goes.
        harness.Navigate("/NavigationPage/Start");
        harness.Settle();
        receiver.reset();
        PushReceiverTest::TearDown();
    }

    shell::NavigationTable MakeTable() {
        shell::NavigationTable table;
        table.page("Start", pushedProbes, "ProbePage", [this](shell::ServiceRegistry&) {
            return std::make_unique<testpages::ProbeViewModel>("Start", log);
        });
        for (const QString& name : {kHome, kCanvas})
            table.page(name, pushedProbes, "ProbePage", [this, name](shell::ServiceRegistry&) {
                auto page = std::make_unique<PushTarget>(name, log, *this);
                pages[name] = page.get();
                return page;
            });
        table.navigationContainer();
        return table;
    }

    // The design callback of the home page: a new document opens in the editor.
    QCoro::Task<> Design(PushTarget*, QByteArray data, LarkspurDataType type, QString filename, QString sender) {
        auto navigate = [this](DocumentPtr document) -> QCoro::Task<> {
            opened.push_back(document);
            shell::NavigationParameters parameters{{"CraftingDocument", QVariant::fromValue(document)},
                                                   {"DontHookForLarkspurMessages", QStringList{kHome}}};
            auto navigating = navigation->NavigateAsync(kCanvas, parameters);
            co_await std::move(navigating);
        };
        const auto opener = cloud::LarkspurFileOpener::Make(
            i18nOfWindow, alerts,
            cloud::LarkspurFileOpener::CurrentPageOf(
                std::shared_ptr<shell::NavigationService>(std::shared_ptr<void>(), &harness.Navigation())),
            &clicks, navigate);
        opener->ShowBusy = [this](bool on) { busy = on; };
        opener->HandleLarkspurDesign(std::move(data), type, filename, sender);
        co_return;
    }


    // Waits for the page to be registered with the hub.
    void WaitUntilHooked() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return receiver->ObserverCount() > 0 && !server->Requests(cloudtest::Service::Hub).empty(); },
                                    5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return RegisteredWithHub(); }, 5000));
    }

    // The question or alert on screen: title, message and its buttons' texts.
    QStringList WaitForAlert(const QString& shot, int ms = 8000) {
        if (!QTest::qWaitFor([&] { return harness.Find("alertMessage") != nullptr; }, ms))
            return {};
        harness.Settle();
        harness.Screenshot(shot);
        QStringList texts{harness.Find("alertTitle")->property("text").toString(),
                          harness.Find("alertMessage")->property("text").toString()};
        for (const char* button : {"alertAccept", "alertCancel"}) {
            QQuickItem* item = harness.Find(button);
            if (item && item->isVisible())
                texts << item->property("text").toString();
        }
        return texts;
    }
    // Answers the alert on screen; another may follow at once.
    void Answer(const char* button) {
        const QPointer<QQuickItem> answered = harness.Find("alertMessage");
        harness.Click(harness.Find(button));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !answered || harness.Find("alertMessage") != answered; }, 5000));
        harness.Settle();
    }

    qint64 clickMs = 0;
    qint64 clickStep = 5000;
    shell::ClickHandler clicks{[this] { return clickMs += clickStep; }};
    QStringList log;
    QHash<QString, QPointer<PushTarget>> pages;
    std::vector<DocumentPtr> opened;
    // What the opener's busy indicator shows.
    bool busy = false;
    std::shared_ptr<shell::II18n> i18nOfWindow;
    std::shared_ptr<shell::IPageDialogService> alerts;
    std::shared_ptr<shell::INavigationService> navigation;
    testing_support::QuickHarness harness{MakeTable()};
};

void PushTarget::OnNavigatedTo(const shell::NavigationParameters& p) {
    ProbeViewModel::OnNavigatedTo(p);
    handler.LarkspurMessageReceiver = m_test.receiver;
    handler.HookLarkspurDesignsMessages(this, label(), p,
                                        [test = &m_test](PushTarget* vm, QByteArray data, LarkspurDataType type,
                                                         QString filename, QString sender) {
                                            return test->Design(vm, std::move(data), type, filename, sender);
                                        });
}

TEST_F(PushedDesignsTest, AnAcceptedDesignOpensFromHomeAndIsInsertedInTheEditor) {
    ASSERT_TRUE(harness.Navigate("/NavigationPage/" + kHome).Success);
    WaitUntilHooked();
    Push("rose.kyx", QByteArray::fromStdString(Kyx(2)).toBase64());
    const QString sender = QSysInfo::machineHostName();
    EXPECT_EQ(WaitForAlert("pushed-design-question"),
              QStringList({"", "Accept file rose.kyx (" + sender + ")", "Yes", "No"}));
    Answer("alertAccept");
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Navigation().CurrentPageName() == kCanvas; }, 5000));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->RootElement()->Children().size(), 2u);
    EXPECT_EQ(pages[kCanvas]->lastParameters.GetValue<DocumentPtr>("CraftingDocument"), opened[0]);
    EXPECT_TRUE(pages[kHome]->inserted.empty());

    // The list that keeps the home page unhooked does not stop the editor: the next design is inserted there.
    ASSERT_TRUE(pages[kCanvas]->handler.IsHooked());
    EXPECT_FALSE(pages[kHome]->handler.IsHooked());
    Push("leaf.kyx", QByteArray::fromStdString(Kyx(3)).toBase64());
    EXPECT_EQ(WaitForAlert("pushed-design-into-editor").value(1), "Accept file leaf.kyx (" + sender + ")");
    Answer("alertAccept");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pages[kCanvas]->inserted.empty(); }, 5000));
    EXPECT_EQ(pages[kCanvas]->inserted[0], (std::pair<QString, int>{"leaf.kyx", 3}));
    EXPECT_EQ(opened.size(), 1u);
    harness.Screenshot("pushed-design-inserted");
}

// A design to open that takes long to read is read on a worker under the
// page's busy indicator: the window never stalls for as long as reading it
// takes, and the editor gets the design.
TEST_F(PushedDesignsTest, ABigDesignOpensFromHomeWhileTheWindowAnswers) {
    constexpr int kSegments = 200'000;
    const QByteArray big = testing_support::LongPathKyx(kSegments);
    const qint64 readMs = testing_support::MillisecondsOf([&] {
        std::istringstream stream(big.toStdString());
        EXPECT_NE(cloud::KyxReading::Read(stream).document, nullptr);
    });
    ASSERT_TRUE(harness.Navigate("/NavigationPage/" + kHome).Success);
    WaitUntilHooked();
    Push("long.kyx", big.toBase64());
    ASSERT_FALSE(WaitForAlert("pushed-big-question").isEmpty());
    int busyTicks = 0;
    testing_support::WindowStallWatch watch([&] {
        busyTicks += busy ? 1 : 0;
        return true;
    });
    Answer("alertAccept");
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Navigation().CurrentPageName() == kCanvas; }, 10000));
    EXPECT_LT(watch.Stop(), readMs / 2) << "reading took " << readMs << " ms";
    EXPECT_GE(busyTicks, 5) << "the window served its timer under the busy indicator";
    EXPECT_FALSE(busy);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->Elements().toVector().size(), 1u);
}

TEST_F(PushedDesignsTest, DeclinedBrokenAndUnreadablePushesChangeNothing) {
    ASSERT_TRUE(harness.Navigate("/NavigationPage/" + kHome).Success);
    WaitUntilHooked();
    const QByteArray good = QByteArray::fromStdString(Kyx(1)).toBase64();

    Push("no.kyx", good);
    ASSERT_FALSE(WaitForAlert("pushed-design-declined").isEmpty());
    Answer("alertCancel");
    QTest::qWait(300);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(harness.Navigation().CurrentPageName(), kHome);

    std::string newer = Kyx(1);
    newer.replace(newer.find("version=\"1.0\""), 13, "version=\"9.0\"");
    const struct {
        const char* file;
        QByteArray base64;
        const char* message;
    } broken[] = {
        {"newer.kyx", QByteArray::fromStdString(newer).toBase64(), "File is a newer version of KYX which cannot be loaded"},
        {"broken.kyx", QByteArray("<kyx version=\"1.0\" width=").toBase64(), ""},
    };
    for (const auto& c : broken) {
        SCOPED_TRACE(c.file);
        Push(c.file, c.base64);
        ASSERT_FALSE(WaitForAlert(QStringLiteral("pushed-question-%1").arg(c.file)).isEmpty());
        Answer("alertAccept");
        EXPECT_EQ(WaitForAlert(QStringLiteral("pushed-failed-%1").arg(c.file)),
                  QStringList({QStringLiteral("Failed to open file %1").arg(c.file), c.message, "OK"}));
        Answer("alertCancel");
    }

    // Not base64: nothing is asked; the next design still is.
    Push("bad.kyx", "%%% not base64 %%%");
    Push("after.kyx", good);
    EXPECT_EQ(WaitForAlert("pushed-after-invalid").value(1), "Accept file after.kyx (" + QSysInfo::machineHostName() + ")");
    Answer("alertCancel");
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(harness.Navigation().CurrentPageName(), kHome);

    // A second design within the double-tap guard's second is declined unasked.
    Push("quick-1.kyx", good);
    ASSERT_FALSE(WaitForAlert("pushed-quick").isEmpty());
    clickStep = 10;
    Push("quick-2.kyx", good);
    QTest::qWait(1500);
    EXPECT_EQ(harness.Find("alertMessage")->property("text").toString().left(19), "Accept file quick-1");
    Answer("alertCancel");
    EXPECT_EQ(harness.Find("alertMessage"), nullptr) << "the second was never asked";
}

TEST_F(PushedDesignsTest, APageNamedInTheDontHookListStaysUnhooked) {
    ASSERT_TRUE(harness.Navigate("/NavigationPage/" + kHome, {{"DontHookForLarkspurMessages", QStringList{kHome}}}).Success);
    QTest::qWait(400);
    EXPECT_FALSE(pages[kHome]->handler.IsHooked());
    EXPECT_EQ(receiver->ObserverCount(), 0);
    EXPECT_TRUE(server->Requests(cloudtest::Service::Hub).empty()) << "nothing hooked, nothing registered";

    ASSERT_TRUE(harness.Navigate(kCanvas, {{"DontHookForLarkspurMessages", QStringList{kHome}}}).Success);
    EXPECT_TRUE(pages[kCanvas]->handler.IsHooked());
    EXPECT_EQ(receiver->ObserverCount(), 1);
    const QString me = Wait(receiver->GetMeUuid());
    const auto registrations = [&] { return Sent(cloudtest::Service::Hub, "/server/rest/clients/" + me).size(); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return registrations() == 1; }, 5000));

    // Unhooking twice unhooks once.
    pages[kCanvas]->handler.UnhookLarkspurDesignsMessages(kCanvas + "files");
    pages[kCanvas]->handler.UnhookLarkspurDesignsMessages(kCanvas + "files");
    EXPECT_FALSE(pages[kCanvas]->handler.IsHooked());
    EXPECT_EQ(receiver->ObserverCount(), 0);
    QTest::qWait(600);
    EXPECT_EQ(registrations(), 2u);
}

TEST(ParseAsKyx, WhatAMessageYields) {
    using cloud::LarkspurMessages::ParseAsKyx;
    const QString design = QStringLiteral("load-embedded-design");
    const struct {
        const char* name;
        QString id;
        cloud::LarkspurParameters parameters;
        bool success;
        QString filename;
        QByteArray data;
    } cases[] = {
        {"both", design, {{"crafting-filename", "a.kyx"}, {"kyx-data-in-base64", "PGt5eC8+"}}, true, "a.kyx", "<kyx/>"},
        {"no file name", design, {{"kyx-data-in-base64", "PGt5eC8+"}}, true, "", "<kyx/>"},
        {"the later design wins", design, {{"kyx-data-in-base64", "AAAA"}, {"kyx-data-in-base64", "PGt5eC8+"}}, true, "", "<kyx/>"},
        {"no design", design, {{"crafting-filename", "a.kyx"}}, false, "a.kyx", ""},
        {"no parameters", design, {}, false, "", ""},
        {"another message", "load-embedded-hoop-background", {{"kyx-data-in-base64", "PGt5eC8+"}}, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const cloud::ParsedKyx parsed = ParseAsKyx(c.id, c.parameters);
        EXPECT_EQ(parsed.success, c.success);
        EXPECT_EQ(parsed.data, c.data);
        if (c.success) {
            EXPECT_EQ(parsed.filename, c.filename);
        }
    }
    EXPECT_THROW(ParseAsKyx(design, {{"kyx-data-in-base64", "not base64!"}}), std::runtime_error);
    // Over 64 MiB of base64 is dropped before it is decoded.
    const QString oversized(cloud::LarkspurMessages::MaxPayloadChars + 4, QLatin1Char('A'));
    EXPECT_FALSE(ParseAsKyx(design, {{"kyx-data-in-base64", oversized}}).success);
    EXPECT_TRUE(ParseAsKyx(design, {{"kyx-data-in-base64", oversized.left(cloud::LarkspurMessages::MaxPayloadChars)}}).success);
}

} // namespace

#include "PushedDesigns_test.moc"
