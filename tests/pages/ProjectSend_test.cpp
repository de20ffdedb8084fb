// The project page's Send against real peers: simulated cutters over
// loopback TCP (block 127.9.40), the USB bridge's test build with its
// simulated device, the real navigation and alerts in an offscreen window.
// The send dialog is the application's own row on a stand-in layout, or a
// recording popup where only what it is handed matters.
#include "AlertAnswers.h"
#include "ProjectTestSupport.h"
#include "UsbBridgeEnvironment.h"

#include "SimulatorEngine.h"
#include "TcpFrontEnd.h"
#include "core/IPreferences.h"
#include "cutter/ICutterConnection.h"
#include "cutter/KestrelCommandFactoryFactory.h"
#include "cutter/usb/platform/AppServiceActivation.h"
#include "cutter/usb/platform/PavonisUsbFactoryUwp.h"
#include "editor/catalogue/MaterialSizeItem.h"
#include "editor/prepare/CraftingProjectMatItem.h"
#include "editor/prepare/CraftingMaterialItem.h"
#include "pages/sendtocutter/SendToCutterPopupPageViewModel.h"
#include "shell/navigation/INavigationService.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include "TestPaths.h"

#include "TestPagesPlugin.h"

namespace {

using cutter::CraftingMachineConnectionType;
using editor::SendToCutterPage;
using editor::SendToCutterSettings;
using editor::SendToCutterType;
using SendVM = editor::SendToCutterPopupPageViewModel;

constexpr int kProjectGroup = 40;
QString Loopback(int n) { return QStringLiteral("127.9.%1.%2").arg(kProjectGroup).arg(n); }

struct Cutter {
    explicit Cutter(int n) : address(Loopback(n)), frontEnd(engine, QHostAddress(address)) { EXPECT_TRUE(frontEnd.listen()); }
    QString address;
    cuttersim::SimulatorEngine engine;
    cuttersim::TcpFrontEnd frontEnd;
};


// A navigation that breaks on the way to the send dialog, as a fault deep in
// the page's creation would; everything else goes to the window's own.
class BreakingNavigation final : public shell::INavigationService {
public:
    explicit BreakingNavigation(shell::INavigationService& real) : m_real(real) {}
    QCoro::Task<shell::NavigationResult> NavigateAsync(QString name, shell::NavigationParameters parameters,
                                                       std::optional<bool> modal, bool animated) override {
        if (name == QLatin1String("SendToCutterPopupPage"))
            throw std::runtime_error("the dialog's page broke");
        return m_real.NavigateAsync(std::move(name), std::move(parameters), modal, animated);
    }
    QCoro::Task<shell::NavigationResult> GoBackAsync(shell::NavigationParameters parameters) override {
        return m_real.GoBackAsync(std::move(parameters));
    }

private:
    shell::INavigationService& m_real;
};

// Lines logged while it lives.
class LogCapture {
public:
    LogCapture() { s_lines.clear(); s_previous = qInstallMessageHandler(&Handle); }
    ~LogCapture() { qInstallMessageHandler(s_previous); }
    QStringList Lines() const { return s_lines; }

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        s_lines << message;
        if (s_previous)
            s_previous(type, context, message);
    }
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

enum class SendDialog { Real, Recording, Missing };
enum class Usb { Bridge, MissingProgram, NoFactory };

class ProjectSend : public ::testing::Test {
protected:
    void Start(SendDialog dialog, Usb usb = Usb::NoFactory) {
        if (usb == Usb::Bridge)
            bridge = std::make_unique<BridgeEnvironment>(deviceLog());
        vm = nullptr;
        harness.reset();
        harness = std::make_unique<QuickHarness>(MakeTable(dialog), [this, usb](ServiceRegistry& r, const QString&) {
            r.addSingleton<editor::ICraftingMaterialsService, editor::CraftingMaterialsService>([](ServiceRegistry& s) {
                return std::make_shared<editor::CraftingMaterialsService>(s.resolve<shell::IRemoteConfig>(),
                                                                          s.resolve<shell::II18n>());
            });
            r.addSingleton<cutter::IKestrelCommandFactoryFactory, cutter::KestrelCommandFactoryFactory>(
                [](ServiceRegistry&) { return std::make_shared<cutter::KestrelCommandFactoryFactory>(); });
            r.addSingleton<editor::SendToCutterTimings>([](ServiceRegistry&) {
                auto t = std::make_shared<editor::SendToCutterTimings>();
                t->Pull = std::chrono::milliseconds(40);
                t->AfterFinishedPass = std::chrono::milliseconds(60);
                t->CloseWaitStep = std::chrono::milliseconds(20);
                return t;
            });
            r.addInstance<shell::ClickHandler>(clicks);
            if (usb != Usb::NoFactory) {
                const QString program = usb == Usb::Bridge ? testing_support::ProgramPath("pavonis-usb-appbridge-sim")
                                                           : QStringLiteral("/nonexistent/pavonis-usb-appbridge");
                r.addInstance<cutter::IPavonisUsbFactory>(std::make_shared<cutter::PavonisUsbFactoryUwp>(
                    &activation, cutter::UsbBridgeSettings{program, 10000}));
            }
        }, QSize{1100, 760});
        ASSERT_TRUE(harness->Navigate(QStringLiteral("/Opener")).Success);
    }
    shell::NavigationTable MakeTable(SendDialog dialog) {
        shell::NavigationTable table;
        const QString probes = QStringLiteral("Stitchwork.TestPages");
        table.page("Opener", probes, "ProbePage", [this](ServiceRegistry&) {
            return std::make_unique<ProbeViewModel>("Opener", log);
        });
        const shell::NavigationTable app = app::MakeNavigationTable();
        const auto* project = app.findPage(QStringLiteral("CraftingProject"));
        if (project)
            table.page(project->name, project->module, project->type, project->makeViewModel);
        const auto* send = app.findPage(QStringLiteral("SendToCutterPopupPage"));
        if (dialog == SendDialog::Real)
            table.popup("SendToCutterPopupPage", probes, "TestSendToCutterPopup", send ? send->makeViewModel : nullptr);
        else if (dialog == SendDialog::Recording)
            table.popup("SendToCutterPopupPage", probes, "ProbePopup", [this](ServiceRegistry&) {
                auto made = std::make_unique<ProbeViewModel>("Send", log);
                sendProbe = made.get();
                return made;
            });
        table.navigationContainer();
        return table;
    }
    static std::shared_ptr<cutter::CraftingMachinesItem> Machine(CraftingMachineConnectionType type,
                                                                 const QString& address = {}) {
        auto machine = std::make_shared<cutter::CraftingMachinesItem>();
        machine->SetMachineName(QStringLiteral("Workshop"));
        machine->SetConnectionType(type);
        machine->SetLastKnownIPAddress(address);
        machine->SetMachineSize(Size::_12inch);
        return machine;
    }
    static NavigationParameters PageParameters(std::shared_ptr<document::ICraftingDocument> doc,
                                               std::shared_ptr<cutter::CraftingMachinesItem> machine,
                                               const char* mat = "12-inch-by-12-inch",
                                               const char* size = "12-inch-by-12-inch", float width = 304.8f,
                                               float height = 304.8f) {
        NavigationParameters parameters;
        parameters.Add(QStringLiteral("OriginalCraftingDocument"), QVariant::fromValue(doc));
        parameters.Add(QStringLiteral("CraftingMachineKey"), QVariant::fromValue(machine));
        editor::CraftingMaterialColorSettings settings{QString::fromLatin1(size)};
        settings.CraftingMat = QString::fromLatin1(mat);
        settings.MaterialSizeWidthInMm = width;
        settings.MaterialSizeHeightInMm = height;
        parameters.Add(QStringLiteral("CraftingMaterialColorSettings"), QVariant::fromValue(settings));
        return parameters;
    }
    CraftingProjectViewModel* Open(const NavigationParameters& parameters) {
        EXPECT_TRUE(harness->Navigate(QStringLiteral("CraftingProject"), parameters).Success);
        vm = qobject_cast<CraftingProjectViewModel*>(harness->Navigation().TopViewModel());
        if (vm)
            QObject::connect(vm, &CraftingProjectViewModel::CanSendToCutterChanged, vm,
                             [this] { sendEnabled.push_back(vm->CanSendToCutter()); });
        return vm;
    }

