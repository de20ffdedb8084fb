#pragma once
// The send dialog as the application builds it (its navigation row and
// registered services) in an offscreen window, opened through the real
// navigation from a recording opener, or along the user's way from the
// editor, against a simulated cutter over loopback TCP or the USB bridge's
// test build. Alerts, the blade-error notice and the window's close warning
// are the application's own, answered by clicking their buttons.
#include "AlertAnswers.h"
#include "ProbeViewModel.h"
#include "QuickHarness.h"

#include "../editor/EditorTestSupport.h"
#include "SimulatorEngine.h"
#include "TcpFrontEnd.h"
#include "app/AppNavigationTable.h"
#include "core/IPreferences.h"
#include "cutter/KestrelCommandFactoryFactory.h"
#include "cutter/discovery/IZeroconf.h"
#include "cutter/discovery/ReachableDevices.h"
#include "cutter/machines/CraftingMachinesService.h"
#include "cutter/tcp/CutterConnectionFactory.h"
#include "cutter/usb/PavonisUsbFactoryNull.h"
#include "editor/catalogue/CraftingMaterialsService.h"
#include "editor/prepare/ObjectListModel.h"
#include "pages/project/CraftingProjectMaterialItem.h"
#include "pages/project/CraftingProjectViewModel.h"
#include "pages/sendtocutter/SendToCutterPopupPageViewModel.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "shell/II18n.h"
#include "shell/IRemoteConfig.h"
#include "shell/dialogs/HelpButtonDialogViewModel.h"
#include "shell/dialogs/PageDialogService.h"
#include "shell/events/EventAggregator.h"
#include "shell/platform/DesktopWindowServices.h"
#include "shell/platform/MenuService.h"

#include <QHostAddress>
#include <QTest>
#include <gtest/gtest.h>

namespace sendtest {

using editor::SendToCutterPopupPageViewModel;

struct Simulator {
    Simulator(int group, int n, cuttersim::MachineSettings settings = {})
        : address(QStringLiteral("127.9.%1.%2").arg(group).arg(n)), engine(std::move(settings)),
          frontEnd(engine, QHostAddress(address)) {
        EXPECT_TRUE(frontEnd.listen());
    }
    // Everything but plot data, as command texts.
    QStringList Commands() const { return engine.commandTexts(); }
    QByteArray PlotBytes() const {
        QByteArray bytes;
        for (const auto& c : engine.log())
            if (c.isPlotData) bytes += c.raw;
        return bytes;
    }
    QString address;
    cuttersim::SimulatorEngine engine;
    cuttersim::TcpFrontEnd frontEnd;
};

// A cutter with the mat fed in or not, and the page the dialog opens on for it.
struct FeedCase {
    const char* what;
    bool matLoaded;
    editor::SendToCutterPage page;
};
inline cuttersim::MachineSettings MatLoaded(bool loaded) {
    cuttersim::MachineSettings settings;
    settings.matLoaded = loaded;
    return settings;
}

// A simulator on one test file's own block 127.9.<Group>.n.
template <int Group>
struct BlockSimulator : Simulator {
    explicit BlockSimulator(int n, cuttersim::MachineSettings settings = {})
        : Simulator(Group, n, std::move(settings)) {}
};

struct DialogOptions {
    QSize size{1280, 800};
    // A stand-in layout (module, type) instead of the application's own.
    std::optional<std::pair<QString, QString>> standIn;
    bool withHelpPage = true;
    // The dialog's own waits (a pull a second) instead of short ones.
    bool realTimings = false;
    // With short waits: the pull, the wait after a finished pass, and the cutter's silence that counts as done.
    std::chrono::milliseconds pull{40};
    std::chrono::milliseconds afterFinishedPass{60};
    std::chrono::milliseconds responding{2000};
    // The way there from the editor: its page, the prepare popup and the
    // project page (both on stand-in layouts), over this USB factory if any.
    bool fromEditor = false;
    std::shared_ptr<cutter::IPavonisUsbFactory> usb;
    // With fromEditor: the add-a-cutter wizard too, searching through this resolver.
    std::shared_ptr<cutter::IZeroconf> wizardZeroconf;
};

// Options for the dialog on the test pages' stand-in layout.
inline DialogOptions StandInLayout() {
    DialogOptions options;
    options.standIn = std::pair{QStringLiteral("Stitchwork.TestPages"), QStringLiteral("TestSendToCutterPopup")};
    return options;
}

// The window with a recording opener under the dialog.
struct Dialog {
    using VM = SendToCutterPopupPageViewModel;

