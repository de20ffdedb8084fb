// The wizard's roads to a cutter: the USB check, the network search, the
// lookup by access-point name, the typed address, and the three saves.
#include "NewConnectionViewModel.h"

#include "pages/newconnection/NewConnectionChecks.h"
#include "MachineNameItem.h"

#include "cutter/discovery/IZeroconf.h"
#include "cutter/discovery/ReachableDevices.h"
#include "cutter/legacy/CutterConnectionExtensions2.h"
#include "cutter/usb/IPavonisUsbFactory.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/localisation/II18nExtensions.h"

#include <QCoro/QCoroTimer>

#include <exception>

namespace pages {

using VM = NewConnectionViewModel;
using Page = VM::NewConnectionPage;
using cutter::CraftingMachinesItem;
using cutter::CraftingMachinesItemPtr;

namespace {

// The joined address as four decimal parts of 0 to 255: only such text is
// handed to the probe, so nothing typed is ever looked up as a host name.
bool IsIPv4Literal(const QStringList& parts) {
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return false;
        for (QChar c : part)
            if (c < u'0' || c > u'9')
                return false;
        if (part.toInt() > 255)
            return false;
    }
    return parts.size() == 4;
}
// The resolver of the wizard: after Cancel a search still resolving reports
// no hosts, so no cutter is asked anything further; whether the resolver
// could search at all is kept for the page that says nothing was found.
class CancellableZeroconf final : public cutter::IZeroconf {
public:
    CancellableZeroconf(std::shared_ptr<cutter::IZeroconf> inner, std::shared_ptr<bool> cancelled,
                        std::shared_ptr<bool> unavailable)
        : m_inner(std::move(inner)), m_cancelled(std::move(cancelled)), m_unavailable(std::move(unavailable)) {}
    bool IsSupportedByDevice() override { return m_inner->IsSupportedByDevice(); }
    QCoro::Task<std::pair<cutter::ZeroconfStatus, Hosts>> ResolveAsync(QString protocol,
                                                                       std::optional<int> retries) override {
        auto inner = m_inner;
        auto cancelled = m_cancelled;
        auto unavailable = m_unavailable;
        auto answer = co_await inner->ResolveAsync(std::move(protocol), retries);
        *unavailable = answer.first == cutter::ZeroconfStatus::failed;
        if (*cancelled)
            answer.second.clear();
        co_return answer;
    }

private:
    std::shared_ptr<cutter::IZeroconf> m_inner;
    std::shared_ptr<bool> m_cancelled;
    std::shared_ptr<bool> m_unavailable;
};
using newconnection_checks::Alive;

// "pavonis_" and the last two bytes of the MAC text, as the saved record names it.
QString AccessPointNameOf(const QString& mac) {
    CraftingMachinesItem item;
    item.SetMacAddress(mac);
    item.SetAccessPointNameFromMacAddress();
    return item.AccessPointName().value_or(QString());
}

} // namespace