    // Answers each open alert with its button, keeping "title|message|button".
    void AnswerAlerts() {
        while (harness->Services().PageDialogs().OpenCount() > 0) {
            if (!alertScreenshot.isEmpty()) {
                harness->Settle();
                harness->Screenshot(std::exchange(alertScreenshot, QString()));
            }
            alerts << testing_support::AnswerTopAlert(*harness, {"alertTitle", "alertMessage", "alertCancel"},
                                                      QStringLiteral("alertCancel"));
        }
    }
    bool WaitFor(const std::function<bool()>& condition, int ms = 15000) {
        QDeadlineTimer deadline(ms);
        for (;;) {
            AnswerAlerts();
            if (condition())
                return true;
            if (deadline.hasExpired())
                return false;
            QTest::qWait(10);
        }
    }
    // Send as the button runs it, to its end (the posted enable included).
    void Send() {
        bool done = false;
        auto finish = [](QCoro::Task<> task, bool* flag) -> QCoro::Task<> {
            co_await std::move(task);
            *flag = true;
        };
        QCoro::Task<> running = finish(vm->OnSendToCutter(), &done);
        EXPECT_TRUE(WaitFor([&] { return done; }));
        QCoreApplication::processEvents();
    }
    QString Text(const char* key) const {
        return harness->Registry().resolve<shell::II18n>()->GetString(QString::fromLatin1(key));
    }
    QString ConnectionAlert() const {
        return QStringLiteral("Crafting Project|Cannot establish a connection to your machine. Please check the "
                              "connection and try again later.|") +
               Text("emb_btn_ok");
    }
    SendVM* Dialog() const { return qobject_cast<SendVM*>(harness->Navigation().TopViewModel()); }
    QString deviceLog() const { return folder.filePath(QStringLiteral("usb-device.log")); }

    static std::shared_ptr<document::ICraftingDocument> OneCut() {
        return Design().Piece(CraftingPathType::cut, kWhite, {20, 20, 60, 60}).Doc();
    }

