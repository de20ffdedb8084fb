#include "pages/newconnection/NewConnectionRoad.h"

#include "core/IClock.h"
#include "core/SystemClock.h"
#include "cutter/discovery/ReachableDevices.h"
#include "cutter/legacy/NetworkUtilities.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"

namespace pages {

QString NewConnectionServices::Localised(const char* key) const {
    const QString name = QString::fromLatin1(key);
    return i18n ? i18n->GetString(name) : name;
}

QCoro::Task<> NewConnectionServices::Alert(QString title, QString message, QString button) const {
    if (const auto dialogs = pageDialog)
        co_await dialogs->DisplayAlertAsync(std::move(title), std::move(message), std::move(button));
}

core::IClock& NewConnectionServices::Clock() const { return clock ? *clock : *core::SystemClock::shared(); }

QCoro::Task<> NewConnectionServices::Sleep(std::chrono::milliseconds duration) const {
    // The clock may be the shared one: keep it alive over the wait.
    const std::shared_ptr<core::IClock> kept = clock ? clock : core::SystemClock::shared();
    co_await kept->sleepFor(duration);
}

std::shared_ptr<cutter::IWifiConnector> NewConnectionServices::Wifi() const {
    return wifi ? wifi : cutter::NetworkUtilities::WifiConnector();
}

QString NewConnectionServices::AccessPointAddress() const {
    return probes ? probes->Settings().defaultAccessPointAddress : cutter::DiscoverySettings().defaultAccessPointAddress;
}

} // namespace pages
