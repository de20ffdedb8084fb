// The embroidery-design popups in an offscreen window through the
// application's own rows: the send-design list against the local hub (on
// 127.9.195), the hoop list from the embedded catalogues, the save-design
// entry and the success card, each handing its result back to the page below.
#include "../cloud/AccountTestSupport.h"
#include "ProbeViewModel.h"
#include "PopupScreenshots.h"
#include "QuickHarness.h"

#include "app/AppNavigationTable.h"
#include "pages/embroidery/SendDesignPopupPageViewModel.h"
#include "pages/embroidery/SuccessPopupPageKeys.h"
#include "shell/theme/AppColors.h"
#include "pages/embroidery/SelectHoopPopupPageViewModel.h"
#include "shell/embroidery/HoopService.h"
#include "WaitTask.h"

#include <QFile>
#include <QQmlComponent>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "TestPagesPlugin.h"

namespace {

using testing_support::QuickHarness;
using MachinePtr = std::shared_ptr<cloud::MachineDescription>;

const QString kHubBlock = QStringLiteral("127.9.195");

// Application clients of the account as the hub lists them, by client id.
// Listed: a design message in mixed case; one among other messages. Left out:
// a parameter in another case, an entry without identifier, no messages, an
// entry that does not read.
const std::pair<const char*, const char*> kHubClients[] = {
    {"c1-loft", R"({"name":"Loft","productId":"EM-740","clientType":"Machine",
       "acceptedMessages":[{"id":"LOAD-Embedded-Design","parameters":["dq3-data-in-base64"]}]})"},
    {"c2-attic", R"({"name":"Attic","productId":"EM-520","clientType":"Machine",
       "acceptedMessages":[{"id":"load-embedded-design","parameters":["DQ3-data-in-base64"]}]})"},
    {"c3-cellar", R"({"name":"Cellar","productId":"EM-520","clientType":"Machine",
       "acceptedMessages":[{"parameters":["dq3-data-in-base64"]},
                           {"id":"load-embedded-design","parameters":["dq3-data-in-base64"]}]})"},
    {"c4-garage", R"({"name":"Garage","productId":"BR-200","clientType":"Machine",
       "acceptedMessages":[{"id":"get-sewable"},
                           {"id":"load-embedded-design","parameters":["crafting-filename","dq3-data-in-base64"]}]})"},
    {"c5-porch", R"({"name":"Porch","productId":"EM-740","clientType":"Machine"})"},
    {"c6-shed", R"({"name":"Shed","productId":"EM-740","clientType":"Machine",
       "acceptedMessages":[null,{"id":"load-embedded-design","parameters":["dq3-data-in-base64"]}]})"},
};

class EmbroideryPopups : public SignedInTest {
public:
    EmbroideryPopups() { serverBlock = kHubBlock; }

    void SetUp() override {
        SignedInTest::SetUp();
        if (IsSkipped())
            return;
        for (const auto& [id, body] : kHubClients)
            RegisterClient(QString::fromLatin1(id), body);
        shell::NavigationTable table = app::MakeNavigationTable();
        table.page(QStringLiteral("Opener"), QStringLiteral("Stitchwork.TestPages"), QStringLiteral("ProbePage"),
                   [this](shell::ServiceRegistry&) {
                       auto probe = std::make_unique<testpages::ProbeViewModel>(QStringLiteral("Opener"), log);
                       opener = probe.get();
                       return probe;
                   });
        harness = std::make_unique<QuickHarness>(std::move(table), [this](shell::ServiceRegistry& r, const QString&) {
            r.addInstance<cloud::IApi>(api);
            r.addInstance<shell::IHoopService>(
                std::make_shared<shell::HoopService>(std::make_shared<shell::RemoteConfigStatic>()));
        });
        ASSERT_TRUE(harness->Navigate(QStringLiteral("/Opener")).Success);
    }
    void TearDown() override {
        harness.reset();
        SignedInTest::TearDown();
    }