    QTemporaryDir folder;
    std::unique_ptr<BridgeEnvironment> bridge;
    cutter::AppServiceActivation activation;
    qint64 now = 1'000'000;
    std::shared_ptr<shell::ClickHandler> clicks = std::make_shared<shell::ClickHandler>([this] { return now; });
    QStringList log;
    ProbeViewModel* sendProbe = nullptr;
    std::unique_ptr<QuickHarness> harness;
    CraftingProjectViewModel* vm = nullptr;
    QStringList alerts;
    QString alertScreenshot;
    std::vector<bool> sendEnabled;
};

TEST_F(ProjectSend, RefusedByTheBoundsCheckNothingIsAttempted) {
    Cutter cutter(1);
    Start(SendDialog::Real);
    // A cut line 0.03 mm past the left edge.
    ASSERT_TRUE(Open(PageParameters(Design().Piece(CraftingPathType::cut, kWhite, {0.02f, 10, 50, 50}).Doc(),
                                    Machine(CraftingMachineConnectionType::wifi, cutter.address))));
    ASSERT_TRUE(vm->CanSendToCutter());
    vm->ToggleMoveToTop(); // the design as placed
    harness->Click(harness->Find(QStringLiteral("nextButton")));
    EXPECT_TRUE(WaitFor([&] { return !alerts.isEmpty(); }));
    QTest::qWait(100);
    EXPECT_EQ(alerts, QStringList{Text("crafting_project_warning_out_of_bounds_title") + "|" +
                                  Text("crafting_project_warning_out_of_bounds_message_objects_outside") + "|" +
                                  Text("emb_btn_ok")});
    EXPECT_EQ(cutter.frontEnd.connectionsAccepted(), 0);
    EXPECT_TRUE(cutter.engine.log().empty());
    EXPECT_TRUE(vm->CanSendToCutter());
    EXPECT_TRUE(sendEnabled.empty()) << "the button never went grey";
    EXPECT_EQ(harness->Navigation().TopName(), QStringLiteral("CraftingProject"));
}

TEST_F(ProjectSend, NoAnswerOverTcpAlertsClosesTheConnectionAndGivesSendBack) {
    struct Case {
        const char* what;
        bool listening;
    };
    const Case cases[] = {{"nothing listens at the address", false}, {"the cutter stays silent", true}};
    int n = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        alerts.clear();
        sendEnabled.clear();
        Cutter cutter(n++);
        cutter.frontEnd.faults().noReply = true;
        if (!c.listening)
            cutter.frontEnd.setRefuseConnections(true);
        Start(SendDialog::Real);
        ASSERT_TRUE(Open(PageParameters(OneCut(), Machine(CraftingMachineConnectionType::wifi, cutter.address))));
        alertScreenshot = QStringLiteral("project-send-connection-alert");
        Send();
        EXPECT_EQ(alerts, QStringList{ConnectionAlert()});
        EXPECT_EQ(sendEnabled, (std::vector{false, true}));
        EXPECT_TRUE(vm->CanSendToCutter());
        EXPECT_EQ(harness->Navigation().TopName(), QStringLiteral("CraftingProject")) << "no dialog";
        if (c.listening) {
            EXPECT_TRUE(cutter.engine.commandTexts().contains(QStringLiteral("RSVER")));
            EXPECT_TRUE(WaitFor([&] { return cutter.frontEnd.connectionsOpen() == 0; }, 3000)) << "closed as the cutter sees it";
        } else {
            EXPECT_EQ(cutter.frontEnd.connectionsAccepted(), 0);
        }
    }
}