    explicit Dialog(DialogOptions options = DialogOptions()) {
        harness = std::make_unique<testing_support::QuickHarness>(
            MakeTable(options),
            [options](shell::ServiceRegistry& r, const QString&) {
                r.addSingleton<editor::ICraftingMaterialsService, editor::CraftingMaterialsService>(
                    [](shell::ServiceRegistry& registry) {
                        return std::make_shared<editor::CraftingMaterialsService>(
                            registry.resolve<shell::IRemoteConfig>(), registry.resolve<shell::II18n>());
                    });
                r.addSingleton<cutter::IKestrelCommandFactoryFactory, cutter::KestrelCommandFactoryFactory>(
                    [](shell::ServiceRegistry&) { return std::make_shared<cutter::KestrelCommandFactoryFactory>(); });
                r.addSingleton<shell::EventAggregator>(
                    [](shell::ServiceRegistry&) { return std::make_shared<shell::EventAggregator>(); });
                if (options.fromEditor) RegisterTheWayThere(r, options.usb);
                if (options.wizardZeroconf) r.addInstance<cutter::IZeroconf>(options.wizardZeroconf);
                if (options.realTimings) return;
                r.addSingleton<editor::SendToCutterTimings>([options](shell::ServiceRegistry&) {
                    auto t = std::make_shared<editor::SendToCutterTimings>();
                    t->Pull = options.pull;
                    t->AfterFinishedPass = options.afterFinishedPass;
                    t->Responding = options.responding;
                    t->ButtonDisable = std::chrono::milliseconds(300);
                    t->CloseWaitStep = std::chrono::milliseconds(20);
                    t->SendingStall = std::chrono::milliseconds(600);
                    return t;
                });
            },
            options.size);
        EXPECT_TRUE(harness->Navigate(QStringLiteral("/Opener")).Success);
        log.clear();
    }

