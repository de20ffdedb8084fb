#include "WifiConnectionViewModel.h"

#include "core/IPreferences.h"
#include "cutter/discovery/ReachableDevices.h"
#include "cutter/legacy/NetworkUtilities.h"
#include "cutter/wifi/AccessPointPassphrase.h"
#include "cutter/wifi/IWifiConnector.h"
#include "cutter/wifi/KeyAgreementTables.h"
#include "cutter/wifi/WifiProvisioning.h"
#include "pages/newconnection/HandOverText.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QHostAddress>
#include <QPointer>

namespace pages {

using WifiVM = WifiConnectionViewModel;
using WifiPage = WifiVM::WIFIConnectionPage;

namespace {

QCoro::Task<> GoBackTask(std::shared_ptr<shell::INavigationService> navigation) {
    co_await navigation->GoBackAsync({});
}

// Marks a step change under way, and clears the mark on every way out
// unless the wizard has gone meanwhile.
template <class Owner>
struct ChangingPage {
    ChangingPage(Owner* owner, bool Owner::*flag) : m_owner(owner), m_flag(flag) { m_owner->*m_flag = true; }
    ~ChangingPage() {
        if (m_owner)
            m_owner.data()->*m_flag = false;
    }
    ChangingPage(const ChangingPage&) = delete;
    ChangingPage& operator=(const ChangingPage&) = delete;
    QPointer<Owner> m_owner;
    bool Owner::*m_flag;
};

// Only a dotted IPv4 literal is probed: typed text is never looked up as a host name.
bool IsIPv4Literal(const QString& text) {
    QHostAddress address;
    return address.setAddress(text) && address.protocol() == QAbstractSocket::IPv4Protocol &&
        address.toString() == text;
}

// The host check on a typed address; anything but an IPv4 literal counts as no cutter.
QCoro::Task<cutter::ReachableDevices::Identification> CheckTypedHost(
    std::shared_ptr<const cutter::ReachableDevices> probes, QString address) {
    if (!probes || !IsIPv4Literal(address))
        co_return cutter::ReachableDevices::Identification();
    co_return co_await probes->CheckHostIsKestrelMachine(address, false);
}

} // namespace

WifiVM::WifiConnectionViewModel(WifiConnectionServices services, QObject* parent)
    : BindableBase(parent), m_services(std::move(services)) {
    if (m_services.preferences)
        m_finalMachineIPAddress = m_services.preferences->Get(QString::fromLatin1(FinalMachineIPAddressKey),
                                                              DefaultFinalMachineIPAddress);
    m_togglePasswordCommand = new shell::Command([this](const QVariant&) { ToggleNetworkPasswordIsHiddenCmd(); }, {}, this);
    SetVisiblePage(WifiPage::InitiateMachineScreen);
}

WifiVM::~WifiConnectionViewModel() { *m_gone = true; }

// ---- properties ----

void WifiVM::SetVisiblePage(WifiPage page) { SetProperty(m_visiblePage, page, &WifiVM::VisiblePageChanged); }

void WifiVM::SetNetworkPasswordIsHidden(bool value) {
    SetProperty(m_networkPasswordIsHidden, value, &WifiVM::NetworkPasswordIsHiddenChanged);
}

void WifiVM::SetFinalMachineIPAddress(const QString& value) {
    if (m_services.preferences)
        m_services.preferences->Set(QString::fromLatin1(FinalMachineIPAddressKey), value);
    if (m_finalMachineIPAddress == value)
        return;
    m_finalMachineIPAddress = value;
    emit FinalMachineIPAddressChanged();
}

void WifiVM::SetEnterMachineAddressText(const QString& value) {
    if (m_enterMachineAddressText == value)
        return;
    m_enterMachineAddressText = value;
    emit EnterMachineAddressTextChanged();
}

void WifiVM::SetEnterSSIDText(const QString& value) { SetProperty(m_enterSSIDText, value, &WifiVM::EnterSSIDTextChanged); }

void WifiVM::SetEnterPasswordText(const QString& value) {
    SetProperty(m_enterPasswordText, value, &WifiVM::EnterPasswordTextChanged);
}

void WifiVM::SetEnterIpAuto(bool value) {
    SetProperty(m_enterIpAuto, value, &WifiVM::EnterIpAutoChanged);
    emit EnterIpTextChanged();
}

void WifiVM::SetEnterIpText(const QString& value) {
    if (m_enterIpAuto)
        return;
    SetProperty(m_enterIpText, value, &WifiVM::EnterIpTextChanged);
}

void WifiVM::SetScanWifiButtonIsEnabled(bool value) {
    m_scanWifiButtonIsEnabled = value;
    emit ScanWifiButtonIsEnabledChanged();
}

QString WifiVM::DialogWarningTitle() const { return Localised("common_dialog_title_warning"); }

QString WifiVM::AccessPointPassphrase() const { return cutter::AccessPointPassphrase::Read(m_services.preferences.get()); }

QString WifiVM::Localised(const char* key) const {
    const QString name = QString::fromLatin1(key);
    return m_services.i18n ? m_services.i18n->GetString(name) : name;
}

QCoro::Task<> WifiVM::Alert(QString title, QString message, QString button) {
    if (const auto dialogs = m_services.pageDialog)
        co_await dialogs->DisplayAlertAsync(std::move(title), std::move(message), std::move(button));
}

// ---- commands ----

void WifiVM::ChangePage(WifiPage target) { shell::FireAndForgetSafeAsync(OnChangePage(target)); }

void WifiVM::GoBack() {
    *m_gone = true;
    if (m_services.navigation)
        shell::FireAndForgetSafeAsync(GoBackTask(m_services.navigation));
}

void WifiVM::EnterMachineAddressRefreshButtonClick() { shell::FireAndForgetSafeAsync(EnterMachineAddressRefreshAsync()); }

void WifiVM::EnterFinalMachineAddressRefreshButtonClick() {
    shell::FireAndForgetSafeAsync(EnterFinalMachineAddressRefreshAsync());
}

void WifiVM::EnterNetworkInfoScanSSID() { shell::FireAndForgetSafeAsync(OnEnterNetworkInfoScanSSID()); }

QCoro::Task<> WifiVM::OnEnterNetworkInfoScanSSID() {
    // The scan and its picker are the phones'; the desktop types the name.
    if (!ScanWifiButtonIsEnableWithPlatformCheck())
        co_return;
}

// ---- the step change ----

QCoro::Task<> WifiVM::OnChangePage(WifiPage target) {
    // A second tap while a step change runs would, on Next of the network
    // step, start a second hand-over against the same cutter.
    if (m_changingPage)
        co_return;
    const ChangingPage<WifiVM> changing(this, &WifiVM::m_changingPage);
    const QPointer<WifiVM> self(this);
    const WifiPage current = m_visiblePage;
    const QString ok = Localised("emb_btn_ok");
    const bool forward = int(target) == int(current) + 1;
    if (forward && target == WifiPage::EnterMachineAddress) {
        shell::FireAndForgetSafeAsync(EnterMachineAddressRefreshAsync());
    } else if (forward && target == WifiPage::EnterNetworkInfo) {
        if (m_enterMachineAddressText && m_enterMachineAddressText->isEmpty()) {
            co_await Alert(DialogWarningTitle(),
                           QStringLiteral("Failed to connect to the cutting machine. You should enter its IP manually."), ok);
            co_return;
        }
        const auto answer = co_await CheckTypedHost(m_services.probes, EnterMachineAddressText());
        if (!self)
            co_return;
        if (!answer) // warns, and moves on all the same
            co_await Alert(DialogWarningTitle(), QStringLiteral("Failed to connect to the cutting machine."), ok);
    } else if (forward && target == WifiPage::ReconnectNetwork) {
        const auto [sent, why] = co_await SwitchCutterToALocalWiFi();
        if (!self)
            co_return;
        if (!sent) {
            co_await Alert(QStringLiteral("Wi-Fi connection error"), QStringLiteral("Unable to connect Wi-Fi - error ") + why,
                           QStringLiteral("OK"));
            co_return;
        }
    } else if (forward && target == WifiPage::EnterFinalMachineAddress) {
        const auto wifi = m_services.wifi ? m_services.wifi : cutter::NetworkUtilities::WifiConnector();
        bool onNetwork = false;
        if (wifi)
            onNetwork = co_await wifi->IsDeviceOnDesiredNetworkAsync(m_enterSSIDText);
        if (!self)
            co_return;
        if (!onNetwork) {
            co_await Alert(DialogWarningTitle(),
                           QStringLiteral("Cannot locate the device - the current device is not on the same network or "
                                          "we may not have permissions to check the network."),
                           ok);
            co_return;
        }
        if (EnterIpText() == QLatin1String("0")) {
            co_await SearchForAutoDNSMachine();
            if (!self)
                co_return;
        } else {
            shell::FireAndForgetSafeAsync(EnterFinalMachineAddressRefreshAsync());
            if (m_finalMachineIPAddress && m_finalMachineIPAddress->isEmpty())
                co_return;
        }
    } else if (forward && target == WifiPage::ConnectionSuccessful) {
        const auto answer = co_await CheckTypedHost(m_services.probes, FinalMachineIPAddress());
        if (!self)
            co_return;
        if (!answer) {
            co_await Alert(DialogWarningTitle(), QStringLiteral("Connection Failed"), ok);
            co_return;
        }
    }
    if (self)
        SetVisiblePage(target);
}

// ---- searches ----

QCoro::Task<> WifiVM::EnterMachineAddressRefreshAsync() {
    const QPointer<WifiVM> self(this);
    const auto probes = m_services.probes;
    const auto gone = m_gone;
    QString found;
    if (probes)
        found = co_await probes->FindKestrelterAtDefaultAddress();
    if (self && !*gone)
        SetEnterMachineAddressText(found);
}

QCoro::Task<> WifiVM::EnterFinalMachineAddressRefreshAsync() {
    const QPointer<WifiVM> self(this);
    const auto probes = m_services.probes;
    const auto gone = m_gone;
    QString found;
    if (probes)
        found = co_await probes->FindKestrelterAtDesiredAddress(EnterIpText());
    if (self && !*gone)
        SetFinalMachineIPAddress(found);
}

QCoro::Task<> WifiVM::SearchForAutoDNSMachine() {
    const QPointer<WifiVM> self(this);
    const QString ok = Localised("emb_btn_ok");
    co_await Alert(DialogWarningTitle(),
                   QStringLiteral("Locating the cutter on the local network and verifying connection - this may take a "
                                  "few seconds."),
                   ok);
    if (!self)
        co_return;
    cutter::ReachableDevices::ScanResult found;
    SetProperty(m_reconnectIsScanning, true, &WifiVM::ReconnectIsScanningChanged);
    try {
        if (const auto probes = m_services.probes)
            found = co_await probes->FindCutters_PortScan();
    } catch (...) {
        found.clear(); // a failed search finds nothing
    }
    if (!self)
        co_return;
    SetProperty(m_reconnectIsScanning, false, &WifiVM::ReconnectIsScanningChanged);
    if (!found.empty()) {
        const QString address = found.front().first;
        SetFinalMachineIPAddress(address);
        SetEnterIpText(QString::number(QHostAddress(address).toIPv4Address() & 0xFF));
        co_return;
    }
    co_await Alert(DialogWarningTitle(), QStringLiteral("Failed to communicate to the cutter on the local network."), ok);
    if (self)
        SetFinalMachineIPAddress(QString());
}

// ---- the hand-over ----

QCoro::Task<std::pair<bool, QString>> WifiVM::SwitchCutterToALocalWiFi() {
    const auto probes = m_services.probes;
    if (!probes || !IsIPv4Literal(EnterMachineAddressText()))
        co_return std::pair<bool, QString>{false, Localised("crafting_new_connection_couldnot_make_connection_pavonis")};
    const auto tables = m_services.preferences ? cutter::KeyAgreementTables::FromPreferences(*m_services.preferences)
                                               : cutter::KeyAgreementTables::Default();
    if (!tables)
        co_return std::pair<bool, QString>{false, Localised("crafting_new_connection_handover_key_tables")};
    cutter::WifiProvisioning::Request request;
    request.host = EnterMachineAddressText();
    request.ssid = m_enterSSIDText;
    request.password = m_enterPasswordText;
    request.addressSection = EnterIpText();
    request.encrypted = true;
    const auto outcome = co_await cutter::WifiProvisioning::HandOver(request, *probes, *tables);
    co_return std::pair<bool, QString>{
        outcome.result.first,
        HandOverFailureText(m_services.i18n.get(), outcome, request.host, QString(),
                            QStringLiteral("Failed to send the Wi-Fi credentials to the Pavonis."))};
}

} // namespace pages