TEST_F(ProjectSend, AnAnsweringCutterGetsTheDialogWithTheOpenConnection) {
    Cutter cutter(4);
    Start(SendDialog::Real);
    ASSERT_TRUE(Open(PageParameters(OneCut(), Machine(CraftingMachineConnectionType::wifi, cutter.address))));
    harness->Click(harness->Find(QStringLiteral("nextButton")));
    ASSERT_TRUE(WaitFor([&] { return Dialog() && Dialog()->VisiblePage() == SendToCutterPage::InsertTools; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_TRUE(vm->CanSendToCutter());
    EXPECT_EQ(sendEnabled, (std::vector{false, true}));
    // The probe and the dialog share one connection, which Send left open.
    EXPECT_EQ(cutter.engine.commandTexts().value(0), QStringLiteral("RSVER"));
    EXPECT_EQ(cutter.frontEnd.connectionsAccepted(), 1);
    EXPECT_EQ(cutter.frontEnd.connectionsOpen(), 1);
    ASSERT_TRUE(Dialog()->CutterConnection());
    EXPECT_TRUE(Dialog()->CutterConnection()->IsValidAndOpen());
    EXPECT_EQ(Dialog()->MachineName(), QStringLiteral("Workshop"));
    harness->Screenshot(QStringLiteral("project-send-dialog-opened"));
}

TEST_F(ProjectSend, UsbWithoutItsBridgeAlerts) {
    for (const Usb usb : {Usb::MissingProgram, Usb::NoFactory}) {
        SCOPED_TRACE(int(usb));
        alerts.clear();
        sendEnabled.clear();
        Start(SendDialog::Real, usb);
        ASSERT_TRUE(Open(PageParameters(OneCut(), Machine(CraftingMachineConnectionType::usb))));
        Send();
        EXPECT_EQ(alerts, QStringList{ConnectionAlert()});
        EXPECT_EQ(sendEnabled, (std::vector{false, true}));
        EXPECT_EQ(harness->Navigation().TopName(), QStringLiteral("CraftingProject"));
    }
}

TEST_F(ProjectSend, UsbThroughTheTestBridgeSendsAndCutsAPass) {
    Start(SendDialog::Real, Usb::Bridge);
    harness->Registry().resolve<core::IPreferences>()->Set(QString::fromLatin1(SendVM::IsStartCuttingAfterSendingKey), true);
    // Two materials: a finished one moves the page on to the other.
    const auto doc = Design()
                         .Piece(CraftingPathType::cut, kWhite, {20, 20, 60, 60})
                         .Piece(CraftingPathType::cut, kRed, {100, 20, 140, 60})
                         .Doc();
    ASSERT_TRUE(Open(PageParameters(doc, Machine(CraftingMachineConnectionType::usb))));
    const QColor first = vm->SelectedMaterialColor();
    harness->Click(harness->Find(QStringLiteral("nextButton")));
    ASSERT_TRUE(WaitFor([&] { return Dialog() && Dialog()->VisiblePage() == SendToCutterPage::InsertTools; }, 30000));
    EXPECT_TRUE(alerts.isEmpty());
    harness->Settle();
    harness->Click(harness->Find(QStringLiteral("continueButton")));
    ASSERT_TRUE(WaitFor([&] { return harness->Navigation().TopName() == QStringLiteral("CraftingProject"); }, 30000));
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_NE(vm->SelectedMaterialColor(), first) << "the page moved on after a completed material";

    QFile device(deviceLog());
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    const QByteArray wire = device.readAll();
    EXPECT_TRUE(wire.contains("RSVER;"));
    EXPECT_TRUE(wire.contains("BD:37,1;"));
    const qsizetype start = wire.indexOf("BD:37,1;");
    EXPECT_GT(wire.indexOf("@;", start), start + 20) << "the plot went to the device after the start mode";
}

TEST_F(ProjectSend, TheDialogIsToldAboutTheMaterialMatMachineAndMarker) {
    Cutter cutter(5);
    const auto printed = Design()
                             .Piece(CraftingPathType::print, kWhite, {30, 30, 80, 80})
                             .Piece(CraftingPathType::cut, kWhite, {20, 20, 100, 100})
                             .Doc();
    struct Case {
        const char* what;
        std::shared_ptr<document::ICraftingDocument> doc;
        const char* mat;
        const char* size;
        float width, height;
        bool flip;
        const char* units;
        int cutForce, matless;
        SendToCutterType type;
        int expectedForce;
        QString matName;   // empty: the mat's text and " Mat"
        QString sizeText;  // empty: the preset's text
        QRectF marker;
    };
    const QString noMat = QStringLiteral("*");
    const Case cases[] = {
        {"a mat", OneCut(), "12-inch-by-12-inch", "12-inch-by-12-inch", 304.8f, 304.8f, false, "mm", 30, 12,
         SendToCutterType::normal, 30, {}, {}, {9, 9, 286.8, 276.8}},
        {"a mat, flipped", OneCut(), "12-inch-by-12-inch", "12-inch-by-12-inch", 304.8f, 304.8f, true, "mm", 30, 12,
         SendToCutterType::reversed, 30, {}, {}, {9, 9, 286.8, 276.8}},
        {"a mat, print wins over the flip", printed, "12-inch-by-12-inch", "12-inch-by-12-inch", 304.8f, 304.8f, true,
         "mm", 30, 12, SendToCutterType::print, 30, {}, {}, {9, 9, 286.8, 276.8}},
        {"no mat, its own force", OneCut(), "no-cutting-mat", "custom", 300, 200, false, "mm", 30, 12,
         SendToCutterType::no_mat_normal, 12, noMat, QStringLiteral("300 mm x 200 mm"), {9, 9, 282, 172}},
        {"no mat without a force of its own", OneCut(), "no-cutting-mat", "custom", 300, 200, false, "inch", 30, 0,
         SendToCutterType::no_mat_normal, 30, noMat, QStringLiteral("11.81\u2033 x 7.87\u2033"), {9, 9, 282, 172}},
        {"no mat, flipped", OneCut(), "no-cutting-mat", "a4-portrait", 210, 297, true, "mm", 30, 12,
         SendToCutterType::no_mat_reversed, 12, noMat, {}, {9, 9, 192, 269}},
        {"no mat, print wins", printed, "no-cutting-mat", "a4-landscape", 297, 210, true, "mm", 30, 12,
         SendToCutterType::no_mat_print, 12, noMat, {}, {9, 9, 269, 192}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(SendDialog::Recording);
        harness->Registry().resolve<core::IPreferences>()->Set(QStringLiteral("Units"), QString::fromLatin1(c.units));
        ASSERT_TRUE(Open(PageParameters(c.doc, Machine(CraftingMachineConnectionType::wifi, cutter.address), c.mat,
                                        c.size, c.width, c.height)));
        editor::CraftingMaterialItem* material = vm->SelectedCraftingMaterial();
        ASSERT_TRUE(material);
        material->CutForce = c.cutForce;
        material->CutForceMatless = c.matless;
        vm->SetFlipForReverseCutting(c.flip);
        Send();
        EXPECT_TRUE(alerts.isEmpty()) << alerts.join('\n').toStdString();
        ASSERT_TRUE(sendProbe);
        const NavigationParameters& p = sendProbe->lastParameters;
        const auto s = p.GetValue<SendToCutterSettings>(QStringLiteral("SendToCutterSettings"));
        EXPECT_EQ(s.CutType, c.type);
        EXPECT_EQ(s.CutForce, c.expectedForce);
        EXPECT_EQ(s.CutForceMatless, c.matless);
        const QString matText = vm->SelectedCraftingMat()->CraftingMat().Text();
        EXPECT_EQ(s.MatName, c.matName.isEmpty() ? matText + " " + Text("crafting_project_canvas_label_mat") : matText);
        EXPECT_EQ(s.MatKey, QString::fromLatin1(c.mat));
        EXPECT_EQ(s.MaterialSize, c.sizeText.isEmpty() ? vm->SelectedMaterialSize()->Text() : c.sizeText);
        EXPECT_FLOAT_EQ(s.MaterialSizeWidthInMm, c.width);
        EXPECT_EQ(s.MaterialColor, QColor(255, 255, 255));
        EXPECT_EQ(s.MachineName, QStringLiteral("Workshop"));
        EXPECT_EQ(s.MachineSize, Size::_12inch);
        EXPECT_TRUE(s.ArrangeCutPieces);
        // The rest is the material's own.
        EXPECT_EQ(s.MaterialName, material->Text());
        EXPECT_EQ(s.BladeKey, material->BladeKey);
        EXPECT_EQ((std::vector{s.CutSpeed, s.DebossForce, s.DebossSpeed, s.EngraveForce, s.EngraveSpeed, s.DefaultSpeed,
                               s.MaxSpeed, s.MinSpeed, s.MaxForce, s.MinForce, s.DebossMaxForce,
                               s.DebossMinForce, s.DebossMinSpeed, s.DebossMaxSpeed, s.EngraveMaxForce,
                               s.EngraveMinForce}),
                  (std::vector{material->CutSpeed, material->DebossForce, material->DebossSpeed, material->EngraveForce,
                               material->EngraveSpeed, material->DefaultSpeed, material->MaxSpeed, material->MinSpeed,
                               material->MaxForce, material->MinForce, material->DebossMaxForce,
                               material->DebossMinForce, material->DebossMinSpeed, material->DebossMaxSpeed,
                               material->EngraveMaxForce, material->EngraveMinForce}));
        EXPECT_EQ((QStringList{s.AllowCut, s.AllowDeboss, s.AllowEngrave}),
                  (QStringList{material->AllowCut, material->AllowDeboss, material->AllowEngrave}));
        const QRectF marker = p.GetValue<QRectF>(QStringLiteral("PrintAndCutMarkerRectFKey"));
        EXPECT_EQ(marker.topLeft(), c.marker.topLeft());
        EXPECT_NEAR(marker.width(), c.marker.width(), 1e-4);
        EXPECT_NEAR(marker.height(), c.marker.height(), 1e-4);
        EXPECT_EQ(p.GetValue<std::shared_ptr<document::ICraftingDocument>>(QStringLiteral("CraftingDocument")),
                  vm->CurrentCraftingDocument());
        const auto connection =
            p.GetValue<std::shared_ptr<cutter::ICutterConnection>>(QStringLiteral("CutterConnectionKey"));
        ASSERT_TRUE(connection);
        EXPECT_TRUE(connection->IsValidAndOpen()) << "the dialog's now";
        connection->Close();
        sendProbe = nullptr;
    }
}

TEST_F(ProjectSend, ADialogThatCannotOpenAlertsLogsAndClosesTheConnection) {
    struct Case {
        const char* what;
        bool throws;
        const char* logged;
    };
    const Case cases[] = {{"the navigation throws", true, "the dialog's page broke"},
                          {"the navigation fails", false, "the send dialog did not open"}};
    int n = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        alerts.clear();
        sendEnabled.clear();
        Cutter cutter(n++);
        Start(SendDialog::Missing);
        if (!c.throws)
            harness->ExpectWarning(QStringLiteral("SendToCutterPopupPage"));
        const NavigationParameters parameters =
            PageParameters(OneCut(), Machine(CraftingMachineConnectionType::wifi, cutter.address));
        BreakingNavigation breaking(harness->Navigation());
        std::unique_ptr<CraftingProjectViewModel> made;
        if (c.throws) {
            // The page's own view model, built by hand over the breaking navigation.
            editor::CraftingProjectServices services;
            services.Analytics = harness->Registry().resolve<shell::IAnalytics>();
            services.I18n = harness->Registry().resolve<shell::II18n>();
            services.Preferences = harness->Registry().resolve<core::IPreferences>();
            services.Catalogue = harness->Registry().resolve<editor::ICraftingMaterialsService>();
            services.Navigation = std::shared_ptr<shell::INavigationService>(&breaking, [](shell::INavigationService*) {});
            services.PageDialogs = harness->Registry().resolve<shell::IPageDialogService>();
            services.Clicks = clicks.get();
            made = std::make_unique<CraftingProjectViewModel>(std::move(services));
            made->Initialize(parameters);
            vm = made.get();
            QObject::connect(vm, &CraftingProjectViewModel::CanSendToCutterChanged, vm,
                             [this] { sendEnabled.push_back(vm->CanSendToCutter()); });
        } else {
            ASSERT_TRUE(Open(parameters));
        }
        LogCapture logged;
        Send();
        EXPECT_EQ(alerts, QStringList{ConnectionAlert()});
        const QStringList lines = logged.Lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
            return line.contains(QLatin1String("Sending to the cutter failed")) && line.contains(QLatin1String(c.logged));
        })) << lines.join('\n').toStdString();
        EXPECT_TRUE(WaitFor([&] { return cutter.frontEnd.connectionsOpen() == 0; }, 3000));
        EXPECT_EQ(sendEnabled, (std::vector{false, true}));
        EXPECT_TRUE(vm->CanSendToCutter());
        vm = nullptr;
    }
}

} // namespace

