#pragma once
// What the add-a-cutter wizard talks to, and what each of its roads shares
// with the page: the services, the page's busy veil, and whether the page is
// still open (Cancel and Finish close it; a road that resumes afterwards
// touches nothing).
#include "shell/helpers/ScopeGuard.h"
#include "shell/viewmodels/ViewModelBaseEx.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace core {
class IClock;
class IPreferences;
} // namespace core
namespace cutter {
class ICraftingMachinesService;
class IPermissionService;
class IWifiConnector;
class IPavonisUsbFactory;
class IZeroconf;
class ReachableDevices;
} // namespace cutter
namespace shell {
class EventAggregator;
class II18n;
class IPageDialogService;
} // namespace shell

namespace pages {

// What the wizard talks to; any of the cutter services may be absent.
struct NewConnectionServices {
    // The text of a language key; without a localisation service the key itself.
    QString Localised(const char* key) const;
    QCoro::Task<> Alert(QString title, QString message, QString button) const;
    core::IClock& Clock() const;
    QCoro::Task<> Sleep(std::chrono::milliseconds duration) const;
    std::shared_ptr<cutter::IWifiConnector> Wifi() const;
    // The cutter's address on its own access point, as discovery's settings give it.
    QString AccessPointAddress() const;

    std::shared_ptr<shell::IAnalytics> analytics;
    std::shared_ptr<shell::INavigationService> navigation;
    std::shared_ptr<shell::IPageDialogService> pageDialog;
    std::shared_ptr<cutter::ICraftingMachinesService> machines;
    std::shared_ptr<cutter::IZeroconf> zeroconf;
    std::shared_ptr<const cutter::ReachableDevices> probes;
    std::shared_ptr<shell::II18n> i18n;
    std::shared_ptr<cutter::IPavonisUsbFactory> usbFactory;
    std::shared_ptr<shell::EventAggregator> events;
    shell::ClickHandler* clicks = nullptr; // none: the application's
    std::shared_ptr<cutter::IWifiConnector> wifi;           // none: the one the platform head registered
    std::shared_ptr<cutter::IPermissionService> permissions; // none: granted
    std::shared_ptr<core::IClock> clock;                     // none: the system's
    std::shared_ptr<core::IPreferences> preferences;         // the access-point passphrase and key tables
    // How long the start waits for the USB bridge's answer; later answers count as none.
    std::chrono::milliseconds usbAnswerCap{3000};
};

// A road of the wizard: one collaborator of the page with a state of its own.
class NewConnectionRoad : public QObject {
public:
    using Scope = std::function<std::unique_ptr<shell::ScopeGuard>()>;
    // `closed` is raised when the page closes; `busy` adds to the page's veil
    // while its guard lives, `unhide` hides the veil while its guard lives.
    NewConnectionRoad(const NewConnectionServices& services, std::shared_ptr<const bool> closed, Scope busy,
                      Scope unhide)
        : m_services(services), m_closed(std::move(closed)), m_busy(std::move(busy)), m_unhide(std::move(unhide)) {}

    bool IsClosed() const { return *m_closed; }

protected:
    const NewConnectionServices& Services() const { return m_services; }
    std::unique_ptr<shell::ScopeGuard> MakeBusyScope() const { return m_busy(); }
    std::unique_ptr<shell::ScopeGuard> MakeUnhideScope() const { return m_unhide(); }
    const std::shared_ptr<const bool>& ClosedFlag() const { return m_closed; }

private:
    NewConnectionServices m_services;
    std::shared_ptr<const bool> m_closed;
    Scope m_busy;
    Scope m_unhide;
};

} // namespace pages
