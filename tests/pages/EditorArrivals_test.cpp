// The editor's arrivals and departures over the real window listeners, the
// real clipboard and the real message channel of the local cloud: what each
// arrival makes, each departure unmakes, the help information shown once per
// installation, and the measurement units.
#include "PageNames.h"
#include "../cloud/AccountTestSupport.h"
#include "../cloud/ChannelTestSupport.h"
#include "EditorStandIn.h"
#include "QuickHarness.h"

#include "cloud/messages/LarkspurMessageReceiver.h"
#include "cutter/machines/CraftingMachinesService.h"
#include "cutter/usb/PavonisUsbFactoryNull.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "shell/IWindowCharListenerService.h"
#include "shell/IWindowPointerListenerService.h"
#include "shell/dialogs/HelpInfoPopupViewModel.h"
#include "shell/dialogs/IDialogService.h"
#include "shell/events/EventAggregator.h"
#include "shell/menu/RightClickEvent.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "TestPagesPlugin.h"

namespace {

using testing_support::QuickHarness;
using testpages::EditorStandIn;
using M = shell::AppMenuItem;

const QString probes = QStringLiteral("Stitchwork.TestPages");

class EditorArrivals : public AccountTest {
public:
    void SetUp() override {
        AccountTest::SetUp();
        if (IsSkipped())
            return;
        receiver = std::make_shared<cloud::LarkspurMessageReceiver>(
            store, api, std::make_shared<cloud::ApiConfig>(preferences), ShortChannelClock());
        harness = std::make_unique<QuickHarness>(Table(), [](shell::ServiceRegistry& r, const QString&) {
            r.addSingleton<shell::EventAggregator>(
                [](shell::ServiceRegistry&) { return std::make_shared<shell::EventAggregator>(); });
            r.addSingleton<cutter::ICraftingMachinesService, cutter::CraftingMachinesService>(
                [](shell::ServiceRegistry& registry) {
                    return std::make_shared<cutter::CraftingMachinesService>(
                        registry.resolve<core::IPreferences>(), std::make_shared<cutter::PavonisUsbFactoryNull>());
                });
        });
        ASSERT_TRUE(harness->Navigate("/NavigationPage/" + kEditor).Success);
        page = qobject_cast<EditorStandIn*>(harness->Navigation().TopViewModel());
        ASSERT_NE(page, nullptr);
        events()->GetEvent<shell::RightClickEvent>().Subscribe(
            [this](const M& member) { published.push_back(member); }, &alive);
        vm = Make();
    }
    void TearDown() override {
        // Pages unhook before the channel goes.
        vm.reset();
        harness.reset();
        receiver.reset();
        AccountTest::TearDown();
    }

    shell::NavigationTable Table() {
        shell::NavigationTable table;
        table.page(kEditor, probes, "EditorStandInPage", [](shell::ServiceRegistry& r) {
            return std::make_unique<EditorStandIn>(r.resolve<shell::IMenuService>(),
                                                   r.tryResolve<cutter::ICraftingMachinesService>());
        });
        table.dialog("HelpInfoPopup", QStringLiteral("Stitchwork.Pages"), "HelpInfoPopup", [this](shell::ServiceRegistry& r) {
            ++helpInfoShown;
            return std::make_unique<shell::HelpInfoPopupViewModel>(r.resolve<shell::INavigationService>());
        });
        table.navigationContainer();
        return table;
    }
    std::unique_ptr<editor::CraftingMachineCanvasPageViewModel> Make() {
        editor::EditorServices services;
        services.preferences = preferences;
        services.events = events();
        services.pointer = harness->Registry().resolve<shell::IWindowPointerListenerService>();
        services.keys = harness->Registry().resolve<shell::IWindowCharListenerService>();
        services.dialogService = harness->Registry().resolve<shell::IDialogService>();
        services.larkspur = receiver;
        return std::make_unique<editor::CraftingMachineCanvasPageViewModel>(std::move(services));
    }
    std::shared_ptr<shell::EventAggregator> events() { return harness->Registry().resolve<shell::EventAggregator>(); }
    QWindow* window() { return &harness->Window(); }

    // How many times one key press reaches the editor page.
    int KeyForwards() {
        page->pageCalls.clear();
        QTest::keyClick(window(), Qt::Key_C, Qt::ControlModifier);
        harness->Settle();
        return static_cast<int>(page->pageCalls.size());
    }
    // How many context menus one right click opens.
    int MenusPerRightClick() {
        published.clear();
        QQuickItem* canvas = harness->Find("canvas");
        QTest::mouseClick(window(), Qt::RightButton, Qt::NoModifier, canvas->mapToScene({200, 150}).toPoint());
        harness->Settle();
        const auto opened = std::count(published.begin(), published.end(), M::ContextMenuOpen);
        for (int i = 0; i < opened; ++i)
            QTest::keyClick(window(), Qt::Key_Escape);
        harness->Settle();
        return static_cast<int>(opened);
    }
    // How many zoom steps a Ctrl + wheel step up and one down make.
    int ZoomSteps() {
        int steps = 0;
        const auto connection = QObject::connect(vm->ViewPanel(), &editor::CraftingViewPanel::ZoomByPercentageChanged,
                                                 [&] { ++steps; });
        const QPointF at = harness->Find("canvas")->mapToScene({200, 150});
        QTest::keyPress(window(), Qt::Key_Control);
        for (int delta : {120, -120}) {
            QWheelEvent event(at, window()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::ControlModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(window(), &event);
        }
        QTest::keyRelease(window(), Qt::Key_Control);
        harness->Settle();
        QObject::disconnect(connection);
        return steps;
    }
    // Whether a change of the system clipboard reaches the editor.
    bool HearsTheClipboard() {
        static int heard = 0;
        heard = 0;
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            if (text.startsWith(QLatin1String("Last clipboard change")))
                ++heard;
        });
        QGuiApplication::clipboard()->setText(QStringLiteral("changed %1").arg(++clipboardChanges));
        QCoreApplication::processEvents();
        qInstallMessageHandler(previous);
        return heard > 0;
    }