    shell::NavigationTable MakeTable(const DialogOptions& options) {
        const QString probes = QStringLiteral("Stitchwork.TestPages");
        shell::NavigationTable table;
        table.page("Opener", probes, "ProbePage", [this](shell::ServiceRegistry&) {
            auto vm = std::make_unique<testpages::ProbeViewModel>("Opener", log);
            opener = vm.get();
            return vm;
        });
        if (options.withHelpPage)
            table.popup("HelpButtonDialog", probes, "TestHelpPage", [this](shell::ServiceRegistry& r) {
                auto vm = std::make_unique<shell::HelpButtonDialogViewModel>(r.resolve<shell::INavigationService>(),
                                                                             r.resolve<core::IPreferences>());
                helpPage = vm.get();
                return vm;
            });
        const shell::NavigationTable app = app::MakeNavigationTable();
        // The application's rows, on stand-in layouts where asked or where none is built yet.
        auto row = [&](const char* name, std::optional<std::pair<QString, QString>> layout) {
            const auto* found = app.findPage(QString::fromLatin1(name));
            EXPECT_NE(found, nullptr) << name;
            if (!found) return;
            const QString module = layout ? layout->first : found->module;
            const QString type = layout ? layout->second : found->type;
            if (found->kind == shell::NavigationTable::Kind::Popup)
                table.popup(found->name, module, type, found->makeViewModel);
            else
                table.page(found->name, module, type, found->makeViewModel);
        };
        row("SendToCutterPopupPage", options.standIn);
        if (options.fromEditor) {
            row("CraftingMachineCanvasPage", std::nullopt);
            for (const char* popup : {"PrepareProjectPopup", "PrepareProjectMatPopUp", "PrepareProjectMaterialOption",
                                      "PrepareProjectMaterialSizePopUp"})
                row(popup, std::nullopt);
            row("CraftingProject", std::nullopt);
            if (options.wizardZeroconf) row("NewConnection", std::nullopt);
        }
        // The application's notice and close warning, the notices counted.
        if (const auto* notice = app.findDialog(QStringLiteral("BladeErrorModal")))
            table.dialog(notice->name, notice->module, notice->type,
                         [this, make = notice->makeViewModel](shell::ServiceRegistry& r) {
                             ++bladeErrorNotices;
                             return make(r);
                         });
        if (const auto* warning = app.findDialog(QStringLiteral("CraftProjectCloseModal")))
            table.dialog(warning->name, warning->module, warning->type, warning->makeViewModel);
        table.navigationContainer();
        return table;
    }
    // What the editor and the project page need on the way to the dialog.
    static void RegisterTheWayThere(shell::ServiceRegistry& r, std::shared_ptr<cutter::IPavonisUsbFactory> usb) {
        if (usb) r.addInstance<cutter::IPavonisUsbFactory>(usb);
        r.addSingleton<cutter::ICraftingMachinesService, cutter::CraftingMachinesService>(
            [usb](shell::ServiceRegistry& registry) {
                return std::make_shared<cutter::CraftingMachinesService>(
                    registry.resolve<core::IPreferences>(),
                    usb ? usb : std::make_shared<cutter::PavonisUsbFactoryNull>());
            });
        r.addSingleton<cutter::ReachableDevices>(
            [](shell::ServiceRegistry&) { return std::make_shared<cutter::ReachableDevices>(nullptr); });
    }

    static editor::SendToCutterSettings Settings() {
        editor::SendToCutterSettings s;
        s.MaterialColor = QColor(255, 255, 255);
        s.BladeKey = QStringLiteral("cut60");
        s.CutForce = 300, s.CutSpeed = 200, s.MinForce = 100, s.MaxForce = 900, s.MinSpeed = 50, s.MaxSpeed = 400;
        s.AllowCut = s.AllowDeboss = s.AllowEngrave = QStringLiteral("yes");
        s.MachineName = QStringLiteral("Workshop");
        s.MatName = QStringLiteral("12\" x 12\" Mat");
        s.MaterialName = QStringLiteral("Cardstock");
        s.MaterialSize = QStringLiteral("12\" x 12\"");
        return s;
    }
    std::shared_ptr<core::IPreferences> Preferences() { return harness->Registry().resolve<core::IPreferences>(); }

    // The choice the dialog reads when it is made.
    void StartCuttingAfterSending(bool value) {
        Preferences()->Set(QString::fromLatin1(VM::IsStartCuttingAfterSendingKey), value);
    }
    bool StoredStartAfterSending() {
        return Preferences()->Get(QString::fromLatin1(VM::IsStartCuttingAfterSendingKey), false);
    }