// A cutter lost while the send dialog sends or cuts, through the project page
// and the send dialog on their own layouts, against the simulated cutter run
// as a program of its own on loopback (127.9.44.n): killed, dropping its link,
// answering garbage. The dialog says so, the material is not taken as cut,
// and a second Send finishes it.
namespace {

constexpr int kLostCutterGroup = 44;
// The dialog's no-answer bound in these tests; the application's is 10 s.
constexpr int kLostCutterNoAnswerMs = 1500;

const QString kLostCutterNoConnection = QStringLiteral(
    "Warning|Cannot communicate with the Machine. Please check the connection and try again later.|OK");
const QString kLostCutterCommunicationFailed = QStringLiteral("|Communication with the machine failed.|OK");

// tools/cutter-sim as its own process: killed, it answers nothing at all.
class CutterProgram {
public:
    explicit CutterProgram(QString address) : m_address(std::move(address)) {}
    ~CutterProgram() { Kill(); }
    bool Start(const QStringList& options = {}) {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(testing_support::ProgramPath("cutter-sim"),
                        QStringList{QStringLiteral("--address"), m_address, QStringLiteral("--quiet")} + options);
        m_output.clear();
        return QTest::qWaitFor([&] {
            m_output += m_process.readAll();
            return m_output.contains("cutter-sim on") || m_process.state() == QProcess::NotRunning;
        }, 10000) && m_process.state() == QProcess::Running;
    }
    void Kill() {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    const QString& Address() const { return m_address; }

private:
    QString m_address;
    QProcess m_process;
    QByteArray m_output;
};

class SendToCutterLostCutter : public ProjectPageTest {
protected:
    void OpenWindow() {
        harness = std::make_unique<QuickHarness>(Table(), [this](ServiceRegistry& r, const QString& folder) {
            Register(r, folder, Printer::None);
            r.addSingleton<cutter::IKestrelCommandFactoryFactory, cutter::KestrelCommandFactoryFactory>(
                [](ServiceRegistry&) { return std::make_shared<cutter::KestrelCommandFactoryFactory>(); });
            r.addSingleton<editor::SendToCutterTimings>([this](ServiceRegistry&) {
                auto t = std::make_shared<editor::SendToCutterTimings>();
                t->Pull = pull;
                t->AfterFinishedPass = std::chrono::milliseconds(60);
                t->CloseWaitStep = std::chrono::milliseconds(20);
                t->ButtonDisable = std::chrono::milliseconds(300);
                t->Responding = std::chrono::milliseconds(500);
                t->NoAnswer = std::chrono::milliseconds(kLostCutterNoAnswerMs);
                return t;
            });
        }, QSize{1100, 760});
        ASSERT_TRUE(harness->Navigate(QStringLiteral("/Opener")).Success);
    }
    // The project page's rows and the application's own send dialog.
    shell::NavigationTable Table() {
        shell::NavigationTable table = MakeTable();
        const shell::NavigationTable app = app::MakeNavigationTable();
        const auto* send = app.findPage(QStringLiteral("SendToCutterPopupPage"));
        EXPECT_NE(send, nullptr);
        if (send) table.popup(send->name, send->module, send->type, send->makeViewModel);
        return table;
    }
    // White squares, enough for a plot of some kilobytes, and a red one the page moves on to.
    void OpenProject(const QString& address) {
        Design design;
        for (int i = 0; i < 60; ++i) {
            const float x = 10 + float(i % 10) * 14, y = 10 + float(i / 10) * 14;
            design.Piece(CraftingPathType::cut, kWhite, {x, y, x + 10, y + 10});
        }
        design.Piece(CraftingPathType::cut, kRed, {200, 200, 240, 240});
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("OriginalCraftingDocument"), QVariant::fromValue(design.Doc()));
        auto machine = std::make_shared<cutter::CraftingMachinesItem>();
        machine->SetMachineName(QStringLiteral("Workshop"));
        machine->SetConnectionType(cutter::CraftingMachineConnectionType::wifi);
        machine->SetLastKnownIPAddress(address);
        machine->SetMachineSize(Size::_12inch);
        parameters.Add(QStringLiteral("CraftingMachineKey"), QVariant::fromValue(machine));
        editor::CraftingMaterialColorSettings settings{QStringLiteral("12-inch-by-12-inch")};
        settings.CraftingMat = QStringLiteral("12-inch-by-12-inch");
        settings.MaterialSizeWidthInMm = settings.MaterialSizeHeightInMm = 304.8f;
        parameters.Add(QStringLiteral("CraftingMaterialColorSettings"), QVariant::fromValue(settings));
        ASSERT_TRUE(harness->Navigate(QStringLiteral("CraftingProject"), parameters).Success);
        vm = qobject_cast<CraftingProjectViewModel*>(harness->Navigation().TopViewModel());
        ASSERT_TRUE(vm);
        ASSERT_TRUE(IsWhite());
    }
    void StartCuttingAfterSending(bool value) {
        harness->Registry().resolve<core::IPreferences>()->Set(QString::fromLatin1(SendVM::IsStartCuttingAfterSendingKey),
                                                               value);
    }
    bool IsWhite() const { return vm->SelectedMaterialColor().rgb() == qRgb(255, 255, 255); }
    std::chrono::milliseconds pull{40};
    SendVM* Dialog() const { return qobject_cast<SendVM*>(harness->Navigation().TopViewModel()); }
    bool OnProject() const { return harness->Navigation().TopName() == QStringLiteral("CraftingProject"); }
    bool Wait(const std::function<bool()>& condition, int ms = 15000) { return QTest::qWaitFor(condition, ms); }

