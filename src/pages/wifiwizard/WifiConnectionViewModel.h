#pragma once
// The stand-alone Wi-Fi set-up wizard: seven steps that find a cutter at its
// access point, hand it the home network in the encrypted exchange and find
// it again at its new address, which is remembered. Step changes are
// coroutines on the UI thread; a Next or Previous while one runs is ignored.
#include "shell/viewmodels/BindableBase.h"
#include "shell/viewmodels/Command.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <utility>

namespace core {
class IPreferences;
} // namespace core
namespace cutter {
class IWifiConnector;
class ReachableDevices;
} // namespace cutter
namespace shell {
class IAnalytics;
class II18n;
class INavigationService;
class IPageDialogService;
} // namespace shell

namespace pages {

struct WifiConnectionServices {
    std::shared_ptr<shell::INavigationService> navigation;
    std::shared_ptr<core::IPreferences> preferences;
    std::shared_ptr<shell::IPageDialogService> pageDialog;
    std::shared_ptr<shell::IAnalytics> analytics; // kept nowhere
    std::shared_ptr<shell::II18n> i18n;
    std::shared_ptr<const cutter::ReachableDevices> probes;
    std::shared_ptr<cutter::IWifiConnector> wifi; // none: the one the platform head registered
};

class WifiConnectionViewModel : public shell::BindableBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by navigation")
public:
    enum class WIFIConnectionPage : qint32 {
        InitiateMachineScreen = 0,
        ConnectMachineWifi = 1,
        EnterMachineAddress = 2,
        EnterNetworkInfo = 3,
        ReconnectNetwork = 4,
        EnterFinalMachineAddress = 5,
        ConnectionSuccessful = 6,
    };
    Q_ENUM(WIFIConnectionPage)
    using Page = WIFIConnectionPage;
    using Text = std::optional<QString>;

private:
    Q_PROPERTY(WIFIConnectionPage VisiblePage READ VisiblePage NOTIFY VisiblePageChanged)
    Q_PROPERTY(bool ReconnectIsScanning READ ReconnectIsScanning NOTIFY ReconnectIsScanningChanged)
    Q_PROPERTY(bool NetworkPasswordIsHidden READ NetworkPasswordIsHidden WRITE SetNetworkPasswordIsHidden NOTIFY
                   NetworkPasswordIsHiddenChanged)
    Q_PROPERTY(QString FinalMachineIPAddress READ FinalMachineIPAddress WRITE SetFinalMachineIPAddress NOTIFY
                   FinalMachineIPAddressChanged)
    Q_PROPERTY(QString EnterMachineAddressText READ EnterMachineAddressText WRITE SetEnterMachineAddressText NOTIFY
                   EnterMachineAddressTextChanged)
    Q_PROPERTY(QString EnterSSIDText READ EnterSSIDText WRITE SetEnterSSIDText NOTIFY EnterSSIDTextChanged)
    Q_PROPERTY(QString EnterPasswordText READ EnterPasswordText WRITE SetEnterPasswordText NOTIFY EnterPasswordTextChanged)
    Q_PROPERTY(bool EnterIpAuto READ EnterIpAuto WRITE SetEnterIpAuto NOTIFY EnterIpAutoChanged)
    Q_PROPERTY(QString EnterIpText READ EnterIpText WRITE SetEnterIpText NOTIFY EnterIpTextChanged)
    Q_PROPERTY(bool ScanWifiButtonIsEnabled READ ScanWifiButtonIsEnabled WRITE SetScanWifiButtonIsEnabled NOTIFY
                   ScanWifiButtonIsEnabledChanged)
    Q_PROPERTY(bool ScanWifiButtonIsEnableWithPlatformCheck READ ScanWifiButtonIsEnableWithPlatformCheck NOTIFY
                   ScanWifiButtonIsEnabledChanged)
    Q_PROPERTY(QString DialogWarningTitle READ DialogWarningTitle CONSTANT)
    Q_PROPERTY(QString AccessPointPassphrase READ AccessPointPassphrase CONSTANT)
    // The Hidden check box takes a command object.
    Q_PROPERTY(shell::Command* ToggleNetworkPasswordIsHiddenCommandObject READ ToggleNetworkPasswordIsHiddenCommandObject
                   CONSTANT)

public:
    static constexpr const char* FinalMachineIPAddressKey = "FinalMachineIPAddress";
    static constexpr const char* DefaultFinalMachineIPAddress = "192.168.16.254";

    explicit WifiConnectionViewModel(WifiConnectionServices services, QObject* parent = nullptr);
    ~WifiConnectionViewModel() override;