    // Opens the dialog on a fresh connection to the simulator and waits for its first page.
    void Open(const Simulator& sim, const std::string& elements,
              std::optional<editor::SendToCutterSettings> settings = Settings()) {
        OpenOn(QCoro::waitFor(cutter::CutterConnectionFactory::MakeTCPIPConnection(sim.address)), elements,
               std::move(settings));
    }
    // Opens the dialog on that connection and waits for its first page.
    void OpenOn(std::shared_ptr<cutter::ICutterConnection> link, const std::string& elements,
                std::optional<editor::SendToCutterSettings> settings = Settings()) {
        shell::NavigationParameters p;
        p.Add(QString::fromLatin1(VM::CraftingDocumentKey), QVariant::fromValue(OpenKyx(elements)));
        if (settings) p.Add(QString::fromLatin1(VM::SendToCutterSettingsKey), QVariant::fromValue(*settings));
        connection = std::move(link);
        p.Add(QString::fromLatin1(VM::CutterConnectionKey), QVariant::fromValue(connection));
        p.Add(QString::fromLatin1(VM::PrintAndCutMarkerRectFKey), QRectF(10, 20, 100, 200));
        OpenWith(p);
        EXPECT_TRUE(WaitFor([&] { return Result() || (vm && vm->VisiblePage() != editor::SendToCutterPage::None); }));
    }
    void OpenWith(const shell::NavigationParameters& p) {
        ASSERT_TRUE(harness->Navigate(QStringLiteral("SendToCutterPopupPage"), p).Success);
        Follow();
    }
    // The dialog on top, with its status lines kept beyond its life.
    void Follow() {
        vm = qobject_cast<VM*>(harness->Navigation().TopViewModel());
        ASSERT_TRUE(vm);
        QAbstractItemModel* model = vm->CutterStatusItemSource();
        QObject::connect(model, &QAbstractItemModel::rowsInserted, model, [this, model](const QModelIndex&, int first) {
            lines << model->data(model->index(first, 0), Qt::UserRole + 1).toString();
        });
        QObject::connect(model, &QAbstractItemModel::modelReset, model, [this] { lines.clear(); });
    }

    // The user's way to the dialog: the editor on the design with the saved
    // machines (the preference's JSON text), Start from its Output menu, the
    // prepare popup's mat and first material, the project page's white
    // material and its Send.
    void OpenFromEditor(const QString& savedMachines, const std::string& elements, int ms = 20000) {
        StartFromEditor(savedMachines, elements, ms);
        ContinueToDialog(ms);
    }
    // From the prepare popup on to the send dialog, as OpenFromEditor goes.
    void ContinueToDialog(int ms = 20000) {
        // Taps within a second of the last one are taken for double taps.
        Click("nextButton");
        Click("material_0");
        QTest::qWait(1100);
        Click("nextButton");
        ASSERT_TRUE(WaitFor([&] { return TopName() == QStringLiteral("CraftingProject"); }, ms)) << TopName().toStdString();
        project = qobject_cast<editor::CraftingProjectViewModel*>(harness->Navigation().TopViewModel());
        ASSERT_TRUE(project);
        for (int i = 0; i < project->Materials()->rowCount(); ++i) {
            harness->Settle();
            QQuickItem* cell = Find(("materialCell_" + std::to_string(i)).c_str());
            const auto* material = project->Materials()->itemAt<editor::CraftingProjectMaterialItem>(std::size_t(i));
            if (cell && IsWhite(material->MaterialColor())) harness->Click(cell);
        }
        ASSERT_TRUE(WaitFor([&] { return IsWhite(project->SelectedMaterialColor()); }));
        QTest::qWait(1100);
        Click("nextButton");
        ASSERT_TRUE(WaitFor([&] { return TopName() == QStringLiteral("SendToCutterPopupPage"); }, ms)) << TopName().toStdString();
        Follow();
        connection = vm->CutterConnection();
        EXPECT_TRUE(WaitFor([&] { return vm->VisiblePage() != editor::SendToCutterPage::None; }, ms));
    }
    // The editor on the design with the saved machines (the preference's JSON
    // text) and Start from its Output menu, up to the prepare popup.
    void StartFromEditor(const QString& savedMachines, const std::string& elements, int ms = 20000) {
        OpenEditor(savedMachines, elements);
        ASSERT_TRUE(editorPage->Machines()->SelectedCraftingMachine()) << "the saved machine is the editor's choice";
        StartInEditor(ms);
    }
    void OpenEditor(const QString& savedMachines, const std::string& elements) {
        Preferences()->Set(QStringLiteral("CraftingMachines"), savedMachines);
        shell::NavigationParameters p;
        p.Add(QStringLiteral("CraftingDocument"), QVariant::fromValue(OpenKyx(elements)));
        ASSERT_TRUE(harness->Navigate(QStringLiteral("CraftingMachineCanvasPage"), p).Success);
        editorPage = qobject_cast<editor::CraftingMachineCanvasPageViewModel*>(harness->Navigation().TopViewModel());
        ASSERT_TRUE(editorPage);
        harness->Settle();
    }
    // Start from the editor's Output menu, up to the prepare popup.
    void StartInEditor(int ms = 20000) {
        QTest::qWait(1100); // the page takes menu picks only a moment after its start
        Click("OutputMenu");
        harness->Settle();
        QObject* output = harness->Services().Desktop().Menus().Flyout(shell::MenuService::Menu::Output);
        ASSERT_TRUE(output);
        auto* start = qobject_cast<QQuickItem*>(output->findChild<QObject*>(QStringLiteral("menuItem_Start")));
        ASSERT_TRUE(start && start->isEnabled());
        harness->Click(start);
        ASSERT_TRUE(WaitFor([&] { return TopName() == QStringLiteral("PrepareProjectPopup"); }, ms))
            << TopName().toStdString() << " " << alerts.join('\n').toStdString();
        harness->Settle();
    }
    QString TopName() const { return harness->Navigation().TopName(); }
    // The project page is back on top, on another material than the one sent.
    bool ProjectMovedOn() const {
        return TopName() == QStringLiteral("CraftingProject") && project &&
               !IsWhite(project->SelectedMaterialColor());
    }
    static bool IsWhite(const QColor& colour) { return colour.rgb() == qRgb(255, 255, 255); }
    // A saved machine as the machines list stores it.
    static QString SavedMachine(cutter::CraftingMachineConnectionType type, const QString& address = {},
                                const QString& mac = QStringLiteral("a4:c1:38:0f:22:9e"),
                                cutter::CraftingMachineSize size = cutter::CraftingMachineSize::_12inch) {
        return QStringLiteral(R"([{"machineName":"Workshop","connectionType":%1,"lastKnownIPAddress":"%2",)"
                              R"("macAddress":"%3","machineSize":%4,"isDefault":true}])")
            .arg(int(type))
            .arg(address, mac)
            .arg(int(size));
    }

