#pragma once
// The automatic Wi-Fi road: join the cutter's access point, hand it the home
// network's name and password, return to the home network and find the
// cutter there. Cancel stops the chain between any two of its steps.
#include "pages/newconnection/NewConnectionRoad.h"

#include "cutter/wifi/WifiProvisioning.h"

#include <utility>

namespace pages {

class NewConnectionCutterSearch;
class NewConnectionNetworkList;

class NewConnectionHandOver : public NewConnectionRoad {
public:
    enum class ScanMachineIPStatus { success = 0, failedTryAgain = 1, failedGiveup = 2 };
    // The built hand-over to the cutter at EnterMachineAddressText: (sent, code) and, when not
    // sent, why, in the user's language.
    using HandOverResult = std::pair<cutter::WifiProvisioning::Result, QString>;

    // `networks` and `search` are the page's other roads; they live as long as this one.
    NewConnectionHandOver(const NewConnectionServices& services, std::shared_ptr<const bool> closed, Scope busy,
                          Scope unhide, NewConnectionNetworkList& networks, NewConnectionCutterSearch& search);

    // Hands the home network `ssid` to the cutter on the access point the
    // computer is on and finds it at home: (its address, how it went).
    QCoro::Task<std::pair<QString, ScanMachineIPStatus>> SwitchMachineToWiFiNetwork(QString machineAP_SSID,
                                                                                  QString ssid, QString password);
    QCoro::Task<HandOverResult> SwitchCutterToLocalWiFi(QString EnterSSIDText, QString EnterPasswordText,
                                                        QString EnterIpText, QString EnterMachineAddressText,
                                                        bool useEncryptedMethod, QString accessPointName);
    QCoro::Task<bool> SwitchDeviceToCutterIfNecessary(QString machineAP_SSID, bool allowRepeat);
    QCoro::Task<bool> ConnectToCutterAsAccessPoint(QString machineAP_SSID, bool allowRepeat);
    QCoro::Task<bool> ConnectDeviceToWiFiWithVerification(QString targetWiFiSSID, QString targetWiFiPassword);
    QCoro::Task<QString> ObtainDeviceCurrentNetworkSSID(int tryCountLimit);
    QCoro::Task<QString> ObtainDeviceCurrentIP(int tryCountLimit);

private:
    NewConnectionNetworkList& m_networks;
    NewConnectionCutterSearch& m_search;
};

} // namespace pages