    std::shared_ptr<cloud::LarkspurMessageReceiver> receiver;
    std::unique_ptr<QuickHarness> harness;
    EditorStandIn* page = nullptr;
    std::unique_ptr<editor::CraftingMachineCanvasPageViewModel> vm;
    std::vector<M> published;
    QObject alive;
    int helpInfoShown = 0;
    int clipboardChanges = 0;
};

TEST_F(EditorArrivals, EachArrivalMakesWhatEachDepartureUnmakes) {
    EXPECT_EQ(KeyForwards(), 0);
    EXPECT_EQ(MenusPerRightClick(), 0);
    EXPECT_EQ(ZoomSteps(), 0);
    EXPECT_FALSE(HearsTheClipboard());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        vm->OnNavigatedTo({});
        EXPECT_EQ(KeyForwards(), 1) << "one listener, however often arrived";
        EXPECT_EQ(MenusPerRightClick(), 1);
        EXPECT_EQ(ZoomSteps(), 2);
        EXPECT_TRUE(HearsTheClipboard());
        EXPECT_TRUE(vm->IsPushedDesignHooked());
        vm->OnNavigatedTo({});
        EXPECT_EQ(KeyForwards(), 1) << "a second arrival adds nothing";

        vm->OnNavigatedFrom({});
        EXPECT_EQ(KeyForwards(), 0);
        EXPECT_EQ(MenusPerRightClick(), 0);
        EXPECT_EQ(ZoomSteps(), 0);
        EXPECT_FALSE(HearsTheClipboard());
        EXPECT_FALSE(vm->IsPushedDesignHooked());
    }
    // A page that says so is not hooked for pushed designs.
    vm->OnNavigatedTo({{QStringLiteral("DontHookForLarkspurMessages"), QStringList{kEditor}}});
    EXPECT_FALSE(vm->IsPushedDesignHooked());
    EXPECT_EQ(KeyForwards(), 1);
    vm->OnNavigatedFrom({});
}

TEST_F(EditorArrivals, TheHelpInformationShowsOncePerInstallationAndUnitsFollowThePreference) {
    vm->Initialize({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return helpInfoShown > 0; }, 5000));
    harness->Settle();
    EXPECT_EQ(helpInfoShown, 1);
    EXPECT_TRUE(preferences->Get(QStringLiteral("HelpInfoPopupShown"), false));
    // The card: 280 wide, title, message and OK; only OK closes it.
    QQuickItem* card = harness->Find(QStringLiteral("HelpInfoPopup"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->width(), 280);
    EXPECT_EQ(harness->Find(QStringLiteral("helpInfoTitle"))->property("text").toString(), "Crafting Help");
    harness->ClickAt({5, 5});
    harness->Settle();
    EXPECT_EQ(harness->Services().Dialogs().OpenDialogs().size(), 1);
    for (const QSize size : {QSize(1280, 800), QSize(800, 600)}) {
        harness->Resize(size);
        for (const shell::AppTheme theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
            harness->SetTheme(theme);
            harness->Screenshot(QStringLiteral("help-info-%1x%2-%3")
                                    .arg(size.width())
                                    .arg(size.height())
                                    .arg(theme == shell::AppTheme::Dark ? "dark" : "light"));
        }
    }
    harness->SetTheme(shell::AppTheme::Light);
    harness->Click(harness->Find(QStringLiteral("ok")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness->Services().Dialogs().OpenDialogs().isEmpty(); }, 5000));
    auto second = Make();
    second->Initialize({});
    QTest::qWait(200);
    EXPECT_EQ(helpInfoShown, 1) << "later editors do not show it";

    struct Row {
        std::optional<QString> units;
        shell::MeasurementUnitsEnum expected;
    };
    for (const Row& row : {Row{std::nullopt, shell::MeasurementUnitsEnum::Metric},
                           Row{QStringLiteral("mm"), shell::MeasurementUnitsEnum::Metric},
                           Row{QStringLiteral("inch"), shell::MeasurementUnitsEnum::Imperial},
                           Row{QStringLiteral("in"), shell::MeasurementUnitsEnum::Imperial}}) {
        SCOPED_TRACE(row.units.value_or("absent").toStdString());
        if (row.units)
            preferences->Set(QStringLiteral("Units"), *row.units);
        else
            preferences->Remove(QStringLiteral("Units"));
        int raised = 0;
        const auto connection = QObject::connect(
            vm.get(), &editor::CraftingMachineCanvasPageViewModel::MeasurementUnitsChanged, [&] { ++raised; });
        vm->OnNavigatedTo({});
        QObject::disconnect(connection);
        EXPECT_EQ(vm->MeasurementUnits(), row.expected);
        EXPECT_EQ(raised, 1) << "raised at every arrival";
        vm->OnNavigatedFrom({});
    }
}

} // namespace