    // Send on the project page, then Continue on the dialog's insert-tools page.
    void SendWhite() {
        Later();
        Click("nextButton");
        ASSERT_TRUE(Wait([&] { return Dialog() && Dialog()->VisiblePage() == SendToCutterPage::InsertTools; }))
            << harness->Navigation().TopName().toStdString();
        harness->Settle();
        Click("continueButton");
    }
    // The cutter's program started, the project page opened on it, and the white material sent.
    void SendWhiteTo(CutterProgram& cutter, const QStringList& options, bool startAfterSending) {
        ASSERT_TRUE(cutter.Start(options));
        OpenWindow();
        OpenProject(cutter.Address());
        StartCuttingAfterSending(startAfterSending);
        SendWhite();
    }
    // The session's failure alert, the pass offered again, and Continue finishes the material.
    void PassOfferedAgainFinishes() {
        EXPECT_EQ(NextAlert(5000).toStdString(), kLostCutterCommunicationFailed.toStdString());
        ASSERT_TRUE(Dialog());
        EXPECT_EQ(Dialog()->VisiblePage(), SendToCutterPage::InsertTools);
        EXPECT_EQ(Dialog()->Passes().at(0).PathStatus, editor::CuttingStatusEnum::next_one_to_send);
        EXPECT_TRUE(IsWhite());
        harness->Settle();
        Click("continueButton");
        EXPECT_TRUE(Wait([&] { return OnProject() && !IsWhite(); }));
        EXPECT_EQ(harness->Services().PageDialogs().OpenCount(), 0);
    }
    // The alert that opens next, answered; its "title|message|button".
    QString NextAlert(int ms = 15000) {
        if (!Wait([&] { return harness->Services().PageDialogs().OpenCount() > 0; }, ms)) return {};
        if (!alertScreenshot.isEmpty()) {
            harness->Settle();
            harness->Screenshot(std::exchange(alertScreenshot, QString()));
        }
        return testing_support::AnswerTopAlert(*harness, {"alertTitle", "alertMessage", "alertCancel"},
                                               QStringLiteral("alertCancel"));
    }
    // The cutter is back: a second Send finishes the white material and the page moves on.
    void SecondSendFinishes(CutterProgram& cutter) {
        ASSERT_TRUE(cutter.Start());
        StartCuttingAfterSending(true);
        SendWhite();
        EXPECT_TRUE(Wait([&] { return OnProject() && !IsWhite(); }))
            << harness->Navigation().TopName().toStdString();
        EXPECT_EQ(harness->Services().PageDialogs().OpenCount(), 0);
    }
};

// The cutter's program killed while the plot arrives, while it is cut, and
// while the cutter waits for Start: within the bound the no-connection alert,
// the dialog closes with the material not cut, and sending it again works.
TEST_F(SendToCutterLostCutter, KilledWhileSendingOrCuttingIsToldAndNotTakenAsCut) {
    struct Case {
        const char* what;
        QStringList options;
        bool startAfterSending;
        std::function<bool(SendVM&)> killWhen;
    };
    const Case cases[] = {
        {"while sending", {"--receive-step", "100"}, true,
         [](SendVM& d) { return d.VisiblePage() == SendToCutterPage::SendToMachine && d.SendingProgressValue() > 0; }},
        {"while cutting", {"--cut-step", "100"}, true,
         [](SendVM& d) { return d.VisiblePage() == SendToCutterPage::ProcessingCut && d.ProcessingProgressValue() > 0; }},
        {"before Start", {}, false, [](SendVM& d) { return d.VisiblePage() == SendToCutterPage::ProcessingCut; }},
    };
    int n = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CutterProgram cutter(QStringLiteral("127.9.%1.%2").arg(kLostCutterGroup).arg(n++));
        ASSERT_NO_FATAL_FAILURE(SendWhiteTo(cutter, c.options, c.startAfterSending));
        ASSERT_TRUE(Wait([&] { return Dialog() && c.killWhen(*Dialog()); }));
        if (n == 2) alertScreenshot = QStringLiteral("send-lost-cutter-alert");
        cutter.Kill();
        QElapsedTimer silence;
        silence.start();
        EXPECT_EQ(NextAlert().toStdString(), kLostCutterNoConnection.toStdString());
        EXPECT_LT(silence.elapsed(), kLostCutterNoAnswerMs + 1500);
        ASSERT_TRUE(Wait([&] { return OnProject(); }));
        EXPECT_TRUE(IsWhite()) << "the page did not move on";
        SecondSendFinishes(cutter);
    }
}

