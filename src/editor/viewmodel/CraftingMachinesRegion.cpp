// The cutter a project is meant for, the checks that it can be reached, the
// Start button, the machine popups, the update check and the help site.
#include "editor/viewmodel/CraftingMachinesRegion.h"

#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include "cloud/IApi.h"
#include "cloud/account/AccountRecords.h"
#include "core/IPreferences.h"
#include "cutter/discovery/IZeroconf.h"
#include "cutter/discovery/ReachableDevices.h"
#include "cutter/machines/ICraftingMachinesService.h"
#include "cutter/usb/IPavonisUsbFactory.h"
#include "editor/catalogue/CraftingMaterialColorSettings.h"
#include "editor/viewmodel/CraftingMachineEntry.h"
#include "shell/II18n.h"
#include "shell/config/WebSites.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/helpers/LayoutServices.h"
#include "shell/helpers/OpenUrl.h"
#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/ClickHandler.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QCoreApplication>
#include <QLoggingCategory>

namespace editor {
namespace {

Q_LOGGING_CATEGORY(lcMachines, "stitchwork.editor.machines")

using cutter::CraftingMachinesItemPtr;

// Literals stay out of the coroutines (GCC 12).
const QString ServiceType = QStringLiteral("_pavonis-cutter._tcp.local.");
const QString ProjectSizeName = QStringLiteral("12-inch-by-12-inch");
const QString PrepareProjectPopup = QStringLiteral("PrepareProjectPopup");
const QString FirmwarePopup = QStringLiteral("CraftingFirmwareUpdatePopup");
const QString InformationPopup = QStringLiteral("CraftingMachineInformationPopup");
const QString NewConnection = QStringLiteral("NewConnection");
const QString UsbErrorMessage = QStringLiteral("Unexpected internal error with USB.");
const QString UsbErrorButton = QStringLiteral("OK");
const QString HelpArticle =
    QStringLiteral("/pages/help?hcUrl=%2Fen-US%2Farticles%2Four-crafting-and-cutting-family-112580");
constexpr int FindCuttersRetries = 5;

// The record of a cutter that answered at `address` under `displayName`.
CraftingMachinesItemPtr FoundCutter(const QString& address, const QString& displayName,
                                    const std::optional<QString>& mac, cutter::CraftingMachineSize size) {
    auto item = std::make_shared<cutter::CraftingMachinesItem>();
    item->SetmDNSName(displayName);
    item->SetLastKnownIPAddress(address);
    item->SetMacAddress(mac);
    item->SetAccessPointNameFromMacAddress();
    item->SetConnectionType(cutter::CraftingMachineConnectionType::wifi);
    item->SetMachineSize(size);
    return item;
}

// The MAC address the host reported when it answered as a cutter.
std::optional<QString> ProbedMac(const cutter::ReachableDevices::Identification& identification) {
    if (!identification || !identification->first)
        return std::nullopt;
    return identification->first;
}

// A getter that runs the network check each time the popup calls it; it
// outlives neither the view model nor a check under way needs it to.
QCoro::Task<CraftingMachinesItemPtr> CheckedMachine(QPointer<CraftingMachinesRegion> self) {
    if (!self)
        co_return CraftingMachinesItemPtr();
    CraftingMachinesItemPtr machine = co_await self->VerifyCraftingProjectSendMachine(false);
    co_return machine;
}

QCoro::Task<CraftingMachinesItemPtr> ReadyMachine(CraftingMachinesItemPtr machine) { co_return machine; }

// The double-tap guard of the machine buttons.
shell::ClickHandler& MachineButtonClicks(const EditorServices& services) {
    return services.clicks ? *services.clicks : shell::ClickHandler::Instance();
}

} // namespace

CraftingMachinesRegion::CraftingMachinesRegion(CraftingMachineCanvasPageViewModel& page)
    : shell::BindableBase(&page), m_page(page) {}

CraftingMachinesRegion::~CraftingMachinesRegion() = default;

QString CraftingMachinesRegion::Text(const char* key) const {
    const QString name = QString::fromLatin1(key);
    const std::shared_ptr<shell::II18n>& i18n = m_page.Services().i18n;
    return i18n ? i18n->GetString(name) : name;
}

const QString& CraftingMachinesRegion::_mDNSServiceName() { return ServiceType; }

// ---- machine list ----

std::vector<CraftingMachinesItemPtr> CraftingMachinesRegion::CraftingMachineItems() const {
    return m_page.Services().machines ? m_page.Services().machines->Machines() : std::vector<CraftingMachinesItemPtr>();
}

QVariantList CraftingMachinesRegion::CraftingMachineEntries() const {
    QVariantList entries;
    for (const CraftingMachinesItemPtr& machine : CraftingMachineItems())
        if (machine)
            entries.append(QVariant::fromValue(CraftingMachineEntry{machine->DisplayName(), machine}));
    return entries;
}

QVariant CraftingMachinesRegion::SelectedCraftingMachineEntry() const {
    const CraftingMachinesItemPtr machine = SelectedCraftingMachine();
    return machine ? QVariant::fromValue(CraftingMachineEntry{machine->DisplayName(), machine}) : QVariant();
}

bool CraftingMachinesRegion::CraftingMachinesListIsEmpty() const { return CraftingMachineItems().empty(); }

CraftingMachinesItemPtr CraftingMachinesRegion::SelectedCraftingMachine() const {
    const std::vector<CraftingMachinesItemPtr> machines = CraftingMachineItems();
    for (const CraftingMachinesItemPtr& machine : machines)
        if (machine && machine->IsDefault())
            return machine;
    return machines.empty() ? nullptr : machines.front();
}

QString CraftingMachinesRegion::SelectedCraftingMachineName() const {
    const CraftingMachinesItemPtr machine = SelectedCraftingMachine();
    return machine ? machine->DisplayName() : QString();
}

void CraftingMachinesRegion::SetupCraftingMachinesListening() {
    if (!m_page.Services().machines)
        return;
    // The connection ends with either side; raised on the service's thread, as it comes.
    connect(m_page.Services().machines.get(), &cutter::ICraftingMachinesService::OnMachinesListChanged, this,
            [this] { SetCraftingMachineItems(); }, Qt::DirectConnection);
}

void CraftingMachinesRegion::SetCraftingMachineItems() {
    RaisePropertyChanged("CraftingMachineItems");
    RaisePropertyChanged("CraftingMachinesListIsEmpty");
    RaisePropertyChanged("SelectedCraftingMachine");
}

// ---- commands ----

QCoro::Task<> CraftingMachinesRegion::RunBusy(bool& busy, std::function<QCoro::Task<>()> operation) {
    if (busy)
        co_return;
    busy = true;
    emit CommandBusyChanged();
    struct Clear {
        QPointer<CraftingMachinesRegion> self;
        bool& busy;
        ~Clear() {
            if (!self)
                return;
            busy = false;
            emit self->CommandBusyChanged();
        }
    } clear{this, busy};
    QCoro::Task<> running = operation();
    co_await std::move(running);
}

void CraftingMachinesRegion::CraftingProject() {
    shell::FireAndForgetSafeAsync(RunBusy(m_craftingProjectBusy, [this] { return OnCraftingProject(); }));
}

void CraftingMachinesRegion::UpdateFirmwareCommand() { shell::FireAndForgetSafeAsync(FirmwareUpdateClicked()); }

void CraftingMachinesRegion::MachineInformationCommand() {
    shell::FireAndForgetSafeAsync(RunBusy(m_machineInformationBusy, [this] { return MachineInformationClicked(); }));
}

void CraftingMachinesRegion::ConnectionSetupButton() {
    shell::FireAndForgetSafeAsync(RunBusy(m_connectionSetupBusy, [this] { return OnConnectionSetupButton(); }));
}

void CraftingMachinesRegion::CheckForUpdates() { shell::FireAndForgetSafeAsync(OnCheckForUpdatesClicked()); }

void CraftingMachinesRegion::OpenServiceWebsite() { shell::FireAndForgetSafeAsync(VisitServiceWebsite()); }

// ---- Start ----

QCoro::Task<> CraftingMachinesRegion::OnCraftingProject() {
    if (!m_page.StartButtonEnabled())
        co_return;
    m_page.SetStartButtonEnabled(false);
    _craftingProjectMachine.reset();
    // The button comes back however the Start ends, failures and errors included.
    struct Enable {
        QPointer<CraftingMachinesRegion> self;
        ~Enable() {
            if (self)
                self->m_page.SetStartButtonEnabled(true);
        }
    } enable{this};

    const CraftingMachinesItemPtr selected = SelectedCraftingMachine();
    if (selected && selected->ConnectionType() == cutter::CraftingMachineConnectionType::usb) {
        _craftingProjectMachine = selected->Clone();
        const VerifyUSBStatus status = co_await VerifyUSBIsConnected();
        if (status == VerifyUSBStatus::failedErrorWasShown)
            co_return;
        if (status == VerifyUSBStatus::failedShouldShowError) {
            co_await ShowConnectError();
            co_return;
        }
    } else {
        const CraftingMachinesItemPtr machine = co_await VerifyCraftingProjectSendMachine(true);
        if (!machine) {
            co_await ShowConnectError();
            co_return;
        }
        _craftingProjectMachine = machine->Clone();
    }

    CraftingMaterialColorSettings settings(ProjectSizeName);
    const MaterialSizeItem* preset = m_page.ViewPanel()->SelectedPresetCanvasSize();
    settings.MaterialSize = preset ? preset->Key() : QString();
    settings.MaterialSizeWidthInMm = m_page.SvgCanvasWidth();
    settings.MaterialSizeHeightInMm = m_page.SvgCanvasHeight();
    if (!m_page.Services().navigation)
        co_return;
    shell::NavigationParameters parameters;
    parameters.Add(QStringLiteral("ForPrintingKey"), false);
    parameters.Add(QStringLiteral("CraftingMaterialColorSettings"), QVariant::fromValue(settings));
    parameters.Add(QStringLiteral("CraftingMachineKey"), QVariant::fromValue(_craftingProjectMachine));
    const shell::NavigationResult result =
        co_await m_page.Services().navigation->NavigateAsync(PrepareProjectPopup, std::move(parameters));
    if (!result.Success)
        qCWarning(lcMachines).noquote() << "The prepare-project popup did not open:" << result.Exception;
}

QCoro::Task<> CraftingMachinesRegion::ShowConnectError() {
    if (!m_page.Services().dialogs)
        co_return;
    const QString message = Text("crafting_machine_send_to_cutter_popup_display_no_connection_error_message");
    const QString button = Text("emb_btn_ok");
    co_await m_page.Services().dialogs->DisplayAlertAsync(QString(), message, button);
}

QCoro::Task<CraftingMachinesRegion::VerifyUSBStatus> CraftingMachinesRegion::VerifyUSBIsConnected() {
    if (!m_page.Services().usbFactory) {
        if (m_page.Services().dialogs)
            co_await m_page.Services().dialogs->DisplayAlertAsync(QString(), UsbErrorMessage, UsbErrorButton);
        co_return VerifyUSBStatus::failedErrorWasShown;
    }
    std::shared_ptr<cutter::ICutterConnection> connection;
    // The connection serves this check only: closed whatever happens.
    struct Close {
        std::shared_ptr<cutter::ICutterConnection>& connection;
        ~Close() {
            if (connection)
                connection->Close();
        }
    } close{connection};
    connection = co_await m_page.Services().usbFactory->CreateConnection();
    co_return connection && connection->IsValidAndOpen() ? VerifyUSBStatus::ok
                                                         : VerifyUSBStatus::failedShouldShowError;
}

QCoro::Task<CraftingMachinesItemPtr> CraftingMachinesRegion::VerifyCraftingProjectSendMachine(
    bool returnNullIfCannotConnect) {
    const CraftingMachinesItemPtr machine = SelectedCraftingMachine();
    if (!machine)
        co_return CraftingMachinesItemPtr();
    const cutter::CraftingMachinesItem::Text& address = machine->LastKnownIPAddress();
    if (m_page.Services().probes && address && !address->isEmpty()) {
        const std::shared_ptr<const cutter::ReachableDevices> probes = m_page.Services().probes;
        const cutter::ReachableDevices::Identification identification =
            co_await probes->CheckHostIsKestrelMachine(*address, true);
        const std::optional<QString> mac = ProbedMac(identification);
        if (mac && machine->MacAddress() == mac)
            co_return machine;
    }
    const CraftingMachinesItemPtr resolved = co_await ResolveMachine_mDNS(machine);
    co_return returnNullIfCannotConnect ? resolved : machine;
}

QCoro::Task<CraftingMachinesItemPtr> CraftingMachinesRegion::ResolveMachine_mDNS(CraftingMachinesItemPtr machine) {
    const std::shared_ptr<cutter::IZeroconf> zeroconf = m_page.Services().zeroconf;
    const std::shared_ptr<const cutter::ReachableDevices> probes = m_page.Services().probes;
    if (!machine || !zeroconf || !probes || !machine->MacAddress())
        co_return CraftingMachinesItemPtr();
    const auto [status, hosts] = co_await zeroconf->ResolveAsync(ServiceType);
    if (status == cutter::ZeroconfStatus::failed)
        co_return CraftingMachinesItemPtr();
    const QString mac = *machine->MacAddress();
    for (const auto& [address, displayName] : hosts) {
        const cutter::ReachableDevices::Identification identification =
            co_await probes->CheckHostIsKestrelMachine(address, true);
        if (ProbedMac(identification) != mac)
            continue;
        qCInfo(lcMachines).noquote() << "The cutter" << mac << "answers at" << address << "now (was"
                                     << machine->LastKnownIPAddress().value_or(QString()) << ")";
        if (m_page.Services().machines) {
            // Merging keeps the list in memory only; storing it keeps the new address past a restart.
            const CraftingMachinesItemPtr stored = m_page.Services().machines->AddOrMergeMachine(
                *FoundCutter(address, displayName, mac, identification->second));
            m_page.Services().machines->ReplaceMachine(stored);
        }
        RaisePropertyChanged("SelectedCraftingMachine");
        for (const CraftingMachinesItemPtr& saved : CraftingMachineItems())
            if (saved->MacAddress() == mac)
                co_return saved;
        co_return CraftingMachinesItemPtr();
    }
    co_return CraftingMachinesItemPtr();
}

QCoro::Task<std::vector<CraftingMachinesItemPtr>> CraftingMachinesRegion::FindCutters_mDNS(
    std::shared_ptr<cutter::IZeroconf> zeroconf, std::shared_ptr<const cutter::ReachableDevices> probes) {
    std::vector<CraftingMachinesItemPtr> found;
    if (!zeroconf || !probes)
        co_return found;
    const auto [status, hosts] = co_await zeroconf->ResolveAsync(ServiceType, FindCuttersRetries);
    Q_UNUSED(status); // an empty answer says enough
    // One host after the other, never in parallel.
    for (const auto& [address, displayName] : hosts) {
        const cutter::ReachableDevices::Identification identification =
            co_await probes->CheckHostIsKestrelMachine(address, true);
        if (!identification)
            continue;
        found.push_back(FoundCutter(address, displayName, identification->first, identification->second));
    }
    co_return found;
}

// ---- popups ----

MachineGetter CraftingMachinesRegion::MakeMachineGetter() {
    const CraftingMachinesItemPtr selected = SelectedCraftingMachine();
    if (selected && selected->ConnectionType() == cutter::CraftingMachineConnectionType::usb)
        return [selected] { return ReadyMachine(selected); };
    return [self = QPointer<CraftingMachinesRegion>(this)] { return CheckedMachine(self); };
}

QCoro::Task<> CraftingMachinesRegion::OpenMachinePopup(QString name) {
    if (MachineButtonClicks(m_page.Services()).IsDoubleClick() || !m_page.Services().navigation)
        co_return;
    shell::NavigationParameters parameters;
    parameters.Add(QStringLiteral("MachineGetter"), QVariant::fromValue(MakeMachineGetter()));
    const shell::NavigationResult result =
        co_await m_page.Services().navigation->NavigateAsync(name, std::move(parameters));
    if (!result.Success)
        qCWarning(lcMachines).noquote() << name << "did not open:" << result.Exception;
}

QCoro::Task<> CraftingMachinesRegion::FirmwareUpdateClicked() { return OpenMachinePopup(FirmwarePopup); }

QCoro::Task<> CraftingMachinesRegion::MachineInformationClicked() { return OpenMachinePopup(InformationPopup); }

QCoro::Task<> CraftingMachinesRegion::OnConnectionSetupButton() {
    if (MachineButtonClicks(m_page.Services()).IsDoubleClick() || !m_page.Services().navigation)
        co_return;
    // Typing on the wizard's pages must not edit the design; the editor takes
    // its keys and right clicks back when it is shown again.
    m_page.SuspendShortcutKeysAndRightClick();
    const QPointer<CraftingMachinesRegion> self(this);
    const shell::NavigationResult result = co_await m_page.Services().navigation->NavigateAsync(NewConnection);
    if (!result.Success) {
        qCWarning(lcMachines).noquote() << "The add-a-cutter wizard did not open:" << result.Exception;
        // Still the editor on top: it would otherwise stay deaf to keys and right clicks.
        if (self)
            self->m_page.ResumeShortcutKeysAndRightClick();
    }
}

// ---- update check and help site ----

QCoro::Task<> CraftingMachinesRegion::OnCheckForUpdatesClicked() {
    if (!m_page.Services().api || !m_page.Services().dialogs)
        co_return;
    const QString version = QCoreApplication::applicationVersion();
    const cloud::UpdateCheckResponse response = co_await m_page.Services().api->CheckUwpAppUpdate(version);
    if (response.StatusCode == 200) {
        const QString download = Text("download_button");
        const QString answer = co_await m_page.Services().dialogs->DisplayActionSheetAsync(
            Text("version_update_message"), download, Text("cancel_button"), QStringList());
        // The client keeps only https addresses on its download host.
        if (answer == download && response.DownloadUrl) {
            QCoro::Task<> opening = OpenInBrowser(*response.DownloadUrl);
            co_await std::move(opening);
        }
    } else if (response.StatusCode == 204) {
        co_await m_page.Services().dialogs->DisplayAlertAsync(QString(), Text("version_no_update_message"),
                                                       Text("ok_button"));
    }
}

QUrl CraftingMachinesRegion::ServiceWebsiteUrl() const {
    // The article's path on the maker's web site (its host is a setting).
    const QString site = shell::WebSites::Resolve(m_page.Services().preferences.get()).ServiceWebsiteUrl;
    const QString address = shell::LayoutServices::SitePage(site, HelpArticle);
    return address.isEmpty() ? QUrl() : QUrl(address, QUrl::StrictMode);
}

QCoro::Task<> CraftingMachinesRegion::VisitServiceWebsite() {
    const QUrl url = ServiceWebsiteUrl();
    if (url.isEmpty())
        qCWarning(lcMachines) << "The help site setting is not a web address";
    // Not opened, it says where the page is (the setting itself when it names no web site).
    const QString address =
        url.isEmpty() ? shell::WebSites::Resolve(m_page.Services().preferences.get()).ServiceWebsiteUrl : url.toString();
    QCoro::Task<> opening = OpenInBrowser(address);
    co_await std::move(opening);
}

QCoro::Task<> CraftingMachinesRegion::OpenInBrowser(QString address) {
    return shell::OpenUrl::OpenOrTell(std::move(address), m_page.Services().dialogs, m_page.Services().i18n);
}

} // namespace editor
