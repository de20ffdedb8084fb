// The wizard's Wi-Fi steps: the scan for home networks and cutter access
// points, the network list, the location permission, and the manual roads
// on which the user joins the cutter's access point by hand.
#include "NewConnectionViewModel.h"

#include "pages/newconnection/NewConnectionChecks.h"
#include "MachineNameItem.h"
#include "SSIDEntry.h"

#include "core/IClock.h"
#include "core/SystemClock.h"
#include "cutter/discovery/ReachableDevices.h"
#include "cutter/legacy/NetworkUtilities.h"
#include "cutter/wifi/AccessPointPassphrase.h"
#include "cutter/wifi/IPermissionService.h"
#include "cutter/wifi/IWifiConnector.h"
#include "shell/dialogs/IPageDialogService.h"

#include <QCollator>
#include <QDebug>
#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace pages {

using VM = NewConnectionViewModel;
using Page = VM::NewConnectionPage;

namespace {

using newconnection_checks::Alive;
using newconnection_checks::Blank;

QString StripQuotes(QString name) {
    while (name.startsWith(u'"'))
        name.remove(0, 1);
    while (name.endsWith(u'"'))
        name.chop(1);
    return name;
}

bool IsCutterAccessPoint(const QString& name) {
    return name.startsWith(QLatin1String(VM::CutterAccessPointPrefix), Qt::CaseSensitive);
}

constexpr double kScanLimitInSeconds = 10.0;

} // namespace

// ---- state ----

std::vector<SSIDEntry*> VM::SSIDs() const {
    std::vector<SSIDEntry*> entries;
    for (std::size_t row = 0; row < m_ssids->items().size(); ++row)
        entries.push_back(m_ssids->itemAt<SSIDEntry>(row));
    return entries;
}

void VM::SetChosenCutterAP(const Text& value) { SetText(m_chosenCutterAP, value, "ChosenCutterAP"); }

QString VM::AccessPointPassphrase() const { return cutter::AccessPointPassphrase::Read(m_services.preferences.get()); }

core::IClock& VM::Clock() const { return m_services.clock ? *m_services.clock : *core::SystemClock::shared(); }

QCoro::Task<> VM::Sleep(std::chrono::milliseconds duration) {
    // The clock may be the shared one: keep it alive over the wait.
    const std::shared_ptr<core::IClock> clock = m_services.clock ? m_services.clock : core::SystemClock::shared();
    co_await clock->sleepFor(duration);
}

std::shared_ptr<cutter::IWifiConnector> VM::Wifi() const {
    return m_services.wifi ? m_services.wifi : cutter::NetworkUtilities::WifiConnector();
}

QString VM::AccessPointAddress() const {
    return m_services.probes ? m_services.probes->Settings().defaultAccessPointAddress
                             : cutter::DiscoverySettings().defaultAccessPointAddress;
}

QCoro::Task<> VM::Alert(QString title, QString message, QString button) {
    if (const auto dialogs = m_services.pageDialog)
        co_await dialogs->DisplayAlertAsync(std::move(title), std::move(message), std::move(button));
}

// ---- the scan ----

QCoro::Task<std::optional<QStringList>> VM::DetectAvailable2GHzWiFiListAsync() {
    const auto wifi = Wifi();
    if (!wifi)
        co_return std::nullopt;
    const QStringList names = co_await wifi->GetAvailableNetworksAsync(true);
    if (names.isEmpty())
        co_return std::nullopt;
    co_return names;
}

QStringList VM::FindCutterAP(const QStringList& SSIDs) {
    QStringList found;
    std::copy_if(SSIDs.begin(), SSIDs.end(), std::back_inserter(found), IsCutterAccessPoint);
    return found;
}

