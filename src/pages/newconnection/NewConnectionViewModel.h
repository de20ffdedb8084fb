#pragma once
// The add-a-cutter wizard: its steps and the moves between them, the visit
// history that picks the save road at Finish and the busy counter behind the
// grey veil. Its roads are collaborators of their own: the search for a
// cutter (USB, network search, typed address), the Wi-Fi lists and the
// hand-over of the home network through the cutter's access point. Cancel
// drops whatever road is still running: nothing it finds afterwards is shown
// or sent on.
#include "pages/newconnection/NewConnectionCutterSearch.h"
#include "pages/newconnection/NewConnectionHandOver.h"
#include "pages/newconnection/NewConnectionNetworkList.h"
#include "pages/newconnection/NewConnectionRoad.h"
#include "shell/helpers/ScopeGuard.h"
#include "shell/viewmodels/ViewModelBaseEx.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace pages {

class MachineNameItem;
class SSIDEntry;

class NewConnectionViewModel : public shell::ViewModelBaseEx {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by navigation")
public:
    enum class NewConnectionPage : qint32 {
        Unknown = 0,
        DesktopStart = 1,
        WifiStart = 2,
        WifiSetup = 3,
        PlugInUSBCable = 4,
        ScanUnsuccesful = 5,
        ScanSuccessful = 6,
        EnterIPManually = 7,
        WifiSetUpMenu = 8,
        ResetMachine = 9,
        EnterSSIDAndPassword = 10,
        OtherWiFiNetwork = 11,
        ConnectMachineWiFi = 12,
        ConnectUsualWiFi = 13,
        UseMachineScreen = 14,
        SaveMachine = 15,
    };
    Q_ENUM(NewConnectionPage)
    enum class SpinnerIncrement { plus1 = 0, minus1 = 1 };
    using CollectWiFiResult = NewConnectionNetworkList::CollectWiFiResult;
    using ScanMachineIPStatus = NewConnectionHandOver::ScanMachineIPStatus;
    using Page = NewConnectionPage;

private:
    Q_PROPERTY(NewConnectionPage VisiblePage READ VisiblePage NOTIFY VisiblePageChanged)
    Q_PROPERTY(bool CanCancel READ CanCancel NOTIFY CanCancelChanged)
    Q_PROPERTY(bool CanGoBack READ CanGoBack NOTIFY CanGoBackChanged)
    Q_PROPERTY(bool BackButtonVisible READ BackButtonVisible NOTIFY BackButtonVisibleChanged)
    Q_PROPERTY(bool CancelButtonVisible READ CancelButtonVisible NOTIFY CancelButtonVisibleChanged)
    Q_PROPERTY(bool CanContinue READ CanContinue NOTIFY CanContinueChanged)
    Q_PROPERTY(bool CanFinish READ CanFinish NOTIFY CanFinishChanged)
    Q_PROPERTY(NewConnectionPage ContinueParameter READ ContinueParameter NOTIFY VisiblePageChanged)
    Q_PROPERTY(QString ContinueHelpID READ ContinueHelpID NOTIFY VisiblePageChanged)
    Q_PROPERTY(bool ShouldObscurePassword READ ShouldObscurePassword WRITE SetShouldObscurePassword NOTIFY
                   ShouldObscurePasswordChanged)
    Q_PROPERTY(QString GlyphForShowPassword READ GlyphForShowPassword NOTIFY GlyphForShowPasswordChanged)
    Q_PROPERTY(QString DialogWarningTitle READ DialogWarningTitle CONSTANT)
    Q_PROPERTY(QString IpAddressPartOne READ IpAddressPartOne WRITE SetIpAddressPartOne NOTIFY IpAddressPartOneChanged)
    Q_PROPERTY(QString IpAddressPartTwo READ IpAddressPartTwo WRITE SetIpAddressPartTwo NOTIFY IpAddressPartTwoChanged)
    Q_PROPERTY(QString IpAddressPartThree READ IpAddressPartThree WRITE SetIpAddressPartThree NOTIFY
                   IpAddressPartThreeChanged)
    Q_PROPERTY(QString IpAddressPartFour READ IpAddressPartFour WRITE SetIpAddressPartFour NOTIFY
                   IpAddressPartFourChanged)
    Q_PROPERTY(bool IsShowingScanningSpinner READ IsShowingScanningSpinner NOTIFY IsShowingScanningSpinnerChanged)
    Q_PROPERTY(editor::ObjectListModel* MachineNameItems READ MachineNameItemsModel NOTIFY MachineNameItemsChanged)
    Q_PROPERTY(bool NetworkSearchUnavailable READ NetworkSearchUnavailable NOTIFY NetworkSearchUnavailableChanged)
    Q_PROPERTY(QString SaveMachineName READ SaveMachineName WRITE SetSaveMachineName NOTIFY SaveMachineNameChanged)
    Q_PROPERTY(QString WiFiSSID READ WiFiSSID WRITE SetWiFiSSID NOTIFY WiFiSSIDChanged)
    Q_PROPERTY(QString WiFiPassword READ WiFiPassword WRITE SetWiFiPassword NOTIFY WiFiPasswordChanged)
    Q_PROPERTY(bool IsUsbAvailable READ IsUsbAvailable NOTIFY IsUsbAvailableChanged)
    Q_PROPERTY(editor::ObjectListModel* SSIDs READ SSIDsModel NOTIFY SSIDsChanged)
    Q_PROPERTY(QString ChosenCutterAP READ ChosenCutterAP NOTIFY ChosenCutterAPChanged)
    Q_PROPERTY(bool CanSearchForSSIDNetworks READ CanSearchForSSIDNetworks NOTIFY CanSearchForSSIDNetworksChanged)
    Q_PROPERTY(QString AccessPointPassphrase READ AccessPointPassphrase CONSTANT)

public:
    static constexpr const char* NewMachineResultKey = "NewMachineResultKey";
    using ManualScanResult = NewConnectionCutterSearch::ManualScanResult;
    using Text = std::optional<QString>;
    using CollectWiFiOutcome = NewConnectionNetworkList::CollectWiFiOutcome;
    using HandOverResult = NewConnectionHandOver::HandOverResult;
    static constexpr const char* CutterAccessPointPrefix = NewConnectionNetworkList::CutterAccessPointPrefix;