QCoro::Task<> VM::OnPlugInUSBCableContinue() {
    const QPointer<VM> self(this);
    std::shared_ptr<cutter::ICutterConnection> connection;
    if (auto factory = m_services.usbFactory) {
        try {
            connection = co_await factory->CreateConnection();
        } catch (...) {
            connection.reset();
        }
    }
    if (!Alive(self)) {
        if (connection)
            connection->Close();
        co_return;
    }
    if (!connection) {
        co_await DisplayNoUSBConnectionAlertDialogAsync();
        co_return;
    }
    const std::optional<QString> reply = co_await cutter::CutterConnectionExtensions2::SendCommandWithResponseAsync(
        connection, cutter::NetworkUtilities::KestrelCommandWithReply::SoftwareVersion);
    connection->Close();
    if (!Alive(self))
        co_return;
    if (!reply) {
        co_await DisplayNoUSBConnectionAlertDialogAsync();
        co_return;
    }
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

QCoro::Task<> VM::DisplayNoUSBConnectionAlertDialogAsync() {
    if (auto dialogs = m_services.pageDialog)
        co_await dialogs->DisplayAlertAsync(
            DialogWarningTitle(), Localised("crafting_machine_usb_connect_to_cutter_popup_display_no_connection_error_message"),
            QStringLiteral("OK"));
}

QCoro::Task<> VM::OnWifiSetupScanForMachines() {
    const QPointer<VM> self(this);
    co_await ScanDevices_mDNS();
    if (!Alive(self))
        co_return;
    co_await OnNextPage(m_machineNameItems->rowCount() > 0 ? Page::ScanSuccessful : Page::ScanUnsuccesful);
}

QCoro::Task<> VM::ScanDevices_mDNS() {
    const auto busy = MakeBusyScope();
    co_await InitializeMachines_mDNS();
}

namespace {

QCoro::Task<std::vector<CraftingMachinesItemPtr>> FindCutters(std::shared_ptr<cutter::IZeroconf> zeroconf,
                                                             std::shared_ptr<const cutter::ReachableDevices> probes,
                                                             std::shared_ptr<bool> cancelled,
                                                             std::shared_ptr<bool> unavailable) {
    std::shared_ptr<cutter::IZeroconf> resolver;
    if (zeroconf)
        resolver = std::make_shared<CancellableZeroconf>(std::move(zeroconf), std::move(cancelled), std::move(unavailable));
    co_return co_await editor::CraftingMachineCanvasPageViewModel::FindCutters_mDNS(resolver, std::move(probes));
}

} // namespace

QCoro::Task<> VM::InitializeMachines_mDNS() {
    const QPointer<VM> self(this);
    std::vector<std::shared_ptr<MachineNameItem>> collected;
    std::exception_ptr failure;
    const bool wasUnavailable = *m_searchUnavailable;
    try {
        const auto found = co_await FindCutters(m_services.zeroconf, m_services.probes, m_cancelled, m_searchUnavailable);
        for (const CraftingMachinesItemPtr& cutter : found)
            collected.push_back(std::make_shared<MachineNameItem>(cutter->AccessPointName().value_or(QString()), cutter));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!Alive(self))
        co_return;
    if (*m_searchUnavailable != wasUnavailable)
        emit NetworkSearchUnavailableChanged();
    SetMachineNameItems(std::move(collected));
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<QString> VM::LocateMachineIpAddress_mDNS(QString machineAP_SSID) {
    if (m_services.zeroconf && !m_services.zeroconf->IsSupportedByDevice())
        co_return QString();
    const QPointer<VM> self(this);
    const auto busy = MakeBusyScope();
    for (int search = 1; Alive(self); ++search) {
        const QString address = co_await FindMatchingCutterBymDNSAsync(machineAP_SSID);
        if (!address.isEmpty() || search >= 10)
            co_return address;
        co_await QCoro::sleepFor(std::chrono::milliseconds(2));
    }
    co_return QString();
}

QCoro::Task<QString> VM::FindMatchingCutterBymDNSAsync(QString machineAP_SSID) {
    const QPointer<VM> self(this);
    const auto found = co_await FindCutters(m_services.zeroconf, m_services.probes, m_cancelled, m_searchUnavailable);
    if (Alive(self))
        emit NetworkSearchUnavailableChanged();
    for (const CraftingMachinesItemPtr& cutter : found)
        if (cutter->AccessPointName() == machineAP_SSID)
            co_return cutter->LastKnownIPAddress().value_or(QString());
    co_return QString();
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
    cutter::ReachableDevices::Identification identification;
    if (const auto probes = m_services.probes; probes && IsIPv4Literal(parts)) {
        const auto busy = MakeBusyScope();
        identification = co_await probes->CheckHostIsKestrelMachine(address, true);
    }
    if (!Alive(self))
        co_return;
    if (identification) {
        const auto& [mac, size] = *identification;
        m_lastManualScan = ManualScanResult{mac, size, address};
        if (mac)
            SetSaveMachineNameText(AccessPointNameOf(*mac));
        else if (size == cutter::CraftingMachineSize::_c16inch)
            SetSaveMachineNameText(QStringLiteral("Kestrel_C16"));
        SetVisiblePage(Page::SaveMachine);
        co_return;
    }
    m_lastManualScan = ManualScanResult{std::nullopt, cutter::CraftingMachineSize::unknown, std::nullopt};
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

QCoro::Task<bool> VM::IsNewTypeKestrelMachine(QString host) {
    const auto probes = m_services.probes;
    if (!probes)
        co_return true;
    const auto identification = co_await probes->CheckHostIsKestrelMachine(host, true);
    co_return !identification || identification->second == cutter::CraftingMachineSize::_12inch ||
        identification->second == cutter::CraftingMachineSize::_24inch;
}

void VM::OnApplyNewConnection_USB() {
    SaveAndClose([this] {
        auto record = std::make_shared<CraftingMachinesItem>();
        record->SetMachineName(Localised("crafting_machine_canvas_connection_method_direct_usb_cable"));
        record->SetMacAddress(QString());
        record->SetLastKnownIPAddress(QString());
        record->SetMachineSize(cutter::CraftingMachineSize::unknown);
        record->SetConnectionType(cutter::CraftingMachineConnectionType::usb);
        return record;
    });
}

void VM::OnApplyNewConnection_mDNS() {
    SaveAndClose([this] {
        if (!m_selectedMachineNameItem || !m_selectedMachineNameItem->MachineItem())
            throw std::runtime_error("no machine chosen");
        return m_selectedMachineNameItem->MachineItem()->Clone();
    });
}

void VM::OnApplyNewConnection_ByIP() {
    SaveAndClose([this] {
        if (!m_lastManualScan)
            throw std::runtime_error("no address probed");
        const auto& [mac, size, address] = *m_lastManualScan;
        auto record = std::make_shared<CraftingMachinesItem>();
        record->SetMacAddress(mac);
        record->SetLastKnownIPAddress(address);
        record->SetMachineSize(size);
        record->SetConnectionType(cutter::CraftingMachineConnectionType::wifi);
        record->SetAccessPointNameFromMacAddress();
        return record;
    });
}

} // namespace pages