int VM::SortAndUniqueifySSIDs(QStringList& ssids) {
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

QCoro::Task<> VM::SSIDScanError(QString message) {
    co_await Alert(Localised("crafting_wificonnect_ssid_scan_error_title"), std::move(message), Localised("emb_btn_ok"));
}

QCoro::Task<VM::CollectWiFiOutcome> VM::CollectWiFi2GHzNetworkSSIDs(double maximumScanTimeInSeconds) {
    const QPointer<VM> self(this);
    const auto busy = MakeBusyScope();
    const CollectWiFiOutcome cancelled{{}, {}, CollectWiFiResult::cancel};
    co_await Sleep(std::chrono::milliseconds(100));
    if (!Alive(self))
        co_return cancelled;
    const std::chrono::milliseconds start = Clock().now();
    for (int attempt = 1;; ++attempt) {
        if (attempt > 1) {
            co_await Sleep(std::chrono::milliseconds(2000));
            if (!Alive(self))
                co_return cancelled;
        }
        QStringList names = (co_await DetectAvailable2GHzWiFiListAsync()).value_or(QStringList());
        if (!Alive(self))
            co_return cancelled;
        SortAndUniqueifySSIDs(names);
        if (names.isEmpty()) {
            co_await SSIDScanError(Localised("crafting_wificonnect_ssid_scan_error_nothing_found"));
            if (!Alive(self))
                co_return cancelled;
        }
        const QStringList accessPoints = FindCutterAP(names);
        if (!accessPoints.isEmpty())
            co_return CollectWiFiOutcome{names, accessPoints, CollectWiFiResult::success};
        const double elapsed = double((Clock().now() - start).count()) / 1000.0;
        if (elapsed > maximumScanTimeInSeconds) {
            bool tryAgain = false;
            if (const auto dialogs = m_services.pageDialog) {
                const auto unhidden = MakeScopeGuardToUnhideAndRevertSpinner();
                tryAgain = co_await dialogs->DisplayAlertAsync(
                    QString(), Localised("crafting_new_connection_Pavonis_machine_hotspot_not_found"),
                    Localised("common_label_try_again"), Localised("emb_btn_cancel"));
            }
            co_return CollectWiFiOutcome{names, {}, tryAgain ? CollectWiFiResult::tryAgain : CollectWiFiResult::cancel};
        }
    }
}

QCoro::Task<Page> VM::ScanWiFiForEnterSSIDPage() {
    const QPointer<VM> self(this);
    const QString defaultNetworkSSID = co_await FindCurrentNetworkSSIDAsync();
    CollectWiFiOutcome outcome;
    do {
        outcome = co_await CollectWiFi2GHzNetworkSSIDs(kScanLimitInSeconds);
        if (!Alive(self))
            co_return Page::Unknown;
    } while (std::get<2>(outcome) == CollectWiFiResult::tryAgain);
    const auto& [names, accessPoints, result] = outcome;
    if (result == CollectWiFiResult::cancel)
        co_return Page::WifiSetUpMenu;
    if (names.contains(defaultNetworkSSID) || names.size() > accessPoints.size()) {
        co_await PopulateSSIDsInEnterSSIDPasswordPage(names, defaultNetworkSSID);
        co_return Page::EnterSSIDAndPassword;
    }
    co_return Page::OtherWiFiNetwork;
}

QCoro::Task<bool> VM::PopulateSSIDsInEnterSSIDPasswordPage(QStringList ssids, QString defaultNetworkSSID) {
    const QPointer<VM> self(this);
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
    RaisePropertyChanged("SSIDs");
    SetChosenCutterAP(std::nullopt);
    if (accessPoints.size() == 1) {
        SetChosenCutterAP(accessPoints.first());
    } else if (const auto dialogs = m_services.pageDialog) {
        for (const QString& name : std::as_const(accessPoints)) {
            const bool use = co_await dialogs->DisplayAlertAsync(
                QStringLiteral("Choose among multiple Cutter Access Points"),
                QStringLiteral("Use detected Cutter Access Point ") + name + QStringLiteral(" ?"),
                Localised("common_btn_continue"), Localised("common_label_ignore"));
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

QCoro::Task<QString> VM::FindCurrentNetworkSSIDAsync() {
    const auto wifi = Wifi();
    if (!wifi)
        co_return QString();
    const QStringList connected = co_await wifi->GetConnectedSSIDsAsync();
    co_return connected.isEmpty() ? QString() : StripQuotes(connected.first());
}

void VM::OnSSIDEntryTappedCommand(QObject* item) {
    auto* tapped = qobject_cast<SSIDEntry*>(item);
    if (!tapped)
        return;
    for (SSIDEntry* entry : SSIDs())
        entry->SetIsSelected(entry == tapped);
}

QCoro::Task<> VM::OnOtherNetworksContinue() {
    const QPointer<VM> self(this);
    if (Blank(m_wiFiSSID)) {
        co_await Alert(Localised("common_label_alert"), Localised("crafting_machine_wifi_network_name_empty_message"),
                       Localised("emb_btn_ok"));
        co_return;
    }
    if (Blank(m_wiFiPassword)) {
        co_await Alert(Localised("common_label_alert"), Localised("crafting_machine_wifi_password_empty_message"),
                       Localised("emb_btn_ok"));
        co_return;
    }
    if (ChosenCutterAP().isEmpty()) {
        ShowPage(Page::ConnectMachineWiFi);
        co_return;
    }
    const Page next = co_await ProcessSwitchMachineToWiFiNetwork(ChosenCutterAP());
    if (Alive(self))
        ShowPage(next == Page::Unknown ? Page::OtherWiFiNetwork : next);
}

// ---- permission ----

QCoro::Task<bool> VM::HasPermissionToLocationAsync() {
    const auto permissions = m_services.permissions;
    if (!permissions)
        co_return true;
    // Both queries run at once.
    auto networkState = permissions->CheckNetworkStateStatusAsync();
    auto location = permissions->CheckLocationWhenInUseStatusAsync();
    const cutter::PermissionStatus networkStatus = co_await std::move(networkState);
    const cutter::PermissionStatus locationStatus = co_await std::move(location);
    co_return networkStatus == cutter::PermissionStatus::Granted && locationStatus == cutter::PermissionStatus::Granted;
}

QCoro::Task<bool> VM::CheckPermissionToLocationAsync() {
    const QPointer<VM> self(this);
    bool granted = co_await HasPermissionToLocationAsync();
    if (!granted && m_services.permissions) {
        const auto permissions = m_services.permissions;
        co_await permissions->RequestLocationWhenInUseAsync();
        granted = co_await HasPermissionToLocationAsync();
    }
    if (self)
        SetProperty(m_canSearchForSSIDNetworks, granted, &VM::CanSearchForSSIDNetworksChanged);
    co_return granted;
}

QCoro::Task<bool> VM::EnsureHavePermissionToLocation() {
    const bool granted = co_await HasPermissionToLocationAsync();
    if (granted)
        co_return true;
    const bool checked = co_await CheckPermissionToLocationAsync();
    co_return checked;
}

// ---- the step changes of the Wi-Fi steps ----

QCoro::Task<> VM::ShowNetworkStep(Page left) {
    if (left != Page::ResetMachine && left != Page::OtherWiFiNetwork)
        throw std::logic_error("Unexpected EnterSSIDAndPassword case.");
    const QPointer<VM> self(this);
    auto locationAndWifiError = [this] {
        return Alert(Localised("dialog_error_title"), Localised("location_and_wifi_error"), Localised("emb_btn_ok"));
    };
    const bool permitted = co_await CheckPermissionToLocationAsync();
    if (!Alive(self))
        co_return;
    if (!permitted) {
        co_await locationAndWifiError();
        co_return;
    }
    Page next = Page::OtherWiFiNetwork;
    try {
        const QString current = co_await FindCurrentNetworkSSIDAsync();
        if (!Alive(self))
            co_return;
        if (current.trimmed().isEmpty()) {
            co_await locationAndWifiError();
            co_return;
        }
        SetWiFiSSID(current);
        next = co_await ScanWiFiForEnterSSIDPage();
    } catch (const std::exception& error) {
        qDebug().noquote() << QStringLiteral("Exception: ") + QString::fromUtf8(error.what());
        next = Page::OtherWiFiNetwork;
    }
    if (Alive(self) && next != Page::Unknown)
        ShowPage(next);
}

QCoro::Task<> VM::ManualHandOver() {
    // No busy veil on this road: Cancel and Back stay pressable through the
    // probes. A second Continue meanwhile starts no second hand-over.
    if (m_manualHandOverRunning)
        co_return;
    m_manualHandOverRunning = true;
    const QPointer<VM> self(this);
    const shell::ScopeGuard running([self] {
        if (self)
            self->m_manualHandOverRunning = false;
    });
    const bool permitted = co_await CheckPermissionToLocationAsync();
    if (!permitted || !Alive(self))
        co_return;
    const QString accessPoint = AccessPointAddress();
    bool answered = false;
    for (int attempt = 1; attempt < 5 && !answered && m_services.probes; ++attempt) {
        const auto probes = m_services.probes;
        answered = (co_await probes->CheckHostIsKestrelMachine(accessPoint, false)).has_value();
        if (!Alive(self))
            co_return;
    }
    if (!answered)
        co_return;
    const QString current = co_await FindCurrentNetworkSSIDAsync();
    if (!Alive(self))
        co_return;
    SetChosenCutterAP(current);
    if (!m_wiFiSSID || m_wiFiSSID->isEmpty()) {
        ShowPage(Page::ConnectUsualWiFi);
        co_return;
    }
    const bool encrypted = co_await IsNewTypeKestrelMachine(accessPoint);
    if (!Alive(self))
        co_return;
    const auto [result, why] = co_await SwitchCutterToLocalWiFi(WiFiSSID(), WiFiPassword(), QStringLiteral("0"),
                                                                accessPoint, encrypted, ChosenCutterAP());
    if (!Alive(self))
        co_return;
    const int code = result.second;
    if (code == cutter::WifiProvisioning::CredentialsRefused || code == cutter::WifiProvisioning::NotTheChosenCutter) {
        // Nothing was sent: say why and stay.
        co_await Alert(Localised("common_label_alert"), why, Localised("emb_btn_ok"));
        co_return;
    }
    co_await Sleep(std::chrono::milliseconds(2000));
    if (Alive(self))
        ShowPage(Page::ConnectUsualWiFi);
}

QCoro::Task<> VM::FindCutterAfterManualHandOver() {
    const QPointer<VM> self(this);
    const QString current = co_await FindCurrentNetworkSSIDAsync();
    if (!Alive(self) || current != WiFiSSID())
        co_return;
    if (ChosenCutterAP().isEmpty()) {
        ShowPage(Page::SaveMachine);
        co_return;
    }
    const QString address = co_await LocateMachineIpAddress_mDNS(ChosenCutterAP());
    if (!Alive(self))
        co_return;
    if (address.isEmpty()) {
        co_await Alert(Localised("common_label_alert"), Localised("crafting_new_connection_cant_find_cutter_info"),
                       Localised("emb_btn_ok"));
        if (Alive(self))
            ShowPage(Page::ScanUnsuccesful);
        co_return;
    }
    co_await OfferFoundCutter(address, ChosenCutterAP());
    if (Alive(self))
        ShowPage(Page::SaveMachine);
}

QCoro::Task<> VM::OfferFoundCutter(QString address, QString accessPointName) {
    const QPointer<VM> self(this);
    cutter::ReachableDevices::Identification identification;
    if (const auto probes = m_services.probes)
        identification = co_await probes->CheckHostIsKestrelMachine(address, true);
    if (!self)
        co_return;
    auto machine = std::make_shared<cutter::CraftingMachinesItem>();
    machine->SetAccessPointName(accessPointName);
    machine->SetmDNSName(QString());
    machine->SetLastKnownIPAddress(address);
    machine->SetMacAddress(identification && identification->first ? *identification->first : QString());
    machine->SetMachineSize(identification ? identification->second : cutter::CraftingMachineSize::unknown);
    machine->SetConnectionType(cutter::CraftingMachineConnectionType::wifi);
    auto item = std::make_shared<MachineNameItem>(accessPointName, machine);
    m_selectedMachineNameItem = item;
    SetMachineNameItems({item});
    SetSaveMachineNameText(machine->MachineName() ? machine->MachineName() : machine->AccessPointName());
}

} // namespace pages