    // What the dialog closed with; none while it is open.
    std::optional<bool> Result() const {
        if (!log.contains(QStringLiteral("Opener OnNavigatedTo"))) return std::nullopt;
        return opener->lastParameters.GetValue<bool>(QString::fromLatin1(VM::SendToCutterDialogResultKey));
    }

    // The dialog has gone back to its opener (with or without a result).
    bool Closed() const { return log.contains(QStringLiteral("Opener OnNavigatedTo")); }

    // Answers every alert as it opens with its only (or cancel) button, keeping "title|message|button".
    void AnswerAlerts() {
        while (OpenAlerts() > 0) Answer("alertCancel", {"alertTitle", "alertMessage", "alertCancel"});
    }
    // Answers the top alert with the button ("alertAccept" is Yes), keeping the texts shown.
    void Answer(const char* button, const QStringList& shown = {"alertTitle", "alertMessage", "alertAccept", "alertCancel"}) {
        harness->Settle();
        if (screenshotAlerts)
            harness->Screenshot(QStringLiteral("%1-alert-%2").arg(screenshotPrefix).arg(alerts.size() + 1));
        else if (!alertScreenshot.isEmpty())
            harness->Screenshot(std::exchange(alertScreenshot, QString()));
        alerts << testing_support::AnswerTopAlert(*harness, shown, QString::fromLatin1(button));
    }
    int OpenAlerts() { return harness->Services().PageDialogs().OpenCount(); }
    bool WaitForAlert(int ms = 10000) { return QTest::qWaitFor([&] { return OpenAlerts() > 0; }, ms); }
    // Waits, answering alerts on the way unless the test answers them itself.
    bool WaitFor(const std::function<bool()>& condition, int ms = 10000) {
        QDeadlineTimer deadline(ms);
        for (;;) {
            if (answerAlerts) AnswerAlerts();
            if (condition()) return true;
            if (deadline.hasExpired()) return false;
            QTest::qWait(10);
        }
    }
    QQuickItem* Find(const char* objectName) const { return harness->Find(QString::fromLatin1(objectName)); }
    // After the layout has caught up with the last change of page.
    void Click(const char* objectName) {
        harness->Settle();
        QQuickItem* item = Find(objectName);
        EXPECT_TRUE(item) << objectName;
        if (item) harness->Click(item);
    }
    QString Text(const char* key) const {
        return harness->Registry().resolve<shell::II18n>()->GetString(QString::fromLatin1(key));
    }
    QString Warning(const char* key) const {
        return Text("common_dialog_title_warning") + "|" + Text(key) + "|" + Text("emb_btn_ok");
    }
    // The question Back and Cancel ask, as Answer() keeps it.
    QString Question() const {
        return Text("common_dialog_title_warning") + "|" +
               Text("crafting_machine_send_to_cutter_popup_display_process_not_complete_cancel_question") + "|" +
               Text("common_btn_yes") + "|" + Text("common_btn_no");
    }
    // No command reaches the cutter for a while.
    bool QuietFor(Simulator& sim, int ms) {
        QTest::qWait(100); // a pull already under way may still finish
        sim.engine.clearLog();
        QTest::qWait(ms);
        return sim.Commands().isEmpty();
    }
    bool NoticeShown() const {
        QQuickItem* ok = harness->Find(QStringLiteral("bladeErrorOk"));
        return ok && ok->isVisible();
    }
    // Continue on the insert-tools page, then until the pass is on the page asked for.
    void SendUntil(editor::SendToCutterPage page, int ms = 10000) {
        Click("continueButton");
        ASSERT_TRUE(WaitFor([&] { return vm && vm->VisiblePage() == page; }, ms))
            << (vm ? int(vm->VisiblePage()) : -1) << " " << alerts.join('\n').toStdString();
    }