    void RegisterClient(const QString& id, const char* body) {
        ClientSet set;
        set.session = session;
        const auto reply = run(set.make(cloud::SessionHeaders::SessionToken)
                                   .SendJson("POST", server->Origin(cloudtest::Service::Hub) + "/server/rest/clients/" + id,
                                             QByteArray(body)));
        ASSERT_TRUE(reply.IsSuccessStatus()) << reply.status;
    }
    size_t ListRequests() const { return Sent(cloudtest::Service::Hub, QStringLiteral("/server/rest/clients")).size(); }

    QQuickItem* Shown(const QString& name) { return harness->FindShown(name); }
    QString TextOf(const QString& name, QQuickItem* root = nullptr) {
        QQuickItem* item = harness->FindShown(name, root);
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }
    // The texts of one label in every row of a list, in order.
    QStringList RowTexts(const char* row, const char* label) {
        QStringList texts;
        for (int i = 0; QQuickItem* item = Shown(QString::fromLatin1(row) + QString::number(i)); ++i)
            texts << TextOf(QString::fromLatin1(label), item);
        return texts;
    }
    int ListCount(const char* list) {
        QQuickItem* view = Shown(QString::fromLatin1(list));
        return view ? view->property("count").toInt() : -1;
    }
    // Clicks, then waits until the popup has gone and the opener has been navigated to again.
    bool ClickBackToOpener(QQuickItem* item) {
        log.clear();
        harness->Click(item);
        return QTest::qWaitFor([&] { return log.contains(QStringLiteral("Opener OnNavigatedTo")); }, 5000) &&
               QTest::qWaitFor([&] { return !Shown(QStringLiteral("popupBackground")); }, 5000);
    }
    void Screenshots(const QString& name) { testing_support::ScreenshotsInBothThemesAndSizes(*harness, name); }
    MachinePtr HubMachine(const QString& productId) {
        auto machine = std::make_shared<cloud::MachineDescription>();
        machine->productId = productId;
        machine->setName(QStringLiteral("Bench"));
        return machine;
    }

    QStringList log;
    testpages::ProbeViewModel* opener = nullptr;
    std::unique_ptr<QuickHarness> harness;
};

// Which accepted messages let a machine take a design as DQ3 data.
TEST(SendDesignFilter, AMachineTakesDq3DataByOneFittingMessage) {
    using Message = cloud::AcceptedMachineMessage;
    const Message design{"load-embedded-design", {"crafting-filename", "dq3-data-in-base64"}};
    const Message shouting{"LOAD-EMBEDDED-DESIGN", {"dq3-data-in-base64"}};
    const Message noParameters{"load-embedded-design", {}};
    const Message otherCase{"load-embedded-design", {"DQ3-Data-In-Base64"}};
    const Message otherId{"load-embedded-hoop-background", {"dq3-data-in-base64"}};
    const Message noId{QString(), {"dq3-data-in-base64"}};
    struct Case {
        const char* name;
        std::vector<Message> messages;
        std::optional<bool> receives;
    };
    const Case cases[] = {
        {"no messages", {}, false},
        {"the design message", {otherId, design}, true},
        {"its identifier in capitals", {shouting}, true},
        {"without parameters", {noParameters}, false},
        {"the parameter in another case", {otherCase}, false},
        {"the parameter under another message", {otherId}, false},
        {"two fitting messages", {design, shouting}, true},
        {"an entry without identifier first", {noId, design}, std::nullopt},
        {"an entry without identifier after a fitting one", {design, noId}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cloud::MachineDescription machine;
        machine.AcceptedMessages = c.messages;
        EXPECT_EQ(pages::SendDesignPopupPageViewModel::ClientReceivesDq3Data(machine), c.receives);
    }
}

TEST_F(EmbroideryPopups, SendDesignListsAcceptingMachinesRefreshesAndReturnsTheTappedOne) {
    ASSERT_TRUE(harness->Navigate(QStringLiteral("SendDesignPopupPage")).Success);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ListCount("machineList") == 2; }, 10000));
    harness->Settle();
    // The hub's order; the fixture machines take no DQ3 data, the malformed one is skipped.
    EXPECT_EQ(RowTexts("machineRow", "machineName"), (QStringList{"Loft", "Garage"}));
    EXPECT_EQ(TextOf("popupTitle"), "Send Design");
    EXPECT_EQ(TextOf("tapDeviceText"), "Tap on any of the selected devices to send");
    EXPECT_EQ(TextOf("detectedDevices"), "Detected Devices");
    EXPECT_EQ(ListRequests(), 1u);
    Screenshots(QStringLiteral("send-design"));

    // A server error empties the list; the bar fetches again each time.
    cloudtest::FaultScript failure;
    failure.service = cloudtest::Service::Hub;
    failure.path = QStringLiteral("/server/rest/clients");
    failure.status = 500;
    failure.body = "down";
    server->Script(failure);
    harness->Click(Shown(QStringLiteral("refreshBar")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ListCount("machineList") == 0 && ListRequests() == 2; }, 10000));
    harness->Settle();
    EXPECT_NE(Shown(QStringLiteral("refreshBar")), nullptr);
    Screenshots(QStringLiteral("send-design-empty"));
    harness->Click(Shown(QStringLiteral("refreshBar")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ListCount("machineList") == 2 && ListRequests() == 3; }, 10000));
    harness->Settle();

    ASSERT_TRUE(ClickBackToOpener(Shown(QStringLiteral("machineRow1"))));
    ASSERT_EQ(opener->lastParameters.Count(), 1);
    const auto machine = opener->lastParameters.GetValue<MachinePtr>(QStringLiteral("Machine"));
    ASSERT_TRUE(machine);
    EXPECT_EQ(machine->name(), "Garage");
    EXPECT_EQ(machine->clientId, "c4-garage");

    // The close cross hands nothing back.
    ASSERT_TRUE(harness->Navigate(QStringLiteral("SendDesignPopupPage")).Success);
    ASSERT_TRUE(ClickBackToOpener(Shown(QStringLiteral("popupClose"))));
    EXPECT_EQ(opener->lastParameters.Count(), 0);
}

