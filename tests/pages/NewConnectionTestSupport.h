#pragma once
// The add-a-cutter wizard against real peers: simulated cutters on the block
// 127.9.83.n, a scripted multicast DNS resolver over them, the USB bridge's test
// build, the real machines service over the window's preferences, and the
// window's real alerts.
#include "AlertAnswers.h"
#include "AppTableSupport.h"
#include "ProbeViewModel.h"
#include "QuickHarness.h"

#include "SimulatedCutter.h"
#include "TestPaths.h"
#include "core/CompletionSource.h"
#include "cutter/discovery/IZeroconf.h"
#include "cutter/discovery/ReachableDevices.h"
#include "cutter/machines/CraftingMachinesService.h"
#include "cutter/usb/IPavonisUsbFactory.h"
#include "cutter/usb/platform/AppServiceActivation.h"
#include "cutter/usb/platform/PavonisUsbFactoryUwp.h"
#include "pages/newconnection/MachineNameItem.h"
#include "pages/newconnection/NewConnectionViewModel.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/events/EventAggregator.h"
#include "shell/navigation/NavigationService.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Each test file has its own copy (the application table helper is file-local too).
namespace newconnectiontest {
namespace {

using Page = pages::NewConnectionViewModel::NewConnectionPage;
using testing_support::QuickHarness;

// The wizard's view-model tests use the block 127.9.83, its page tests 127.9.84, the saved machines' 127.9.85.
inline QString Loopback(int n, int group = 83) { return QStringLiteral("127.9.%1.%2").arg(group).arg(n); }

// A cutter answering at one address of the block.
struct Cutter : testing_support::SimulatedCutter {
    explicit Cutter(int n, QByteArray mac = "AA:BB:CC:DD:A1:B2", QByteArray head = "PGDIYA", int group = 83)
        : SimulatedCutter(Loopback(n, group), std::move(mac), std::move(head)) {}
};

// The resolver's answer for the hosts given; with `held` it answers only once the test lets it.
struct ScriptedZeroconf final : cutter::IZeroconf {
    Hosts hosts;
    // failed: as where no mDNS daemon runs.
    cutter::ZeroconfStatus status = cutter::ZeroconfStatus::ok;
    bool held = false;
    int asked = 0;
    std::unique_ptr<core::CompletionSource<bool>> gate = std::make_unique<core::CompletionSource<bool>>();
    bool IsSupportedByDevice() override { return true; }
    QCoro::Task<std::pair<cutter::ZeroconfStatus, Hosts>> ResolveAsync(QString, std::optional<int>) override {
        ++asked;
        const Hosts answer = hosts;
        if (held)
            co_await gate->Wait();
        co_return std::make_pair(status, answer);
    }
};

// The go-backs the wizard asks for, recorded instead of done; help and other
// navigations go to the window.
struct RecordingNavigation final : shell::INavigationService {
    explicit RecordingNavigation(shell::INavigationService& real) : real(real) {}
    QCoro::Task<shell::NavigationResult> NavigateAsync(QString name, shell::NavigationParameters parameters,
                                                       std::optional<bool> modal, bool animated) override {
        navigated << name;
        return real.NavigateAsync(std::move(name), std::move(parameters), modal, animated);
    }
    QCoro::Task<shell::NavigationResult> GoBackAsync(shell::NavigationParameters parameters) override {
        backs.push_back(parameters);
        co_return shell::NavigationResult::Ok();
    }
    shell::INavigationService& real;
    QStringList navigated;
    std::vector<shell::NavigationParameters> backs;
};

// Waits while answering the window's alerts in turn; keeps "title|message|buttons" of each.
inline bool WaitAnswering(QuickHarness& harness, const std::function<bool()>& done, QStringList* shown = nullptr,
                          QStringList answers = {}, int ms = 15000) {
    QDeadlineTimer deadline(ms);
    for (;;) {
        testing_support::AlertAnswering how;
        how.answers = answers;
        const QStringList kept = testing_support::AnswerAlerts(harness, how);
        for (int i = 0; i < kept.size() && !answers.isEmpty(); ++i)
            answers.removeFirst();
        if (shown)
            *shown << kept;
        if (done())
            return true;
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
}

// Runs a task to its end, answering alerts as they come.
inline bool RunAnswering(QuickHarness& harness, QCoro::Task<> task, QStringList* shown = nullptr,
                         QStringList answers = {}) {
    bool finished = false;
    auto run = [](QCoro::Task<> t, bool* flag) -> QCoro::Task<> {
        co_await std::move(t);
        *flag = true;
    };
    QCoro::Task<> running = run(std::move(task), &finished);
    return WaitAnswering(harness, [&] { return finished; }, shown, std::move(answers));
}

// The application's rows over a recording page "Opener", with a recording help page.
inline shell::NavigationTable CutterPagesTable(QStringList& log, testpages::ProbeViewModel*& help) {
    shell::NavigationTable table = AppTableWithout({QStringLiteral("HelpButtonDialog")});
    const QString probes = QStringLiteral("Stitchwork.TestPages");
    table.page("Opener", probes, "ProbePage", [&log](shell::ServiceRegistry&) {
        return std::make_unique<testpages::ProbeViewModel>(QStringLiteral("Opener"), log);
    });
    table.popup("HelpButtonDialog", probes, "ProbePopup", [&log, &help](shell::ServiceRegistry&) {
        auto probe = std::make_unique<testpages::ProbeViewModel>(QStringLiteral("Help"), log);
        help = probe.get();
        return probe;
    });
    return table;
}

// What the cutter pages take from the container beside the harness's own services.
inline void RegisterCutterServices(shell::ServiceRegistry& r, std::shared_ptr<ScriptedZeroconf> zeroconf,
                                   std::shared_ptr<shell::ClickHandler> clicks) {
    r.addSingleton<cutter::ICraftingMachinesService>([](shell::ServiceRegistry& s) {
        return std::make_shared<cutter::CraftingMachinesService>(s.resolve<core::IPreferences>(), nullptr);
    });
    r.addInstance<cutter::IZeroconf>(std::move(zeroconf));
    r.addInstance<cutter::ReachableDevices>(std::make_shared<cutter::ReachableDevices>(nullptr));
    r.addInstance<shell::EventAggregator>(std::make_shared<shell::EventAggregator>());
    r.addInstance<shell::ClickHandler>(std::move(clicks));
}

// The wizard's window services from the harness, going back through `navigation`.
inline pages::NewConnectionServices WindowWizardServices(QuickHarness& harness,
                                                         std::shared_ptr<shell::INavigationService> navigation) {
    pages::NewConnectionServices s;
    s.analytics = harness.Registry().resolve<shell::IAnalytics>();
    s.navigation = std::move(navigation);
    s.pageDialog = harness.Registry().resolve<shell::IPageDialogService>();
    s.i18n = harness.Registry().resolve<shell::II18n>();
    s.clicks = &harness.Clicks();
    return s;
}

inline QString Tr(QuickHarness& harness, const char* key) {
    return harness.Registry().resolve<shell::II18n>()->GetString(QString::fromLatin1(key));
}

} // namespace
} // namespace newconnectiontest
