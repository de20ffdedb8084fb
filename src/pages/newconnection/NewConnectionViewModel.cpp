#include "NewConnectionViewModel.h"

#include "pages/newconnection/NewConnectionChecks.h"
#include "MachineNameItem.h"
#include "SSIDEntry.h"

#include "core/CompletionSource.h"
#include "cutter/discovery/IZeroconf.h"
#include "cutter/machines/ICraftingMachinesService.h"
#include "cutter/usb/IPavonisUsbFactory.h"
#include "cutter/wifi/AccessPointPassphrase.h"
#include "cutter/wifi/IWifiConnector.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/localisation/II18nExtensions.h"
#include "shell/events/EventAggregator.h"
#include "shell/menu/RightClickEvent.h"
#include "shell/menu/ShortCutKeyEvent.h"
#include "shell/navigation/INavigationService.h"
#include "shell/theme/FontIcons.h"
#include "shell/viewmodels/ClickHandler.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QDebug>
#include <QMetaObject>
#include <QQuickItem>
#include <QTimer>

#include <QLocale>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace pages {

using VM = NewConnectionViewModel;
using Page = VM::NewConnectionPage;
using Status = VM::ScanMachineIPStatus;

namespace {

using newconnection_checks::Blank;

QString ContinueHelpOf(Page page) {
    switch (page) {
    case Page::WifiStart: return QStringLiteral("helpid_new_connection_button_continue_to_wifisetup");
    case Page::PlugInUSBCable: return QStringLiteral("helpid_new_connection_button_continue_in_plug_in_usb");
    case Page::EnterIPManually: return QStringLiteral("helpid_new_connection_button_continue_save_manual_ip");
    case Page::ResetMachine: return QStringLiteral("helpid_new_connection_button_continue_reset_machine");
    case Page::EnterSSIDAndPassword:
        return QStringLiteral("helpid_new_connection_button_continue_save_entered_ssid_password");
    case Page::OtherWiFiNetwork: return QStringLiteral("helpid_new_connection_other_networks_button_continue");
    case Page::ConnectMachineWiFi: return QStringLiteral("helpid_new_connection_connect_machine_wifi_continiue_button");
    case Page::ConnectUsualWiFi:
        return QStringLiteral("helpid_new_connection_NewConnectionConnectToUsualWiFi_button_continue");
    case Page::UseMachineScreen: return QStringLiteral("helpid_new_connection_button_continue_to_scansuccesful");
    default: return QStringLiteral("helpid_new_connection_header_setup_connection");
    }
}

// A whole number in the current culture, with an optional sign and
// surrounding white space, that fits 32 bits.
bool ReadsAsInt32(const QString& text) {
    QString t = text.trimmed();
    if (t.startsWith(u'+'))
        t = t.mid(1);
    bool ok = false;
    const qlonglong value = QLocale().toLongLong(t, &ok);
    return ok && value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max();
}

QString TrimLineEnds(QString text) {
    while (!text.isEmpty() && (text.back() == u'\r' || text.back() == u'\n' || text.back() == QChar(0x2028)))
        text.chop(1);
    return text;
}

enum class UsbAnswer { No, Yes, Failed, NoneInTime };
using UsbRace = core::CompletionSource<UsbAnswer>;

QCoro::Task<> AskUsb(std::shared_ptr<cutter::IPavonisUsbFactory> factory, std::shared_ptr<UsbRace> race) {
    UsbAnswer answer = UsbAnswer::Failed;
    try {
        answer = co_await factory->IsAvailable() ? UsbAnswer::Yes : UsbAnswer::No;
    } catch (...) {
    }
    race->TrySetResult(answer);
}

// The factory's answer, or NoneInTime when the cap passed first; a later answer is dropped.
QCoro::Task<UsbAnswer> UsbAnswerWithinCap(std::shared_ptr<cutter::IPavonisUsbFactory> factory,
                                          std::chrono::milliseconds cap) {
    auto race = std::make_shared<UsbRace>();
    auto* timer = new QTimer();
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, [race] { race->TrySetResult(UsbAnswer::NoneInTime); });
    timer->start(cap);
    shell::FireAndForgetSafeAsync(AskUsb(std::move(factory), race));
    const std::optional<UsbAnswer> answer = co_await race->Wait();
    // Possibly resumed from inside the timer's own signal: it goes later.
    timer->stop();
    timer->deleteLater();
    co_return answer.value_or(UsbAnswer::Failed);
}