TEST_F(EmbroideryPopups, SelectHoopListsTheMachinesHoopsInOrderAndReturnsTheTappedOne) {
    struct Case {
        const char* productId;
        QStringList sizes;
        int tap;
    };
    const Case cases[] = {
        {"EM-520", {"240x150", "170x100", "150x150", "130x180", "100x100", "60x60", "50x50"}, 1},
        {"BR-200", {"50x50", "80x80", "100x100", "120x120", "150x150", "150x150T", "200x200"}, 5},
        {"XX-000", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.productId);
        const shell::NavigationParameters parameters{
            {QStringLiteral("MachineDescription"), QVariant::fromValue(HubMachine(QString::fromLatin1(c.productId)))}};
        ASSERT_TRUE(harness->Navigate(QStringLiteral("SelectHoopPopupPage"), parameters).Success);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ListCount("hoopList") == c.sizes.size(); }, 5000));
        harness->Settle();
        EXPECT_EQ(TextOf("popupTitle"), "Select Hoop");
        EXPECT_EQ(RowTexts("hoopRow", "hoopSize"), c.sizes);
        if (QQuickItem* card = Shown(QStringLiteral("hoopCard"))) {
            // The rows follow a theme switch.
            const QColor light = card->property("color").value<QColor>();
            harness->SetTheme(shell::AppTheme::Dark);
            EXPECT_NE(card->property("color").value<QColor>(), light);
            harness->SetTheme(shell::AppTheme::Light);
        }
        Screenshots(QStringLiteral("select-hoop-%1").arg(QLatin1String(c.productId)));
        if (c.tap < 0) {
            ASSERT_TRUE(ClickBackToOpener(Shown(QStringLiteral("popupClose"))));
            EXPECT_EQ(opener->lastParameters.Count(), 0);
            continue;
        }
        const QString name = TextOf(QStringLiteral("hoopName"), Shown(QStringLiteral("hoopRow%1").arg(c.tap)));
        ASSERT_TRUE(ClickBackToOpener(Shown(QStringLiteral("hoopRow%1").arg(c.tap))));
        ASSERT_EQ(opener->lastParameters.Count(), 1);
        const auto hoop = opener->lastParameters.GetValue<shell::Hoop>(QStringLiteral("SelectedHoop"));
        EXPECT_EQ(hoop.Name, name);
        EXPECT_EQ(hoop.Size(), c.sizes[c.tap]);
    }
}