    QStringList log;
    testpages::ProbeViewModel* opener = nullptr;
    QPointer<shell::HelpButtonDialogViewModel> helpPage;
    std::unique_ptr<testing_support::QuickHarness> harness;
    QPointer<VM> vm;
    std::shared_ptr<cutter::ICutterConnection> connection;
    QStringList alerts;
    QStringList lines;
    bool answerAlerts = true;
    bool screenshotAlerts = false;
    QString screenshotPrefix = QStringLiteral("send-dialog");
    QString alertScreenshot; // the next answered alert's, once
    int bladeErrorNotices = 0;
    QPointer<editor::CraftingMachineCanvasPageViewModel> editorPage;
    QPointer<editor::CraftingProjectViewModel> project;
};

inline std::string CutPathXml(const char* material = "#ffffff") {
    return std::string("<path crafting-type=\"cut\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0.5\" material-color=\"") +
           material + "\" d=\"M 10 10 L 60 10 L 60 40 Z\" />";
}
// Cut squares of the white material, `perRow` to a row, `side` mm wide and `pitch` mm apart.
inline std::string Squares(int count, int perRow = 10, int pitch = 15, int side = 10) {
    std::string elements;
    const std::string s = std::to_string(side);
    for (int i = 0; i < count; ++i) {
        const int x = 10 + i % perRow * pitch, y = 10 + i / perRow * pitch;
        elements += "<path crafting-type=\"cut\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0.5\" "
                    "material-color=\"#ffffff\" d=\"M " +
                    std::to_string(x) + " " + std::to_string(y) + " l " + s + " 0 l 0 " + s + " l -" + s + " 0 Z\" />";
    }
    return elements;
}
inline std::string Pen(const char* penType, const char* colour = "#ff0000") {
    return std::string("<path crafting-type=\"pen\" pen-type=\"") + penType + "\" fill=\"none\" stroke=\"" + colour +
           "\" stroke-width=\"0.5\" material-color=\"#ffffff\" d=\"M 5 5 L 25 25\" />";
}

} // namespace sendtest
