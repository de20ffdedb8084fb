// The wizard's Wi-Fi lists: the scan for home networks and cutter access
// points, the network list and the location permission.
#include "pages/newconnection/NewConnectionNetworkList.h"

#include "pages/newconnection/NewConnectionChecks.h"
#include "SSIDEntry.h"

#include "core/IClock.h"
#include "cutter/wifi/IPermissionService.h"
#include "cutter/wifi/IWifiConnector.h"
#include "shell/dialogs/IPageDialogService.h"

#include <QCollator>
#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace pages {

using Lists = NewConnectionNetworkList;

namespace {

using newconnection_checks::Alive;

QString StripQuotes(QString name) {
    while (name.startsWith(u'"'))
        name.remove(0, 1);
    while (name.endsWith(u'"'))
        name.chop(1);
    return name;
}

bool IsCutterAccessPoint(const QString& name) {
    return name.startsWith(QLatin1String(Lists::CutterAccessPointPrefix), Qt::CaseSensitive);
}

} // namespace

Lists::NewConnectionNetworkList(const NewConnectionServices& services, std::shared_ptr<const bool> closed, Scope busy,
                                Scope unhide)
    : NewConnectionRoad(services, std::move(closed), std::move(busy), std::move(unhide)),
      m_ssids(std::make_unique<editor::ObjectListModel>(SSIDEntry::staticMetaObject)) {}

Lists::~NewConnectionNetworkList() = default;

std::vector<SSIDEntry*> Lists::Entries() const {
    std::vector<SSIDEntry*> entries;
    for (std::size_t row = 0; row < m_ssids->items().size(); ++row)
        entries.push_back(m_ssids->itemAt<SSIDEntry>(row));
    return entries;
}

void Lists::SetChosenCutterAP(const std::optional<QString>& value) {
    if (value == m_chosenCutterAP)
        return;
    m_chosenCutterAP = value;
    emit ChosenCutterAPChanged();
}

// ---- the scan ----

QCoro::Task<std::optional<QStringList>> Lists::DetectAvailable2GHzWiFiListAsync() {
    const auto wifi = Services().Wifi();
    if (!wifi)
        co_return std::nullopt;
    const QStringList names = co_await wifi->GetAvailableNetworksAsync(true);
    if (names.isEmpty())
        co_return std::nullopt;
    co_return names;
}

QStringList Lists::FindCutterAP(const QStringList& SSIDs) {
    QStringList found;
    std::copy_if(SSIDs.begin(), SSIDs.end(), std::back_inserter(found), IsCutterAccessPoint);
    return found;
}