// The link drops in the middle of the plot and the rest never arrives: the
// session's failure alert, the pass offered again, and sent again it finishes.
TEST_F(SendToCutterLostCutter, LinkDroppedInThePlotOffersThePassAgain) {
    CutterProgram cutter(QStringLiteral("127.9.%1.10").arg(kLostCutterGroup));
    ASSERT_NO_FATAL_FAILURE(SendWhiteTo(cutter, {"--drop-after", "3000"}, true));
    PassOfferedAgainFinishes();
}

// The cutter's program restarted in the middle of the cut: the new one has no
// job and says so, which is not the cut finishing. The session's failure
// alert, the pass offered again, and sent again it finishes.
TEST_F(SendToCutterLostCutter, CutterRestartedMidCutIsNotACompletedCut) {
    CutterProgram cutter(QStringLiteral("127.9.%1.12").arg(kLostCutterGroup));
    ASSERT_NO_FATAL_FAILURE(SendWhiteTo(cutter, {"--cut-step", "100"}, true));
    ASSERT_TRUE(Wait([&] {
        return Dialog() && Dialog()->VisiblePage() == SendToCutterPage::ProcessingCut &&
               Dialog()->ProcessingProgressValue() > 0;
    }));
    cutter.Kill();
    ASSERT_TRUE(cutter.Start());
    PassOfferedAgainFinishes();
}