    explicit NewConnectionViewModel(NewConnectionServices services, QObject* parent = nullptr);
    ~NewConnectionViewModel() override;

    void Initialize(const shell::NavigationParameters& parameters) override;

    // ---- state ----
    Page VisiblePage() const { return m_visiblePage; }
    Page PreviousPage() const { return m_previousPage; }
    void SetPreviousPage(Page page) { m_previousPage = page; }
    const QList<Page>& PageVisitOrder() const { return m_pageVisitOrder; }
    bool CanCancel() const { return m_canCancel; }
    void SetForceGoBackIsDisabled(bool value);
    bool CanGoBack() const;
    bool BackButtonVisible() const { return m_visiblePage != Page::SaveMachine; }
    bool CancelButtonVisible() const { return m_visiblePage != Page::SaveMachine; }
    bool CanContinue() const;
    bool CanFinish() const { return m_visiblePage == Page::SaveMachine; }
    Page ContinueParameter() const;
    QString ContinueHelpID() const;
    bool ShouldObscurePassword() const { return m_shouldObscurePassword; }
    void SetShouldObscurePassword(bool value);
    QString GlyphForShowPassword() const;
    QString DialogWarningTitle() const;
    QString IpAddressPartOne() const { return m_ipParts[0].value_or(QString()); }
    QString IpAddressPartTwo() const { return m_ipParts[1].value_or(QString()); }
    QString IpAddressPartThree() const { return m_ipParts[2].value_or(QString()); }
    QString IpAddressPartFour() const { return m_ipParts[3].value_or(QString()); }
    void SetIpAddressPartOne(const QString& value) { SetIpAddressPart(0, value); }
    void SetIpAddressPartTwo(const QString& value) { SetIpAddressPart(1, value); }
    void SetIpAddressPartThree(const QString& value) { SetIpAddressPart(2, value); }
    void SetIpAddressPartFour(const QString& value) { SetIpAddressPart(3, value); }
    // Null parts are kept apart from empty ones for the address check.
    const Text& IpAddressPart(int index) const { return m_ipParts[index]; }
    void SetIpAddressPart(int index, const Text& value);
    bool IsShowingScanningSpinner() const { return m_isShowingScanningSpinner; }
    int SpinnerCounter() const { return m_spinnerCounter.load(); }
    editor::ObjectListModel* MachineNameItemsModel() const { return m_search->Model(); }
    // The items of the list shown; empty before the first search.
    std::vector<MachineNameItem*> MachineNameItems() const { return m_search->Items(); }
    // The last network search could not run: the computer's mDNS resolver did not answer.
    bool NetworkSearchUnavailable() const { return m_search->SearchUnavailable(); }
    QString SaveMachineName() const { return m_saveMachineName.value_or(QString()); }
    const Text& SaveMachineNameText() const { return m_saveMachineName; }
    void SetSaveMachineName(const QString& value) { SetSaveMachineNameText(value); }
    void SetSaveMachineNameText(const Text& value);
    QString WiFiSSID() const { return m_wiFiSSID.value_or(QString()); }
    void SetWiFiSSID(const QString& value);
    QString WiFiPassword() const { return m_wiFiPassword.value_or(QString()); }
    const Text& WiFiPasswordText() const { return m_wiFiPassword; }
    void SetWiFiPassword(const QString& value) { SetWiFiPasswordText(value); }
    void SetWiFiPasswordText(const Text& value);
    bool IsUsbAvailable() const { return m_isUsbAvailable; }
    const std::optional<ManualScanResult>& LastManualIPAddressScanResult() const {
        return m_search->LastManualIPAddressScanResult();
    }
    editor::ObjectListModel* SSIDsModel() const { return m_networks->Model(); }
    std::vector<SSIDEntry*> SSIDs() const { return m_networks->Entries(); }
    QString ChosenCutterAP() const { return m_networks->ChosenCutterAP(); }
    bool CanSearchForSSIDNetworks() const { return m_networks->CanSearchForSSIDNetworks(); }
    QString AccessPointPassphrase() const;