TEST_F(EmbroideryPopups, HoopsStayUnsetWithoutAMachineOrWithAnUnreadableCatalogue) {
    QTemporaryDir folder;
    QFile machines(folder.filePath(QStringLiteral("Stitchwork.Resources.RemoteConfigFallback.machines.JSON")));
    ASSERT_TRUE(machines.open(QIODevice::WriteOnly));
    machines.write("[{");
    machines.close();
    const auto embedded = std::make_shared<shell::HoopService>(std::make_shared<shell::RemoteConfigStatic>());
    const auto unreadable = std::make_shared<shell::HoopService>(std::make_shared<shell::RemoteConfigStatic>(folder.path()));
    struct Case {
        const char* name;
        std::shared_ptr<shell::IHoopService> hoops;
        shell::NavigationParameters parameters;
        std::optional<size_t> listed; // none: left unset
    };
    const Case cases[] = {
        {"no machine", embedded, {}, std::nullopt},
        {"a text instead of a machine", embedded, {{"MachineDescription", "EM-740"}}, std::nullopt},
        {"an unreadable catalogue", unreadable, {{"MachineDescription", QVariant::fromValue(HubMachine("EM-740"))}},
         std::nullopt},
        {"an unknown machine", embedded, {{"MachineDescription", QVariant::fromValue(HubMachine("XX-000"))}}, 0},
        {"a known machine", embedded, {{"MachineDescription", QVariant::fromValue(HubMachine("BR-400"))}}, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pages::SelectHoopPopupPageViewModel vm(harness->Registry().resolve<shell::IAnalytics>(),
                                               harness->Registry().resolve<shell::INavigationService>(), c.hoops);
        EXPECT_EQ(testing_support::Wait(vm.InitializeAsync(c.parameters)), c.listed.has_value());
        ASSERT_EQ(vm.Hoops().has_value(), c.listed.has_value());
        if (c.listed) {
            EXPECT_EQ(vm.Hoops()->size(), *c.listed);
        }
    }
}

TEST_F(EmbroideryPopups, SaveDesignHandsBackTheNameAsTyped) {
    ASSERT_TRUE(harness->Navigate(QStringLiteral("SaveDesignPopupPage")).Success);
    harness->Settle();
    QQuickItem* save = Shown(QStringLiteral("saveButton"));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(TextOf("popupTitle"), "Save to Cloud");
    EXPECT_EQ(Shown(QStringLiteral("SaveFileAs"))->property("placeholderText"), "File Name");
    EXPECT_FALSE(save->isEnabled());
    Screenshots(QStringLiteral("save-design-empty"));

    harness->Click(Shown(QStringLiteral("SaveFileAs")));
    harness->Type(QStringLiteral(" "));
    EXPECT_TRUE(save->isEnabled()) << "blanks are a name";
    harness->Click(Shown(QStringLiteral("clearEntry")));
    harness->Settle();
    EXPECT_FALSE(save->isEnabled()) << "cleared";
    harness->Click(Shown(QStringLiteral("SaveFileAs")));
    harness->Type(QStringLiteral("  Rose wreath "));
    harness->Settle();
    Screenshots(QStringLiteral("save-design-typed"));
    ASSERT_TRUE(ClickBackToOpener(save));
    ASSERT_EQ(opener->lastParameters.Count(), 1);
    EXPECT_EQ(opener->lastParameters.GetValue<QString>(QStringLiteral("name")), "  Rose wreath ");

    ASSERT_TRUE(harness->Navigate(QStringLiteral("SaveDesignPopupPage")).Success);
    harness->Click(Shown(QStringLiteral("SaveFileAs")));
    harness->Type(QStringLiteral("kept"));
    ASSERT_TRUE(ClickBackToOpener(Shown(QStringLiteral("popupClose"))));
    EXPECT_EQ(opener->lastParameters.Count(), 0);
}

// The name box has the keys when the popup shows: the name is typed and
// saved with no click into the box.
TEST_F(EmbroideryPopups, SaveDesignTakesTheNameWithoutAClick) {
    ASSERT_TRUE(harness->Navigate(QStringLiteral("SaveDesignPopupPage")).Success);
    harness->Settle();
    EXPECT_TRUE(Shown(QStringLiteral("SaveFileAs"))->hasActiveFocus());
    harness->Type(QStringLiteral("Tulips"));
    harness->Settle();
    ASSERT_TRUE(ClickBackToOpener(Shown(QStringLiteral("saveButton"))));
    EXPECT_EQ(opener->lastParameters.GetValue<QString>(QStringLiteral("name")), "Tulips");
}

TEST_F(EmbroideryPopups, SuccessShowsTheMachinesNameElseTheNameParameter) {
    auto unnamed = std::make_shared<cloud::MachineDescription>();
    auto emptyName = HubMachine(QStringLiteral("EM-740"));
    emptyName->setName(QString(""));
    struct Case {
        const char* name;
        shell::NavigationParameters parameters;
        QString shown;
    };
    const Case cases[] = {
        {"machine and name",
         {{"Title", "Design sent"}, {"Message", "Your design is on its way to"},
          {"Machine", QVariant::fromValue(HubMachine("EM-740"))}, {"Name", "Ignored"}},
         "Bench"},
        {"machine without a name", {{"Machine", QVariant::fromValue(unnamed)}, {"Name", "Sewing room"}}, "Sewing room"},
        {"machine with an empty name", {{"Machine", QVariant::fromValue(emptyName)}, {"Name", "Sewing room"}}, ""},
        {"nothing", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(harness->Navigate(QStringLiteral("SuccessPopupPage"), c.parameters).Success);
        harness->Settle();
        EXPECT_EQ(TextOf("successName"), c.shown);
        EXPECT_EQ(TextOf("successTitle"), c.parameters.GetValue<QString>("Title"));
        EXPECT_EQ(TextOf("successMessage"), c.parameters.GetValue<QString>("Message"));
        if (&c == &cases[0]) {
            Screenshots(QStringLiteral("success"));
            // The tick fills its 32 badge: within the ring, most of a 32 px glyph's strokes.
            QQuickItem* badge = Shown(QStringLiteral("successBadge"));
            const QImage shot = harness->Screenshot(QStringLiteral("success-badge"));
            const QRect inner = badge->mapRectToScene(badge->boundingRect()).toRect().adjusted(5, 5, -5, -5);
            const QColor success = shell::AppColors::GetColor(QStringLiteral("SuccessColor"));
            int tick = 0;
            for (int y = inner.top(); y <= inner.bottom(); ++y)
                for (int x = inner.left(); x <= inner.right(); ++x) {
                    const QColor p = shot.pixelColor(x, y);
                    tick += std::abs(p.red() - success.red()) + std::abs(p.green() - success.green()) +
                                    std::abs(p.blue() - success.blue()) < 120 ? 1 : 0;
                }
            EXPECT_GT(tick, 150);
        }
        ASSERT_TRUE(ClickBackToOpener(Shown(QStringLiteral("successBadge"))));
        EXPECT_EQ(opener->lastParameters.Count(), 0);
    }
}

TEST_F(EmbroideryPopups, PopupsWithoutAViewModelShowWithoutWarnings) {
    for (const char* name : {"SendDesignPopupPage", "SelectHoopPopupPage", "SaveDesignPopupPage", "SuccessPopupPage"}) {
        SCOPED_TRACE(name);
        QQmlComponent component(&harness->Engine());
        component.setData(QByteArray("import Stitchwork.Pages\n") + name + " {}", {});
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        std::unique_ptr<QObject> made(
            component.createWithInitialProperties({{QStringLiteral("vm"), QVariant::fromValue<QObject*>(nullptr)}}));
        auto* view = qobject_cast<QQuickItem*>(made.get());
        ASSERT_NE(view, nullptr) << component.errorString().toStdString();
        view->setParentItem(harness->Window().contentItem());
        view->setSize(harness->Window().contentItem()->size());
        harness->Settle();
        for (const char* control : {"refreshBar", "saveButton"}) {
            if (QQuickItem* item = harness->Find(QString::fromLatin1(control), view))
                harness->Click(item);
        }
        view->setParentItem(nullptr);
        made.reset();
        harness->Settle();
    }
    EXPECT_TRUE(harness->QmlWarnings().isEmpty()) << harness->QmlWarnings().join('\n').toStdString();
}

} // namespace