// A cut that waits for Start: once Start is pressed the page shows the cut
// going on and offers Pause, as it does when the cutter starts by itself.
TEST_F(SendToCutterLostCutter, StartedWithStartShowsTheCutInProgress) {
    CutterProgram cutter(QStringLiteral("127.9.%1.13").arg(kLostCutterGroup));
    ASSERT_NO_FATAL_FAILURE(SendWhiteTo(cutter, {"--cut-step", "1500"}, false));
    ASSERT_TRUE(Wait([&] { return Dialog() && Dialog()->VisiblePage() == SendToCutterPage::ProcessingCut; }));
    harness->Settle();
    QQuickItem* button = harness->Find(QStringLiteral("startPauseResume"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->property("text").toString(), QStringLiteral("Start"));
    EXPECT_EQ(Dialog()->PageTitle(), QStringLiteral("Machine Ready"));
    // The cutting state as soon as the cutter took Start, before its first progress.
    std::optional<int> progressAtPause;
    QObject::connect(Dialog(), &SendVM::StartButtonTextChanged, Dialog(), [&] {
        if (!progressAtPause && Dialog()->StartButtonText() == QStringLiteral("Pause"))
            progressAtPause = Dialog()->ProcessingProgressValue();
    });
    harness->Click(button);
    ASSERT_TRUE(Wait([&] { return progressAtPause.has_value(); }, 3000)) << button->property("text").toString().toStdString();
    EXPECT_EQ(progressAtPause, 0);
    EXPECT_EQ(Dialog()->PageTitle(), QStringLiteral("Cutting in Progress"));
    ASSERT_TRUE(Wait([&] { return Dialog() && Dialog()->ProcessingProgressValue() > 0; }));
    harness->Settle();
    EXPECT_EQ(button->property("text").toString(), QStringLiteral("Pause"));
    harness->Settle();
    harness->Screenshot(QStringLiteral("send-started-with-start"));
    EXPECT_TRUE(Wait([&] { return OnProject() && !IsWhite(); }))
        << harness->Navigation().TopName().toStdString() << " "
        << (Dialog() ? Dialog()->PageTitle().toStdString() : std::string());
}

// Garbage for every status and progress reply: the no-connection alert
// within the bound rather than a sending page that never moves, nothing taken
// as cut, and a cutter that answers again finishes the material.
TEST_F(SendToCutterLostCutter, GarbageNumbersFromTheStartAreNoAnswer) {
    CutterProgram cutter(QStringLiteral("127.9.%1.11").arg(kLostCutterGroup));
    ASSERT_NO_FATAL_FAILURE(SendWhiteTo(cutter, {"--garbage-numbers"}, true));
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(NextAlert().toStdString(), kLostCutterNoConnection.toStdString());
    EXPECT_LT(waited.elapsed(), kLostCutterNoAnswerMs + 1500);
    // Continue found no connection at once and the dialog stayed: Back leaves it.
    if (!Wait([&] { return OnProject(); }, 1000)) {
        harness->Settle();
        Click("backButton");
    }
    ASSERT_TRUE(Wait([&] { return OnProject(); }));
    EXPECT_TRUE(IsWhite());
    cutter.Kill();
    SecondSendFinishes(cutter);
}

} // namespace
