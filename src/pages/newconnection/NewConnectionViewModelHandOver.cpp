// The automatic Wi-Fi road: join the cutter's access point, hand it the home
// network's name and password, return to the home network and find the
// cutter there. Cancel stops the chain between any two of its steps.
#include "NewConnectionViewModel.h"

#include "pages/newconnection/HandOverText.h"
#include "pages/newconnection/NewConnectionChecks.h"
#include "SSIDEntry.h"

#include "cutter/discovery/ReachableDevices.h"
#include "cutter/wifi/IWifiConnector.h"
#include "cutter/wifi/KeyAgreementTables.h"
#include "shell/dialogs/IPageDialogService.h"

namespace pages {

using VM = NewConnectionViewModel;
using Page = VM::NewConnectionPage;
using Status = VM::ScanMachineIPStatus;

namespace {

using newconnection_checks::Alive;
using newconnection_checks::Blank;

constexpr int kTryCountLimit = 10;
constexpr std::chrono::milliseconds kLookupPause{1000};

} // namespace

QCoro::Task<> VM::OnEnterSSIDAndPasswordContinueAsync() {
    const QPointer<VM> self(this);
    SetText(m_wiFiSSID, std::nullopt, "WiFiSSID");
    for (SSIDEntry* entry : SSIDs()) {
        if (entry->IsSelected()) {
            SetWiFiSSID(entry->Name());
            break;
        }
    }
    if (!m_wiFiSSID || m_wiFiSSID->isEmpty())
        co_return;
    if (Blank(m_wiFiPassword)) {
        co_await Alert(Localised("common_label_alert"), Localised("crafting_machine_wifi_password_empty_message"),
                       Localised("emb_btn_ok"));
        co_return;
    }
    Page next = Page::Unknown;
    if (ChosenCutterAP().isEmpty()) {
        if (m_previousPage == Page::ResetMachine)
            next = Page::ConnectMachineWiFi;
    } else {
        next = co_await ProcessSwitchMachineToWiFiNetwork(ChosenCutterAP());
        if (!Alive(self))
            co_return;
    }
    if (next == Page::Unknown)
        co_return;
    m_previousPage = m_visiblePage;
    ShowPage(next);
}

QCoro::Task<Page> VM::ProcessSwitchMachineToWiFiNetwork(QString machineAP_SSID) {
    const QPointer<VM> self(this);
    const auto busy = MakeBusyScope();
    // The connector's binding goes whatever the outcome.
    struct Release {
        std::shared_ptr<cutter::IWifiConnector> wifi;
        ~Release() {
            if (wifi)
                wifi->ReleaseNetworkBinding();
        }
    } release{Wifi()};

    // Every await stands alone: g++ 12 mishandles one that suspends inside a condition.
    const bool permitted = co_await EnsureHavePermissionToLocation();
    if (!Alive(self))
        co_return Page::Unknown;
    if (!permitted)
        co_return Page::ConnectMachineWiFi;
    const bool onAccessPoint = co_await SwitchDeviceToCutterIfNecessary(machineAP_SSID, true);
    if (!Alive(self))
        co_return Page::Unknown;
    if (!onAccessPoint)
        co_return Page::ConnectMachineWiFi;
    const auto [address, status] = co_await SwitchMachineToWiFiNetwork(machineAP_SSID);
    if (!Alive(self))
        co_return Page::Unknown;
    if (status == Status::failedTryAgain)
        co_return Page::ResetMachine;
    if (status == Status::failedGiveup)
        co_return Page::ScanUnsuccesful;
    co_await OfferFoundCutter(address, machineAP_SSID);
    co_return Alive(self) ? Page::SaveMachine : Page::Unknown;
}

QCoro::Task<std::pair<QString, Status>> VM::SwitchMachineToWiFiNetwork(QString machineAP_SSID) {
    const QPointer<VM> self(this);
    const auto busy = MakeBusyScope();
    const std::pair<QString, Status> giveUp{QString(), Status::failedGiveup};
    const QString joined = co_await ObtainDeviceCurrentNetworkSSID(kTryCountLimit);
    if (!Alive(self) || joined != machineAP_SSID)
        co_return giveUp;
    const QString addressOnAccessPoint = co_await ObtainDeviceCurrentIP(kTryCountLimit);
    if (!Alive(self) || addressOnAccessPoint.isEmpty())
        co_return giveUp;
    const auto sent = co_await SwitchCutterToLocalWiFi(WiFiSSID(), WiFiPassword(), QStringLiteral("0"),
                                                       AccessPointAddress(), true, machineAP_SSID);
    if (!Alive(self))
        co_return giveUp;
    if (!sent.first.first) {
        co_await Alert(QString(), QStringLiteral("Failed to send command to cutter to switch WiFi network."),
                       QStringLiteral("OK"));
        co_return giveUp;
    }
    co_await Sleep(std::chrono::milliseconds(2000));
    if (!Alive(self))
        co_return giveUp;
    co_await ConnectDeviceToWiFiWithVerification(WiFiSSID(), WiFiPassword());
    if (!Alive(self))
        co_return giveUp;
    const QString addressAtHome = co_await ObtainDeviceCurrentIP(kTryCountLimit);
    if (!Alive(self))
        co_return giveUp;
    if (addressAtHome.isEmpty()) {
        co_await Alert(QStringLiteral("Failed to connect device to the specified WiFi network"),
                       QStringLiteral("Please verify the WiFi SSID and password, then try again."),
                       QStringLiteral("OK"));
        co_return std::pair<QString, Status>{QString(), Status::failedTryAgain};
    }
    const QString found = co_await LocateMachineIpAddress_mDNS(machineAP_SSID);
    if (!Alive(self) || found.isEmpty())
        co_return giveUp;
    co_return std::pair<QString, Status>{found, Status::success};
}

QCoro::Task<VM::HandOverResult> VM::SwitchCutterToLocalWiFi(QString EnterSSIDText, QString EnterPasswordText,
                                                            QString EnterIpText, QString EnterMachineAddressText,
                                                            bool useEncryptedMethod, QString accessPointName) {
    namespace WP = cutter::WifiProvisioning;
    const auto probes = m_services.probes;
    if (!probes)
        co_return HandOverResult{{false, WP::NoConnection},
                                 Localised("crafting_new_connection_couldnot_make_connection_pavonis")};
    const auto tables = m_services.preferences ? cutter::KeyAgreementTables::FromPreferences(*m_services.preferences)
                                               : cutter::KeyAgreementTables::Default();
    if (!tables)
        co_return HandOverResult{{false, WP::CredentialsRefused},
                                 Localised("crafting_new_connection_handover_key_tables")};
    WP::Request request;
    request.host = EnterMachineAddressText;
    request.ssid = EnterSSIDText;
    request.password = EnterPasswordText;
    request.addressSection = EnterIpText;
    request.encrypted = useEncryptedMethod;
    request.accessPointName = accessPointName;
    const auto outcome = co_await WP::HandOver(std::move(request), *probes, *tables);
    const QString hint = QStringLiteral("Failed to send the Wi-Fi credentials to the Pavonis {0}.");
    co_return HandOverResult{outcome.result, HandOverFailureText(m_services.i18n.get(), outcome,
                                                                 EnterMachineAddressText, accessPointName, hint)};
}

QCoro::Task<bool> VM::SwitchDeviceToCutterIfNecessary(QString machineAP_SSID, bool allowRepeat) {
    const QString current = co_await FindCurrentNetworkSSIDAsync();
    if (current == machineAP_SSID)
        co_return true;
    const bool joined = co_await ConnectToCutterAsAccessPoint(machineAP_SSID, allowRepeat);
    co_return joined;
}

QCoro::Task<bool> VM::ConnectToCutterAsAccessPoint(QString machineAP_SSID, bool allowRepeat) {
    const QPointer<VM> self(this);
    const auto busy = MakeBusyScope();
    for (;;) {
        const bool joined = co_await ConnectDeviceToWiFiWithVerification(machineAP_SSID, AccessPointPassphrase());
        if (!Alive(self))
            co_return false;
        if (joined || !allowRepeat)
            co_return joined;
        const auto dialogs = m_services.pageDialog;
        if (!dialogs)
            co_return false;
        const bool again = co_await dialogs->DisplayAlertAsync(
            QString(), Localised("crafting_new_connection_couldnot_connect_pavonis_machine_hotspot"),
            Localised("common_label_try_again"), Localised("emb_btn_cancel"));
        if (!again || !Alive(self))
            co_return false;
    }
}

QCoro::Task<bool> VM::ConnectDeviceToWiFiWithVerification(QString targetWiFiSSID, QString targetWiFiPassword) {
    const QPointer<VM> self(this);
    const auto wifi = Wifi();
    bool joined = false;
    if (wifi)
        joined = co_await wifi->ConnectToWifi(targetWiFiSSID, targetWiFiPassword);
    if (joined || !Alive(self))
        co_return joined;
    const QString current = co_await ObtainDeviceCurrentNetworkSSID(kTryCountLimit);
    co_return current == targetWiFiSSID;
}

QCoro::Task<QString> VM::ObtainDeviceCurrentNetworkSSID(int tryCountLimit) {
    const QPointer<VM> self(this);
    QString name = co_await FindCurrentNetworkSSIDAsync();
    for (int reads = 0; name.isEmpty() && Alive(self);) {
        co_await Sleep(kLookupPause);
        if (!Alive(self))
            break;
        name = co_await FindCurrentNetworkSSIDAsync();
        if (++reads > tryCountLimit)
            break;
    }
    co_return name;
}

QCoro::Task<QString> VM::ObtainDeviceCurrentIP(int tryCountLimit) {
    const QPointer<VM> self(this);
    QString address;
    for (int reads = 1; Alive(self); ++reads) {
        co_await Sleep(kLookupPause);
        if (!Alive(self) || !m_services.probes)
            break;
        address = m_services.probes->FindCurrentDeviceIP();
        if (!address.isEmpty() || reads > tryCountLimit)
            break;
    }
    co_return address;
}

} // namespace pages