    // ---- commands (the page's buttons) ----
    Q_INVOKABLE void ContinueCommand();
    Q_INVOKABLE void NextPageCommand(int page);
    Q_INVOKABLE void BackPageCommand() { OnBackPage(); }
    Q_INVOKABLE void CloseNewConnectionCommand() { OnCloseNewConnection(); }
    Q_INVOKABLE void ApplyNewConnectionCommand() { OnApplyNewConnection(); }
    Q_INVOKABLE void MachineSelectCommand(QObject* item);
    Q_INVOKABLE void MachineNameCompleted() { OnMachineNameCompleted(); }
    Q_INVOKABLE void WifiPasswordCompleted() { OnWifiPasswordCompleted(); }
    Q_INVOKABLE void TogglePasswordVisibleCmd(const QVariant& passwordEntry = {}) { OnTogglePasswordVisible(passwordEntry); }
    Q_INVOKABLE void WifiSetupConnectedYesCommand();
    Q_INVOKABLE void WifiSetupConnectedDontKnowCommand();
    Q_INVOKABLE void ScanPageTrySearchingAgainCmd();
    Q_INVOKABLE void PlugInUSBCableContinueCommand();
    Q_INVOKABLE void SSIDEntryTappedCommand(QObject* item) { m_networks->Select(item); }
    Q_INVOKABLE void EnterSSIDAndPasswordContinueCommand();
    Q_INVOKABLE void OtherNetworksContinueCmd();

    // ---- flow ----
    QCoro::Task<> OnNextPage(Page page);
    // Continue.
    QCoro::Task<> OnNextPage();
    void OnBackPage();
    void OnCloseNewConnection();
    void OnApplyNewConnection();
    std::optional<Page> MostRecentPageOf(std::initializer_list<Page> pages) const;
    void BumpBackButtonVisibility();
    void UnknownPage();
    QCoro::Task<> OnMachineSelect(MachineNameItem* item);
    void OnMachineNameCompleted();
    void OnWifiPasswordCompleted();
    void OnTogglePasswordVisible(const QVariant& passwordEntryControl);

    // ---- busy counter ----
    void AdjustSpinnerCounterOnMainThread(SpinnerIncrement operation);
    // Adds one while it lives.
    std::unique_ptr<shell::ScopeGuard> MakeBusyScope();
    // Hides the veil while it lives and brings the count back afterwards.
    std::unique_ptr<shell::ScopeGuard> MakeScopeGuardToUnhideAndRevertSpinner();

    // ---- the roads' steps ----
    QCoro::Task<> InitializeIsUsbAvailable();
    QCoro::Task<> OnPlugInUSBCableContinue();
    QCoro::Task<> OnWifiSetupScanForMachines();
    QCoro::Task<> OnScanTrySearchingAgain() { return OnWifiSetupScanForMachines(); }
    QCoro::Task<> ValidateIPAddressAndContinue();
    QCoro::Task<Page> ScanWiFiForEnterSSIDPage();
    QCoro::Task<> OnOtherNetworksContinue();
    QCoro::Task<> OnEnterSSIDAndPasswordContinueAsync();
    QCoro::Task<Page> ProcessSwitchMachineToWiFiNetwork(QString machineAP_SSID);
    QCoro::Task<> ShowNetworkStep(Page left);
    QCoro::Task<> ManualHandOver();
    QCoro::Task<> FindCutterAfterManualHandOver();