QCoro::Task<> GoBackTask(std::shared_ptr<shell::INavigationService> navigation, shell::NavigationParameters p) {
    co_await navigation->GoBackAsync(std::move(p));
}

using newconnection_checks::Alive;

constexpr double kScanLimitInSeconds = 10.0;

} // namespace

VM::NewConnectionViewModel(NewConnectionServices services, QObject* parent)
    : ViewModelBaseEx(services.analytics, *services.navigation,
                      services.clicks ? *services.clicks : shell::ClickHandler::Instance(), parent),
      m_services(std::move(services)) {
    // The roads live as long as the page: they reach its veil only while they run.
    const NewConnectionRoad::Scope busy = [this] { return MakeBusyScope(); };
    const NewConnectionRoad::Scope unhide = [this] { return MakeScopeGuardToUnhideAndRevertSpinner(); };
    m_search = std::make_unique<NewConnectionCutterSearch>(m_services, m_closed, busy, unhide);
    m_networks = std::make_unique<NewConnectionNetworkList>(m_services, m_closed, busy, unhide);
    m_handOver = std::make_unique<NewConnectionHandOver>(m_services, m_closed, busy, unhide, *m_networks, *m_search);
    const auto raise = [this](const char* name) { return [this, name] { RaisePropertyChanged(name); }; };
    connect(m_search.get(), &NewConnectionCutterSearch::ItemsChanged, this, raise("MachineNameItems"));
    connect(m_search.get(), &NewConnectionCutterSearch::SearchUnavailableChanged, this,
            &VM::NetworkSearchUnavailableChanged);
    connect(m_networks.get(), &NewConnectionNetworkList::SSIDsChanged, this, raise("SSIDs"));
    connect(m_networks.get(), &NewConnectionNetworkList::ChosenCutterAPChanged, this, raise("ChosenCutterAP"));
    connect(m_networks.get(), &NewConnectionNetworkList::CanSearchForSSIDNetworksChanged, this,
            raise("CanSearchForSSIDNetworks"));
}

VM::~NewConnectionViewModel() { *m_closed = true; }