int Lists::SortAndUniqueifySSIDs(QStringList& ssids) {
    QCollator collator; // the user's culture
    std::stable_sort(ssids.begin(), ssids.end(),
                     [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    QStringList kept;
    QSet<QString> seen;
    for (const QString& name : std::as_const(ssids)) {
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen.insert(name);
        kept.append(name);
    }
    ssids = std::move(kept);
    return int(ssids.size());
}

QCoro::Task<> Lists::SSIDScanError(QString message) {
    const NewConnectionServices& services = Services();
    co_await services.Alert(services.Localised("crafting_wificonnect_ssid_scan_error_title"), std::move(message),
                            services.Localised("emb_btn_ok"));
}

QCoro::Task<Lists::CollectWiFiOutcome> Lists::CollectWiFi2GHzNetworkSSIDs(double maximumScanTimeInSeconds) {
    const QPointer<Lists> self(this);
    const auto busy = MakeBusyScope();
    const CollectWiFiOutcome cancelled{{}, {}, CollectWiFiResult::cancel};
    co_await Services().Sleep(std::chrono::milliseconds(100));
    if (!Alive(self))
        co_return cancelled;
    const std::chrono::milliseconds start = Services().Clock().now();
    for (int attempt = 1;; ++attempt) {
        if (attempt > 1) {
            co_await Services().Sleep(std::chrono::milliseconds(2000));
            if (!Alive(self))
                co_return cancelled;
        }
        QStringList names = (co_await DetectAvailable2GHzWiFiListAsync()).value_or(QStringList());
        if (!Alive(self))
            co_return cancelled;
        SortAndUniqueifySSIDs(names);
        if (names.isEmpty()) {
            co_await SSIDScanError(Services().Localised("crafting_wificonnect_ssid_scan_error_nothing_found"));
            if (!Alive(self))
                co_return cancelled;
        }
        const QStringList accessPoints = FindCutterAP(names);
        if (!accessPoints.isEmpty())
            co_return CollectWiFiOutcome{names, accessPoints, CollectWiFiResult::success};
        const double elapsed = double((Services().Clock().now() - start).count()) / 1000.0;
        if (elapsed > maximumScanTimeInSeconds) {
            bool tryAgain = false;
            if (const auto dialogs = Services().pageDialog) {
                const auto unhidden = MakeUnhideScope();
                tryAgain = co_await dialogs->DisplayAlertAsync(
                    QString(), Services().Localised("crafting_new_connection_Pavonis_machine_hotspot_not_found"),
                    Services().Localised("common_label_try_again"), Services().Localised("emb_btn_cancel"));
            }
            co_return CollectWiFiOutcome{names, {}, tryAgain ? CollectWiFiResult::tryAgain : CollectWiFiResult::cancel};
        }
    }
}

QCoro::Task<bool> Lists::PopulateSSIDsInEnterSSIDPasswordPage(QStringList ssids, QString defaultNetworkSSID) {
    const QPointer<Lists> self(this);
    std::vector<std::shared_ptr<SSIDEntry>> entries;
    entries.reserve(std::size_t(ssids.size()));
    QStringList accessPoints;
    for (const QString& name : std::as_const(ssids)) {
        if (IsCutterAccessPoint(name)) {
            accessPoints.append(name);
        } else if (name == defaultNetworkSSID) {
            auto current = std::make_shared<SSIDEntry>(name);
            current->SetIsSelected(true);
            entries.insert(entries.begin(), std::move(current));
        } else {
            entries.push_back(std::make_shared<SSIDEntry>(name));
        }
    }
    m_ssids->clear();
    for (auto& entry : entries)
        m_ssids->append(std::move(entry));
    emit SSIDsChanged();
    SetChosenCutterAP(std::nullopt);
    if (accessPoints.size() == 1) {
        SetChosenCutterAP(accessPoints.first());
    } else if (const auto dialogs = Services().pageDialog) {
        for (const QString& name : std::as_const(accessPoints)) {
            const bool use = co_await dialogs->DisplayAlertAsync(
                QStringLiteral("Choose among multiple Cutter Access Points"),
                QStringLiteral("Use detected Cutter Access Point ") + name + QStringLiteral(" ?"),
                Services().Localised("common_btn_continue"), Services().Localised("common_label_ignore"));
            if (!Alive(self))
                co_return true;
            if (use) {
                SetChosenCutterAP(name);
                break;
            }
        }
    }
    co_return true;
}

QCoro::Task<QString> Lists::FindCurrentNetworkSSIDAsync() {
    const auto wifi = Services().Wifi();
    if (!wifi)
        co_return QString();
    const QStringList connected = co_await wifi->GetConnectedSSIDsAsync();
    co_return connected.isEmpty() ? QString() : StripQuotes(connected.first());
}

void Lists::Select(QObject* item) {
    auto* tapped = qobject_cast<SSIDEntry*>(item);
    if (!tapped)
        return;
    for (SSIDEntry* entry : Entries())
        entry->SetIsSelected(entry == tapped);
}

// ---- permission ----

QCoro::Task<bool> Lists::HasPermissionToLocationAsync() {
    const auto permissions = Services().permissions;
    if (!permissions)
        co_return true;
    // Both queries run at once.
    auto networkState = permissions->CheckNetworkStateStatusAsync();
    auto location = permissions->CheckLocationWhenInUseStatusAsync();
    const cutter::PermissionStatus networkStatus = co_await std::move(networkState);
    const cutter::PermissionStatus locationStatus = co_await std::move(location);
    co_return networkStatus == cutter::PermissionStatus::Granted && locationStatus == cutter::PermissionStatus::Granted;
}

QCoro::Task<bool> Lists::CheckPermissionToLocationAsync() {
    const QPointer<Lists> self(this);
    bool granted = co_await HasPermissionToLocationAsync();
    if (!granted && Services().permissions) {
        const auto permissions = Services().permissions;
        co_await permissions->RequestLocationWhenInUseAsync();
        granted = co_await HasPermissionToLocationAsync();
    }
    if (self)
        if (m_canSearchForSSIDNetworks != granted) {
            m_canSearchForSSIDNetworks = granted;
            emit CanSearchForSSIDNetworksChanged();
        }
    co_return granted;
}

QCoro::Task<bool> Lists::EnsureHavePermissionToLocation() {
    const bool granted = co_await HasPermissionToLocationAsync();
    if (granted)
        co_return true;
    const bool checked = co_await CheckPermissionToLocationAsync();
    co_return checked;
}

} // namespace pages