    // ---- the roads' own work, as the steps and tests reach it ----
    QCoro::Task<CollectWiFiOutcome> CollectWiFi2GHzNetworkSSIDs(double maximumScanTimeInSeconds) {
        return m_networks->CollectWiFi2GHzNetworkSSIDs(maximumScanTimeInSeconds);
    }
    QCoro::Task<bool> PopulateSSIDsInEnterSSIDPasswordPage(QStringList ssids, QString defaultNetworkSSID) {
        return m_networks->PopulateSSIDsInEnterSSIDPasswordPage(std::move(ssids), std::move(defaultNetworkSSID));
    }
    QCoro::Task<QString> FindCurrentNetworkSSIDAsync() { return m_networks->FindCurrentNetworkSSIDAsync(); }
    QCoro::Task<HandOverResult> SwitchCutterToLocalWiFi(QString EnterSSIDText, QString EnterPasswordText,
                                                        QString EnterIpText, QString EnterMachineAddressText,
                                                        bool useEncryptedMethod, QString accessPointName) {
        return m_handOver->SwitchCutterToLocalWiFi(std::move(EnterSSIDText), std::move(EnterPasswordText),
                                                   std::move(EnterIpText), std::move(EnterMachineAddressText),
                                                   useEncryptedMethod, std::move(accessPointName));
    }

    // True once Cancel or Finish closed the wizard: running roads stop.
    bool IsClosed() const { return *m_closed; }
    // Shows a step at once and refreshes the bar (the roads; tests reach any step this way).
    void ShowPage(Page page);

signals:
    void VisiblePageChanged();
    void CanCancelChanged();
    void CanGoBackChanged();
    void BackButtonVisibleChanged();
    void CancelButtonVisibleChanged();
    void CanContinueChanged();
    void CanFinishChanged();
    void ShouldObscurePasswordChanged();
    void GlyphForShowPasswordChanged();
    void IpAddressPartOneChanged();
    void IpAddressPartTwoChanged();
    void IpAddressPartThreeChanged();
    void IpAddressPartFourChanged();
    void IsShowingScanningSpinnerChanged();
    void MachineNameItemsChanged();
    void NetworkSearchUnavailableChanged();
    void SaveMachineNameChanged();
    void WiFiSSIDChanged();
    void WiFiPasswordChanged();
    void IsUsbAvailableChanged();
    void SSIDsChanged();
    void ChosenCutterAPChanged();
    void CanSearchForSSIDNetworksChanged();

private:
    // Every assignment is remembered, also of the step already shown.
    void SetVisiblePage(Page page);
    void SetIsUsbAvailable(bool value);
    // Stores a text and announces it when it changed; null and empty differ.
    void SetText(Text& field, const Text& value, const char* property);
    QCoro::Task<> ChooseStartPage();
    // Offers the one cutter found at `address` for saving under its access point's name.
    QCoro::Task<> OfferFoundCutter(QString address, QString accessPointName);
    void RaiseIpPart(int index);
    QString Localised(const char* key) const { return m_services.Localised(key); }
    // Saves the record of a road and closes the wizard; a failure closes it without a result.
    void SaveAndClose(const std::function<cutter::CraftingMachinesItemPtr()>& build);
    void GoBack(shell::NavigationParameters parameters = {});
    // Runs a road the page started; it ends quietly once the wizard is closed.
    void Start(QCoro::Task<> road);

    NewConnectionServices m_services;
    QList<Page> m_pageVisitOrder;
    Page m_visiblePage = Page::Unknown;
    Page m_previousPage = Page::Unknown;
    bool m_canCancel = true;
    bool m_forceGoBackIsDisabled = false;
    bool m_shouldObscurePassword = true;
    Text m_ipParts[4];
    std::atomic<int> m_spinnerCounter{0};
    bool m_isShowingScanningSpinner = false;
    Text m_saveMachineName;
    Text m_wiFiSSID;
    Text m_wiFiPassword;
    bool m_isUsbAvailable = true;
    bool m_manualHandOverRunning = false; // the manual road holds no veil: one hand-over at a time
    // Raised by Cancel, Finish and the page's end: the roads stop, and a search
    // still resolving reports no hosts.
    std::shared_ptr<bool> m_closed = std::make_shared<bool>(false);
    std::unique_ptr<NewConnectionCutterSearch> m_search;
    std::unique_ptr<NewConnectionNetworkList> m_networks;
    std::unique_ptr<NewConnectionHandOver> m_handOver;
};

} // namespace pages
