#pragma once
// The send dialog as the application builds it (its navigation row and
// registered services) in an offscreen window, opened through the real
// navigation from a recording opener, against a simulated cutter over
// loopback TCP. Alerts are the real ones, answered by clicking their buttons.
#include "ProbeViewModel.h"
#include "QuickHarness.h"

#include "../editor/EditorTestSupport.h"
#include "SimulatorEngine.h"
#include "TcpFrontEnd.h"
#include "app/AppNavigationTable.h"
#include "core/IPreferences.h"
#include "cutter/KestrelCommandFactoryFactory.h"
#include "cutter/tcp/CutterConnectionFactory.h"
#include "editor/catalogue/CraftingMaterialsService.h"
#include "editor/sendtocutter/SendToCutterPopupPageViewModel.h"
#include "shell/II18n.h"
#include "shell/IRemoteConfig.h"
#include "shell/dialogs/HelpButtonDialogViewModel.h"
#include "shell/dialogs/PageDialogService.h"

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

struct DialogOptions {
    QSize size{1280, 800};
    // A stand-in layout (module, type) instead of the application's own.
    std::optional<std::pair<QString, QString>> standIn;
    bool withHelpPage = true;
    // The dialog's own waits (a pull a second) instead of short ones.
    bool realTimings = false;
};

// The window with a recording opener under the dialog.
struct Dialog {
    using VM = SendToCutterPopupPageViewModel;

