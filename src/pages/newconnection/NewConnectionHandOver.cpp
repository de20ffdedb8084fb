// The automatic Wi-Fi road: join the cutter's access point, hand it the home
// network's name and password, return to the home network and find the
// cutter there. Cancel stops the chain between any two of its steps.
#include "pages/newconnection/NewConnectionHandOver.h"

#include "pages/newconnection/HandOverText.h"
#include "pages/newconnection/NewConnectionChecks.h"
#include "pages/newconnection/NewConnectionCutterSearch.h"
#include "pages/newconnection/NewConnectionNetworkList.h"

#include "cutter/wifi/AccessPointPassphrase.h"
#include "cutter/discovery/ReachableDevices.h"
#include "cutter/wifi/IWifiConnector.h"
#include "cutter/wifi/KeyAgreementTables.h"
#include "shell/dialogs/IPageDialogService.h"

namespace pages {

using HandOver = NewConnectionHandOver;
using Status = HandOver::ScanMachineIPStatus;

namespace {

using newconnection_checks::Alive;

constexpr int kTryCountLimit = 10;
constexpr std::chrono::milliseconds kLookupPause{1000};

} // namespace

HandOver::NewConnectionHandOver(const NewConnectionServices& services, std::shared_ptr<const bool> closed, Scope busy,
                                Scope unhide, NewConnectionNetworkList& networks, NewConnectionCutterSearch& search)
    : NewConnectionRoad(services, std::move(closed), std::move(busy), std::move(unhide)), m_networks(networks),
      m_search(search) {}

QCoro::Task<std::pair<QString, Status>> HandOver::SwitchMachineToWiFiNetwork(QString machineAP_SSID, QString ssid,
                                                                                QString password) {
    const QPointer<HandOver> self(this);
    const auto busy = MakeBusyScope();
    const std::pair<QString, Status> giveUp{QString(), Status::failedGiveup};
    const QString joined = co_await ObtainDeviceCurrentNetworkSSID(kTryCountLimit);
    if (!Alive(self) || joined != machineAP_SSID)
        co_return giveUp;
    const QString addressOnAccessPoint = co_await ObtainDeviceCurrentIP(kTryCountLimit);
    if (!Alive(self) || addressOnAccessPoint.isEmpty())
        co_return giveUp;
    const auto sent = co_await SwitchCutterToLocalWiFi(ssid, password, QStringLiteral("0"),
                                                       Services().AccessPointAddress(), true, machineAP_SSID);
    if (!Alive(self))
        co_return giveUp;
    if (!sent.first.first) {
        co_await Services().Alert(QString(), QStringLiteral("Failed to send command to cutter to switch WiFi network."),
                       QStringLiteral("OK"));
        co_return giveUp;
    }
    co_await Services().Sleep(std::chrono::milliseconds(2000));
    if (!Alive(self))
        co_return giveUp;
    co_await ConnectDeviceToWiFiWithVerification(ssid, password);
    if (!Alive(self))
        co_return giveUp;
    const QString addressAtHome = co_await ObtainDeviceCurrentIP(kTryCountLimit);
    if (!Alive(self))
        co_return giveUp;
    if (addressAtHome.isEmpty()) {
        co_await Services().Alert(QStringLiteral("Failed to connect device to the specified WiFi network"),
                       QStringLiteral("Please verify the WiFi SSID and password, then try again."),
                       QStringLiteral("OK"));
        co_return std::pair<QString, Status>{QString(), Status::failedTryAgain};
    }
    const QString found = co_await m_search.LocateMachineIpAddress_mDNS(machineAP_SSID);
    if (!Alive(self) || found.isEmpty())
        co_return giveUp;
    co_return std::pair<QString, Status>{found, Status::success};
}

QCoro::Task<HandOver::HandOverResult> HandOver::SwitchCutterToLocalWiFi(QString EnterSSIDText, QString EnterPasswordText,
                                                            QString EnterIpText, QString EnterMachineAddressText,
                                                            bool useEncryptedMethod, QString accessPointName) {
    namespace WP = cutter::WifiProvisioning;
    const auto probes = Services().probes;
    if (!probes)
        co_return HandOverResult{{false, WP::NoConnection},
                                 Services().Localised("crafting_new_connection_couldnot_make_connection_pavonis")};
    const auto tables = Services().preferences ? cutter::KeyAgreementTables::FromPreferences(*Services().preferences)
                                               : cutter::KeyAgreementTables::Default();
    if (!tables)
        co_return HandOverResult{{false, WP::CredentialsRefused},
                                 Services().Localised("crafting_new_connection_handover_key_tables")};
    WP::Request request;
    request.host = EnterMachineAddressText;
    request.ssid = EnterSSIDText;
    request.password = EnterPasswordText;
    request.addressSection = EnterIpText;
    request.encrypted = useEncryptedMethod;
    request.accessPointName = accessPointName;
    const auto outcome = co_await WP::HandOver(std::move(request), *probes, *tables);
    const QString hint = QStringLiteral("Failed to send the Wi-Fi credentials to the Pavonis {0}.");
    co_return HandOverResult{outcome.result, HandOverFailureText(Services().i18n.get(), outcome,
                                                                 EnterMachineAddressText, accessPointName, hint)};
}

QCoro::Task<bool> HandOver::SwitchDeviceToCutterIfNecessary(QString machineAP_SSID, bool allowRepeat) {
    const QString current = co_await m_networks.FindCurrentNetworkSSIDAsync();
    if (current == machineAP_SSID)
        co_return true;
    const bool joined = co_await ConnectToCutterAsAccessPoint(machineAP_SSID, allowRepeat);
    co_return joined;
}

QCoro::Task<bool> HandOver::ConnectToCutterAsAccessPoint(QString machineAP_SSID, bool allowRepeat) {
    const QPointer<HandOver> self(this);
    const auto busy = MakeBusyScope();
    for (;;) {
        const bool joined = co_await ConnectDeviceToWiFiWithVerification(
            machineAP_SSID, cutter::AccessPointPassphrase::Read(Services().preferences.get()));
        if (!Alive(self))
            co_return false;
        if (joined || !allowRepeat)
            co_return joined;
        const auto dialogs = Services().pageDialog;
        if (!dialogs)
            co_return false;
        const bool again = co_await dialogs->DisplayAlertAsync(
            QString(), Services().Localised("crafting_new_connection_couldnot_connect_pavonis_machine_hotspot"),
            Services().Localised("common_label_try_again"), Services().Localised("emb_btn_cancel"));
        if (!again || !Alive(self))
            co_return false;
    }
}

QCoro::Task<bool> HandOver::ConnectDeviceToWiFiWithVerification(QString targetWiFiSSID, QString targetWiFiPassword) {
    const QPointer<HandOver> self(this);
    const auto wifi = Services().Wifi();
    bool joined = false;
    if (wifi)
        joined = co_await wifi->ConnectToWifi(targetWiFiSSID, targetWiFiPassword);
    if (joined || !Alive(self))
        co_return joined;
    const QString current = co_await ObtainDeviceCurrentNetworkSSID(kTryCountLimit);
    co_return current == targetWiFiSSID;
}

QCoro::Task<QString> HandOver::ObtainDeviceCurrentNetworkSSID(int tryCountLimit) {
    const QPointer<HandOver> self(this);
    QString name = co_await m_networks.FindCurrentNetworkSSIDAsync();
    for (int reads = 0; name.isEmpty() && Alive(self);) {
        co_await Services().Sleep(kLookupPause);
        if (!Alive(self))
            break;
        name = co_await m_networks.FindCurrentNetworkSSIDAsync();
        if (++reads > tryCountLimit)
            break;
    }
    co_return name;
}

QCoro::Task<QString> HandOver::ObtainDeviceCurrentIP(int tryCountLimit) {
    const QPointer<HandOver> self(this);
    QString address;
    for (int reads = 1; Alive(self); ++reads) {
        co_await Services().Sleep(kLookupPause);
        if (!Alive(self) || !Services().probes)
            break;
        address = Services().probes->FindCurrentDeviceIP();
        if (!address.isEmpty() || reads > tryCountLimit)
            break;
    }
    co_return address;
}

} // namespace pages