    Page VisiblePage() const { return m_visiblePage; }
    bool ReconnectIsScanning() const { return m_reconnectIsScanning; }
    bool NetworkPasswordIsHidden() const { return m_networkPasswordIsHidden; }
    void SetNetworkPasswordIsHidden(bool value);
    QString FinalMachineIPAddress() const { return m_finalMachineIPAddress.value_or(QString()); }
    const Text& FinalMachineIPAddressText() const { return m_finalMachineIPAddress; }
    // Every set is stored, changed or not.
    void SetFinalMachineIPAddress(const QString& value);
    QString EnterMachineAddressText() const { return m_enterMachineAddressText.value_or(QString()); }
    // Unset differs from empty: only an empty address is refused by Next.
    const Text& EnterMachineAddress() const { return m_enterMachineAddressText; }
    void SetEnterMachineAddressText(const QString& value);
    QString EnterSSIDText() const { return m_enterSSIDText; }
    void SetEnterSSIDText(const QString& value);
    QString EnterPasswordText() const { return m_enterPasswordText; }
    void SetEnterPasswordText(const QString& value);
    bool EnterIpAuto() const { return m_enterIpAuto; }
    void SetEnterIpAuto(bool value);
    QString EnterIpText() const { return m_enterIpAuto ? QStringLiteral("0") : m_enterIpText; }
    void SetEnterIpText(const QString& value);
    bool ScanWifiButtonIsEnabled() const { return ScanWifiButtonIsEnableWithPlatformCheck(); }
    void SetScanWifiButtonIsEnabled(bool value);
    // The network scan and its picker belong to phones: never on the desktop.
    bool ScanWifiButtonIsEnableWithPlatformCheck() const { return false; }
    QString DialogWarningTitle() const;
    QString AccessPointPassphrase() const;
    shell::Command* ToggleNetworkPasswordIsHiddenCommandObject() const { return m_togglePasswordCommand; }
    // True while a step change runs; Next and Previous are ignored meanwhile.
    bool IsChangingPage() const { return m_changingPage; }

    // ---- commands ----
    Q_INVOKABLE void InitiateMachineCancelButtonClick() { GoBack(); }
    Q_INVOKABLE void InitiateMachineNextButtonClick() { ChangePage(Page::ConnectMachineWifi); }
    Q_INVOKABLE void ConnectMachineWifiPreviousButtonClick() { ChangePage(Page::InitiateMachineScreen); }
    Q_INVOKABLE void ConnectMachineWifiNextButtonClick() { ChangePage(Page::EnterMachineAddress); }
    Q_INVOKABLE void EnterMachineAddressPreviousButtonClick() { ChangePage(Page::ConnectMachineWifi); }
    Q_INVOKABLE void EnterMachineAddressNextButtonClick() { ChangePage(Page::EnterNetworkInfo); }
    Q_INVOKABLE void EnterMachineAddressRefreshButtonClick();
    Q_INVOKABLE void EnterNetworkInfoPreviousButtonClick() { ChangePage(Page::EnterMachineAddress); }
    Q_INVOKABLE void EnterNetworkInfoNextButtonClick() { ChangePage(Page::ReconnectNetwork); }
    Q_INVOKABLE void EnterNetworkInfoScanSSID();
    Q_INVOKABLE void ToggleNetworkPasswordIsHiddenCmd() { SetNetworkPasswordIsHidden(!m_networkPasswordIsHidden); }
    Q_INVOKABLE void EnterIpAutoToggleCmd() { SetEnterIpAuto(!m_enterIpAuto); }
    Q_INVOKABLE void ReconnectNetworkPreviousButtonClick() { ChangePage(Page::EnterNetworkInfo); }
    Q_INVOKABLE void ReconnectNetworkNextButtonClick() { ChangePage(Page::EnterFinalMachineAddress); }
    Q_INVOKABLE void EnterFinalMachineAddressPreviousButtonClick() { ChangePage(Page::ReconnectNetwork); }
    Q_INVOKABLE void EnterFinalMachineAddressNextButtonClick() { ChangePage(Page::ConnectionSuccessful); }
    Q_INVOKABLE void EnterFinalMachineAddressRefreshButtonClick();
    Q_INVOKABLE void DoneButtonClick() { GoBack(); }

    // ---- the work (awaitable for tests) ----
    // The step change; ignored (finishes at once) while another runs.
    QCoro::Task<> OnChangePage(Page target);
    QCoro::Task<> EnterMachineAddressRefreshAsync();
    QCoro::Task<> EnterFinalMachineAddressRefreshAsync();
    QCoro::Task<> SearchForAutoDNSMachine();
    // (sent, why not) of the encrypted hand-over to EnterMachineAddressText.
    QCoro::Task<std::pair<bool, QString>> SwitchCutterToALocalWiFi();
    QCoro::Task<> OnEnterNetworkInfoScanSSID();

signals:
    void VisiblePageChanged();
    void ReconnectIsScanningChanged();
    void NetworkPasswordIsHiddenChanged();
    void FinalMachineIPAddressChanged();
    void EnterMachineAddressTextChanged();
    void EnterSSIDTextChanged();
    void EnterPasswordTextChanged();
    void EnterIpAutoChanged();
    void EnterIpTextChanged();
    void ScanWifiButtonIsEnabledChanged();

private:
    void ChangePage(Page target);
    void GoBack();
    void SetVisiblePage(Page page);
    QCoro::Task<> Alert(QString title, QString message, QString button);
    QString Localised(const char* key) const;

    WifiConnectionServices m_services;
    Page m_visiblePage = Page::InitiateMachineScreen;
    bool m_reconnectIsScanning = false;
    bool m_networkPasswordIsHidden = true;
    Text m_finalMachineIPAddress;
    Text m_enterMachineAddressText;
    QString m_enterSSIDText;
    QString m_enterPasswordText;
    bool m_enterIpAuto = false;
    QString m_enterIpText = QStringLiteral("200");
    bool m_scanWifiButtonIsEnabled = true;
    bool m_changingPage = false;
    shell::Command* m_togglePasswordCommand = nullptr;
    // Set when the wizard goes: searches still running write nothing more.
    std::shared_ptr<bool> m_gone = std::make_shared<bool>(false);
};

} // namespace pages