    explicit Dialog(DialogOptions options = DialogOptions()) {
        harness = std::make_unique<testing_support::QuickHarness>(
            MakeTable(options.standIn, options.withHelpPage),
            [realTimings = options.realTimings](shell::ServiceRegistry& r, const QString&) {
                r.addSingleton<editor::ICraftingMaterialsService, editor::CraftingMaterialsService>(
                    [](shell::ServiceRegistry& registry) {
                        return std::make_shared<editor::CraftingMaterialsService>(
                            registry.resolve<shell::IRemoteConfig>(), registry.resolve<shell::II18n>());
                    });
                r.addSingleton<cutter::IKestrelCommandFactoryFactory, cutter::KestrelCommandFactoryFactory>(
                    [](shell::ServiceRegistry&) { return std::make_shared<cutter::KestrelCommandFactoryFactory>(); });
                if (realTimings) return;
                r.addSingleton<editor::SendToCutterTimings>([](shell::ServiceRegistry&) {
                    auto t = std::make_shared<editor::SendToCutterTimings>();
                    t->Pull = std::chrono::milliseconds(40);
                    t->AfterFinishedPass = std::chrono::milliseconds(60);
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

    shell::NavigationTable MakeTable(const std::optional<std::pair<QString, QString>>& standIn, bool withHelpPage) {
        const QString probes = QStringLiteral("Stitchwork.TestPages");
        shell::NavigationTable table;
        table.page("Opener", probes, "ProbePage", [this](shell::ServiceRegistry&) {
            auto vm = std::make_unique<testpages::ProbeViewModel>("Opener", log);
            opener = vm.get();
            return vm;
        });
        if (withHelpPage)
            table.popup("HelpButtonDialog", probes, "TestHelpPage", [this](shell::ServiceRegistry& r) {
                auto vm = std::make_unique<shell::HelpButtonDialogViewModel>(r.resolve<shell::INavigationService>(),
                                                                             r.resolve<core::IPreferences>());
                helpPage = vm.get();
                return vm;
            });
        const shell::NavigationTable app = app::MakeNavigationTable();
        const auto* row = app.findPage(QStringLiteral("SendToCutterPopupPage"));
        EXPECT_NE(row, nullptr);
        if (row)
            table.popup(row->name, standIn ? standIn->first : row->module, standIn ? standIn->second : row->type,
                        row->makeViewModel);
        table.navigationContainer();
        return table;
    }

    static editor::SendToCutterSettings Settings() {
        editor::SendToCutterSettings s;
        s.MaterialColor = QColor(255, 255, 255);
        s.BladeKey = QStringLiteral("cut60");
        s.CutForce = 300, s.CutSpeed = 200, s.MinForce = 100, s.MaxForce = 900, s.MinSpeed = 50, s.MaxSpeed = 400;
        s.AllowCut = s.AllowDeboss = s.AllowEngrave = QStringLiteral("yes");
        return s;
    }

    // The choice the dialog reads when it is made.
    void StartCuttingAfterSending(bool value) {
        harness->Registry().resolve<core::IPreferences>()->Set(QString::fromLatin1(VM::IsStartCuttingAfterSendingKey),
                                                               value);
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
        vm = qobject_cast<VM*>(harness->Navigation().TopViewModel());
        ASSERT_TRUE(vm);
        // The status lines as they come, kept beyond the dialog's life.
        QAbstractItemModel* model = vm->CutterStatusItemSource();
        QObject::connect(model, &QAbstractItemModel::rowsInserted, model, [this, model](const QModelIndex&, int first) {
            lines << model->data(model->index(first, 0), Qt::UserRole + 1).toString();
        });
        QObject::connect(model, &QAbstractItemModel::modelReset, model, [this] { lines.clear(); });
    }

    // What the dialog closed with; none while it is open.
    std::optional<bool> Result() const {
        if (!log.contains(QStringLiteral("Opener OnNavigatedTo"))) return std::nullopt;
        return opener->lastParameters.GetValue<bool>(QString::fromLatin1(VM::SendToCutterDialogResultKey));
    }

    // Answers every alert as it opens with its only (or cancel) button, keeping "title|message|button".
    void AnswerAlerts() {
        auto& alertsShown = harness->Services().PageDialogs();
        while (alertsShown.OpenCount() > 0) {
            const int open = alertsShown.OpenCount();
            QQuickItem* view = alertsShown.TopView();
            harness->Settle();
            auto text = [&](const char* name) {
                QQuickItem* item = harness->Find(QString::fromLatin1(name), view);
                return item && item->isVisible() ? item->property("text").toString() : QString();
            };
            alerts << text("alertTitle") + "|" + text("alertMessage") + "|" + text("alertCancel");
            if (screenshotAlerts) harness->Screenshot(QStringLiteral("%1-alert-%2").arg(screenshotPrefix).arg(alerts.size()));
            harness->Click(harness->Find(QStringLiteral("alertCancel"), view));
            EXPECT_TRUE(QTest::qWaitFor([&] { return alertsShown.OpenCount() < open; }, 2000));
        }
    }
    bool WaitFor(const std::function<bool()>& condition, int ms = 8000) {
        QDeadlineTimer deadline(ms);
        for (;;) {
            AnswerAlerts();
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

    QStringList log;
    testpages::ProbeViewModel* opener = nullptr;
    QPointer<shell::HelpButtonDialogViewModel> helpPage;
    std::unique_ptr<testing_support::QuickHarness> harness;
    QPointer<VM> vm;
    std::shared_ptr<cutter::ICutterConnection> connection;
    QStringList alerts;
    QStringList lines;
    bool screenshotAlerts = false;
    QString screenshotPrefix = QStringLiteral("send-dialog");
};

inline std::string Cut(const char* material = "#ffffff") {
    return std::string("<path crafting-type=\"cut\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0.5\" material-color=\"") +
           material + "\" d=\"M 10 10 L 60 10 L 60 40 Z\" />";
}
inline std::string Pen(const char* penType, const char* colour = "#ff0000") {
    return std::string("<path crafting-type=\"pen\" pen-type=\"") + penType + "\" fill=\"none\" stroke=\"" + colour +
           "\" stroke-width=\"0.5\" material-color=\"#ffffff\" d=\"M 5 5 L 25 25\" />";
}

} // namespace sendtest