void VM::Initialize(const shell::NavigationParameters& parameters) {
    ViewModelBaseEx::Initialize(parameters);
    if (m_services.zeroconf)
        cutter::ZeroconfExt::TriggerPermissionsRequest(*m_services.zeroconf);
    QMetaObject::invokeMethod(this, [this] { Start(ChooseStartPage()); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, [this] { Start(InitializeIsUsbAvailable()); }, Qt::QueuedConnection);
}

QCoro::Task<> VM::ChooseStartPage() {
    const QPointer<VM> self(this);
    Page start = Page::DesktopStart;
    if (!m_services.usbFactory)
        start = Page::WifiStart;
    else if (co_await UsbAnswerWithinCap(m_services.usbFactory, m_services.usbAnswerCap) != UsbAnswer::Yes)
        start = Page::WifiStart; // no answer in time counts as none, so the wizard never stays on Unknown
    if (!Alive(self))
        co_return;
    co_await OnNextPage(start);
}

QCoro::Task<> VM::InitializeIsUsbAvailable() {
    const QPointer<VM> self(this);
    if (!m_services.usbFactory) {
        SetIsUsbAvailable(false);
        co_return;
    }
    const UsbAnswer answer = co_await UsbAnswerWithinCap(m_services.usbFactory, m_services.usbAnswerCap);
    if (!Alive(self) || answer == UsbAnswer::Failed)
        co_return;
    SetIsUsbAvailable(answer == UsbAnswer::Yes);
}

// ---- state ----

void VM::SetVisiblePage(Page page) {
    m_pageVisitOrder.append(page);
    SetProperty(m_visiblePage, page, &VM::VisiblePageChanged);
}

void VM::ShowPage(Page page) {
    SetVisiblePage(page);
    BumpBackButtonVisibility();
}

void VM::SetForceGoBackIsDisabled(bool value) {
    m_forceGoBackIsDisabled = value;
    RaisePropertyChanged("CanGoBack");
}

bool VM::CanGoBack() const {
    if (m_forceGoBackIsDisabled)
        return false;
    switch (m_visiblePage) {
    case Page::WifiStart: return m_isUsbAvailable;
    case Page::Unknown:
    case Page::DesktopStart:
    case Page::ConnectUsualWiFi:
    case Page::SaveMachine: return false;
    default: return true;
    }
}

bool VM::CanContinue() const {
    switch (m_visiblePage) {
    case Page::WifiStart:
    case Page::PlugInUSBCable:
    case Page::EnterIPManually:
    case Page::ResetMachine:
    case Page::EnterSSIDAndPassword:
    case Page::OtherWiFiNetwork:
    case Page::ConnectMachineWiFi:
    case Page::ConnectUsualWiFi:
    case Page::UseMachineScreen: return true;
    default: return false;
    }
}

Page VM::ContinueParameter() const {
    switch (m_visiblePage) {
    case Page::WifiStart: return Page::WifiSetup;
    case Page::WifiSetup: return Page::WifiSetUpMenu;
    case Page::EnterIPManually: return Page::SaveMachine;
    case Page::ResetMachine: return Page::EnterSSIDAndPassword;
    case Page::ConnectMachineWiFi: return Page::ConnectUsualWiFi;
    case Page::ConnectUsualWiFi: return Page::SaveMachine;
    case Page::UseMachineScreen: return Page::ScanSuccessful;
    default: return Page::WifiStart;
    }
}

QString VM::ContinueHelpID() const { return ContinueHelpOf(m_visiblePage); }

void VM::SetShouldObscurePassword(bool value) {
    SetProperty(m_shouldObscurePassword, value, &VM::ShouldObscurePasswordChanged);
    RaisePropertyChanged("GlyphForShowPassword");
}

QString VM::GlyphForShowPassword() const {
    return QString(m_shouldObscurePassword ? shell::FontIcons::Hide_pw : shell::FontIcons::Show_pw);
}

QString VM::DialogWarningTitle() const { return Localised("common_dialog_title_warning"); }

void VM::SetIpAddressPart(int index, const Text& value) {
    if (value != m_ipParts[index] && (Blank(value) || ReadsAsInt32(*value)))
        m_ipParts[index] = value;
    // Always announced, so an entry holding refused text shows the stored value again.
    RaiseIpPart(index);
}

void VM::RaiseIpPart(int index) {
    static const char* const names[] = {"IpAddressPartOne", "IpAddressPartTwo", "IpAddressPartThree",
                                        "IpAddressPartFour"};
    RaisePropertyChanged(names[index]);
}

void VM::SetText(Text& field, const Text& value, const char* property) {
    if (value == field)
        return;
    field = value;
    RaisePropertyChanged(property);
}

void VM::SetSaveMachineNameText(const Text& value) { SetText(m_saveMachineName, value, "SaveMachineName"); }

void VM::SetWiFiSSID(const QString& value) { SetText(m_wiFiSSID, value, "WiFiSSID"); }

void VM::SetWiFiPasswordText(const Text& value) { SetText(m_wiFiPassword, value, "WiFiPassword"); }

void VM::SetIsUsbAvailable(bool value) { SetProperty(m_isUsbAvailable, value, &VM::IsUsbAvailableChanged); }

QString VM::AccessPointPassphrase() const { return cutter::AccessPointPassphrase::Read(m_services.preferences.get()); }

// ---- commands ----

void VM::Start(QCoro::Task<> road) { shell::FireAndForgetSafeAsync(std::move(road)); }

void VM::ContinueCommand() { Start(OnNextPage()); }
void VM::NextPageCommand(int page) { Start(OnNextPage(static_cast<Page>(page))); }
void VM::WifiSetupConnectedYesCommand() { Start(OnWifiSetupScanForMachines()); }
void VM::WifiSetupConnectedDontKnowCommand() { Start(OnWifiSetupScanForMachines()); }
void VM::ScanPageTrySearchingAgainCmd() { Start(OnScanTrySearchingAgain()); }
void VM::PlugInUSBCableContinueCommand() { Start(OnPlugInUSBCableContinue()); }
void VM::EnterSSIDAndPasswordContinueCommand() { Start(OnEnterSSIDAndPasswordContinueAsync()); }
void VM::OtherNetworksContinueCmd() { Start(OnOtherNetworksContinue()); }

void VM::MachineSelectCommand(QObject* item) {
    if (auto* machine = qobject_cast<MachineNameItem*>(item))
        Start(OnMachineSelect(machine));
}

// ---- flow ----

QCoro::Task<> VM::OnNextPage(Page page) {
    const QPointer<VM> self(this);
    m_previousPage = m_visiblePage;
    const Page left = m_previousPage;
    switch (page) {
    case Page::Unknown:
        UnknownPage();
        BumpBackButtonVisibility();
        co_return;
    case Page::ScanSuccessful:
        if (left == Page::UseMachineScreen) {
            co_await m_search->ScanDevices_mDNS();
            if (!Alive(self))
                co_return;
            ShowPage(m_search->HasItems() ? Page::ScanSuccessful : Page::ScanUnsuccesful);
        } else {
            ShowPage(Page::ScanSuccessful);
        }
        co_return;
    case Page::EnterSSIDAndPassword: co_await ShowNetworkStep(left); co_return;
    case Page::OtherWiFiNetwork:
        if (left == Page::EnterSSIDAndPassword) {
            const QString current = co_await FindCurrentNetworkSSIDAsync();
            if (!Alive(self))
                co_return;
            SetWiFiSSID(current);
        }
        ShowPage(Page::OtherWiFiNetwork);
        co_return;
    case Page::ConnectUsualWiFi: co_await ManualHandOver(); co_return;
    case Page::SaveMachine:
        if (left == Page::EnterIPManually) {
            co_await ValidateIPAddressAndContinue();
            if (Alive(self))
                BumpBackButtonVisibility();
        } else if (left == Page::ConnectUsualWiFi) {
            co_await FindCutterAfterManualHandOver();
        } else {
            ShowPage(Page::SaveMachine);
        }
        co_return;
    default:
        ShowPage(page);
        co_return;
    }
}

QCoro::Task<> VM::OnNextPage() {
    switch (m_visiblePage) {
    case Page::PlugInUSBCable: co_await OnPlugInUSBCableContinue(); break;
    case Page::EnterSSIDAndPassword: co_await OnEnterSSIDAndPasswordContinueAsync(); break;
    case Page::OtherWiFiNetwork: co_await OnOtherNetworksContinue(); break;
    default: co_await OnNextPage(ContinueParameter()); break;
    }
}

void VM::OnBackPage() {
    switch (m_visiblePage) {
    case Page::WifiStart:
    case Page::PlugInUSBCable: SetVisiblePage(Page::DesktopStart); break;
    case Page::WifiSetup: SetVisiblePage(Page::WifiStart); break;
    case Page::ScanUnsuccesful:
    case Page::ScanSuccessful:
    case Page::EnterIPManually:
    case Page::WifiSetUpMenu: SetVisiblePage(Page::WifiSetup); break;
    case Page::ResetMachine:
    case Page::EnterSSIDAndPassword:
    case Page::OtherWiFiNetwork:
    case Page::UseMachineScreen: SetVisiblePage(Page::WifiSetUpMenu); break;
    case Page::ConnectMachineWiFi:
        m_previousPage = Page::ResetMachine;
        SetVisiblePage(Page::EnterSSIDAndPassword);
        break;
    case Page::SaveMachine: SetVisiblePage(Page::ScanSuccessful); break;
    default: break;
    }
    BumpBackButtonVisibility();
}

void VM::OnCloseNewConnection() {
    *m_closed = true;
    GoBack();
    if (auto events = m_services.events) {
        events->GetEvent<shell::ShortCutKeyEvent>().Publish();
        events->GetEvent<shell::RightClickEvent>().Publish(shell::AppMenuItem::MenuEventSubscribe);
    }
}

void VM::OnApplyNewConnection() {
    const std::optional<Page> latest = MostRecentPageOf(
        {Page::ScanSuccessful, Page::EnterSSIDAndPassword, Page::EnterIPManually, Page::ConnectUsualWiFi,
         Page::PlugInUSBCable});
    if (!latest)
        return;
    switch (*latest) {
    case Page::PlugInUSBCable: SaveAndClose([this] { return m_search->UsbRecord(); }); break;
    case Page::EnterIPManually: SaveAndClose([this] { return m_search->TypedAddressRecord(); }); break;
    default: SaveAndClose([this] { return m_search->ChosenRecord(); }); break;
    }
}

std::optional<Page> VM::MostRecentPageOf(std::initializer_list<Page> pages) const {
    for (auto it = m_pageVisitOrder.crbegin(); it != m_pageVisitOrder.crend(); ++it)
        if (std::find(pages.begin(), pages.end(), *it) != pages.end())
            return *it;
    return std::nullopt;
}

void VM::BumpBackButtonVisibility() {
    for (const char* name : {"CanGoBack", "BackButtonVisible", "CancelButtonVisible", "CanContinue", "CanFinish"})
        RaisePropertyChanged(name);
}

void VM::UnknownPage() {
    if (auto dialogs = m_services.pageDialog)
        shell::FireAndForgetSafeAsync(dialogs->DisplayAlertAsync(Localised("common_label_alert"),
                                                                 QStringLiteral("Not yet implemented"),
                                                                 Localised("emb_btn_ok")));
}

QCoro::Task<> VM::OnMachineSelect(MachineNameItem* item) {
    if (!m_search->Choose(item))
        co_return;
    const cutter::CraftingMachinesItemPtr& machine = item->MachineItem();
    if (machine)
        SetSaveMachineNameText(machine->MachineName() ? machine->MachineName() : machine->AccessPointName());
    co_await OnNextPage(Page::SaveMachine);
}

void VM::OnMachineNameCompleted() {
    if (m_saveMachineName)
        SetSaveMachineNameText(TrimLineEnds(*m_saveMachineName));
}

void VM::OnWifiPasswordCompleted() {
    if (m_wiFiPassword)
        SetWiFiPasswordText(TrimLineEnds(*m_wiFiPassword));
}

void VM::OnTogglePasswordVisible(const QVariant& passwordEntryControl) {
    SetShouldObscurePassword(!m_shouldObscurePassword);
    if (auto* entry = qobject_cast<QQuickItem*>(passwordEntryControl.value<QObject*>()))
        entry->forceActiveFocus();
}

// ---- the roads' steps ----

QCoro::Task<> VM::OnPlugInUSBCableContinue() {
    const QPointer<VM> self(this);
    const bool answered = co_await m_search->CutterAnswersOverUsb();
    if (!answered || !Alive(self))
        co_return;
    Page next = Page::Unknown;
    if (m_previousPage == Page::DesktopStart)
        next = Page::SaveMachine;
    else if (m_previousPage == Page::WifiSetUpMenu)
        next = Page::EnterSSIDAndPassword; // no scan on this way
    else
        co_return;
    m_previousPage = m_visiblePage;
    SetVisiblePage(next);
    BumpBackButtonVisibility();
}

QCoro::Task<> VM::OnWifiSetupScanForMachines() {
    const QPointer<VM> self(this);
    co_await m_search->ScanDevices_mDNS();
    if (!Alive(self))
        co_return;
    co_await OnNextPage(m_search->HasItems() ? Page::ScanSuccessful : Page::ScanUnsuccesful);
}

QCoro::Task<> VM::ValidateIPAddressAndContinue() {
    const QPointer<VM> self(this);
    const auto dialogs = m_services.pageDialog;
    QStringList parts;
    for (const auto& part : m_ipParts) {
        if (!part || part->trimmed().isEmpty()) {
            if (dialogs)
                co_await dialogs->DisplayAlertAsync(Localised("common_label_alert"),
                                                    Localised("crafting_new_connection_enter_valid_ip_info"),
                                                    Localised("emb_btn_ok"));
            co_return;
        }
        parts << *part;
    }
    const QString address = parts.join(u'.');
    const auto answer = co_await m_search->ProbeTypedAddress(parts);
    if (!Alive(self))
        co_return;
    if (answer.found) {
        if (answer.saveName)
            SetSaveMachineNameText(answer.saveName);
        SetVisiblePage(Page::SaveMachine);
        co_return;
    }
    if (!dialogs)
        co_return;
    const QString message = m_services.i18n
        ? shell::II18nExtensions::GetStringFormat(
              *m_services.i18n, shell::LanguageKeys::crafting_new_connection_Pavonis_machine_found_info, {}, {address})
        : address;
    const bool tryAgain = co_await dialogs->DisplayAlertAsync(QString(), message, Localised("common_label_try_again"),
                                                              Localised("crafting_new_connection_connect_to_wifi_machine"));
    if (Alive(self) && !tryAgain)
        SetVisiblePage(Page::WifiSetUpMenu);
}

QCoro::Task<> VM::OfferFoundCutter(QString address, QString accessPointName) {
    const QPointer<VM> self(this);
    const cutter::CraftingMachinesItemPtr machine = co_await m_search->OfferFoundCutter(address, accessPointName);
    if (machine && self)
        SetSaveMachineNameText(machine->MachineName() ? machine->MachineName() : machine->AccessPointName());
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


QCoro::Task<> VM::OnOtherNetworksContinue() {
    const QPointer<VM> self(this);
    if (Blank(m_wiFiSSID)) {
        co_await m_services.Alert(Localised("common_label_alert"), Localised("crafting_machine_wifi_network_name_empty_message"),
                       Localised("emb_btn_ok"));
        co_return;
    }
    if (Blank(m_wiFiPassword)) {
        co_await m_services.Alert(Localised("common_label_alert"), Localised("crafting_machine_wifi_password_empty_message"),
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


// ---- the step changes of the Wi-Fi steps ----

QCoro::Task<> VM::ShowNetworkStep(Page left) {
    if (left != Page::ResetMachine && left != Page::OtherWiFiNetwork)
        throw std::logic_error("Unexpected EnterSSIDAndPassword case.");
    const QPointer<VM> self(this);
    auto locationAndWifiError = [this] {
        return m_services.Alert(Localised("dialog_error_title"), Localised("location_and_wifi_error"), Localised("emb_btn_ok"));
    };
    const bool permitted = co_await m_networks->CheckPermissionToLocationAsync();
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
    const bool permitted = co_await m_networks->CheckPermissionToLocationAsync();
    if (!permitted || !Alive(self))
        co_return;
    const QString accessPoint = m_services.AccessPointAddress();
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
    m_networks->SetChosenCutterAP(current);
    if (!m_wiFiSSID || m_wiFiSSID->isEmpty()) {
        ShowPage(Page::ConnectUsualWiFi);
        co_return;
    }
    const bool encrypted = co_await m_search->IsNewTypeKestrelMachine(accessPoint);
    if (!Alive(self))
        co_return;
    const auto [result, why] = co_await SwitchCutterToLocalWiFi(WiFiSSID(), WiFiPassword(), QStringLiteral("0"),
                                                                accessPoint, encrypted, ChosenCutterAP());
    if (!Alive(self))
        co_return;
    const int code = result.second;
    if (code == cutter::WifiProvisioning::CredentialsRefused || code == cutter::WifiProvisioning::NotTheChosenCutter) {
        // Nothing was sent: say why and stay.
        co_await m_services.Alert(Localised("common_label_alert"), why, Localised("emb_btn_ok"));
        co_return;
    }
    co_await m_services.Sleep(std::chrono::milliseconds(2000));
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
    const QString address = co_await m_search->LocateMachineIpAddress_mDNS(ChosenCutterAP());
    if (!Alive(self))
        co_return;
    if (address.isEmpty()) {
        co_await m_services.Alert(Localised("common_label_alert"), Localised("crafting_new_connection_cant_find_cutter_info"),
                       Localised("emb_btn_ok"));
        if (Alive(self))
            ShowPage(Page::ScanUnsuccesful);
        co_return;
    }
    co_await OfferFoundCutter(address, ChosenCutterAP());
    if (Alive(self))
        ShowPage(Page::SaveMachine);
}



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
        co_await m_services.Alert(Localised("common_label_alert"), Localised("crafting_machine_wifi_password_empty_message"),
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
    } release{m_services.Wifi()};

    // Every await stands alone: g++ 12 mishandles one that suspends inside a condition.
    const bool permitted = co_await m_networks->EnsureHavePermissionToLocation();
    if (!Alive(self))
        co_return Page::Unknown;
    if (!permitted)
        co_return Page::ConnectMachineWiFi;
    const bool onAccessPoint = co_await m_handOver->SwitchDeviceToCutterIfNecessary(machineAP_SSID, true);
    if (!Alive(self))
        co_return Page::Unknown;
    if (!onAccessPoint)
        co_return Page::ConnectMachineWiFi;
    const auto [address, status] = co_await m_handOver->SwitchMachineToWiFiNetwork(machineAP_SSID, WiFiSSID(), WiFiPassword());
    if (!Alive(self))
        co_return Page::Unknown;
    if (status == Status::failedTryAgain)
        co_return Page::ResetMachine;
    if (status == Status::failedGiveup)
        co_return Page::ScanUnsuccesful;
    co_await OfferFoundCutter(address, machineAP_SSID);
    co_return Alive(self) ? Page::SaveMachine : Page::Unknown;
}


// ---- busy counter ----

void VM::AdjustSpinnerCounterOnMainThread(SpinnerIncrement operation) {
    if (operation != SpinnerIncrement::plus1 && operation != SpinnerIncrement::minus1)
        throw std::invalid_argument("operation");
    QMetaObject::invokeMethod(
        this,
        [this, operation] {
            const int now = operation == SpinnerIncrement::plus1 ? ++m_spinnerCounter : --m_spinnerCounter;
            SetProperty(m_isShowingScanningSpinner, now > 0, &VM::IsShowingScanningSpinnerChanged);
        },
        Qt::QueuedConnection);
}

std::unique_ptr<shell::ScopeGuard> VM::MakeBusyScope() {
    // The guard may end after the wizard has gone (a probe finishing late).
    const QPointer<VM> self(this);
    auto post = [self](SpinnerIncrement step) {
        return [self, step] {
            if (self)
                self->AdjustSpinnerCounterOnMainThread(step);
        };
    };
    return std::make_unique<shell::ScopeGuard>(post(SpinnerIncrement::plus1), post(SpinnerIncrement::minus1));
}

std::unique_ptr<shell::ScopeGuard> VM::MakeScopeGuardToUnhideAndRevertSpinner() {
    const int count = m_spinnerCounter.load();
    if (count <= 0)
        return std::make_unique<shell::ScopeGuard>([] {}, [] {});
    const QPointer<VM> self(this);
    auto post = [self, count](SpinnerIncrement step) {
        return [self, count, step] {
            for (int i = 0; i < count && self; ++i)
                self->AdjustSpinnerCounterOnMainThread(step);
        };
    };
    return std::make_unique<shell::ScopeGuard>(post(SpinnerIncrement::minus1), post(SpinnerIncrement::plus1));
}

// ---- closing ----

void VM::GoBack(shell::NavigationParameters parameters) {
    shell::FireAndForgetSafeAsync(GoBackTask(m_services.navigation, std::move(parameters)));
}

void VM::SaveAndClose(const std::function<cutter::CraftingMachinesItemPtr()>& build) {
    // A second OK must not close the page beneath.
    if (*m_closed)
        return;
    *m_closed = true;
    try {
        const cutter::CraftingMachinesItemPtr record = build();
        if (!record || !m_services.machines)
            throw std::runtime_error("nothing to save");
        if (m_saveMachineName && !m_saveMachineName->isEmpty())
            record->SetMachineName(m_saveMachineName);
        const cutter::CraftingMachinesItemPtr stored = m_services.machines->AddOrMergeMachine(*record);
        m_services.machines->SetDefaultMachine(*stored);
        shell::NavigationParameters parameters;
        parameters.Add(QString::fromLatin1(NewMachineResultKey), QVariant::fromValue(stored));
        GoBack(std::move(parameters));
    } catch (...) {
        GoBack();
    }
}

} // namespace pages
