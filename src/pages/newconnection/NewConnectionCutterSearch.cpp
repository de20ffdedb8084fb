// The wizard's roads to a cutter: the USB check, the network search, the
// lookup by access-point name, the typed address, and the three saves' records.
#include "pages/newconnection/NewConnectionCutterSearch.h"

#include "pages/newconnection/NewConnectionChecks.h"
#include "MachineNameItem.h"

#include "cutter/discovery/IZeroconf.h"
#include "cutter/discovery/ReachableDevices.h"
#include "cutter/legacy/CutterConnectionExtensions2.h"
#include "cutter/usb/IPavonisUsbFactory.h"
#include "editor/viewmodel/CraftingMachinesRegion.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"

#include <QCoro/QCoroTimer>

#include <exception>

namespace pages {

using Search = NewConnectionCutterSearch;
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
    CancellableZeroconf(std::shared_ptr<cutter::IZeroconf> inner, std::shared_ptr<const bool> cancelled,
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
    std::shared_ptr<const bool> m_cancelled;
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

Search::NewConnectionCutterSearch(const NewConnectionServices& services, std::shared_ptr<const bool> closed,
                                  Scope busy, Scope unhide)
    : NewConnectionRoad(services, std::move(closed), std::move(busy), std::move(unhide)),
      m_items(std::make_unique<editor::ObjectListModel>(MachineNameItem::staticMetaObject)) {}

Search::~NewConnectionCutterSearch() = default;

QCoro::Task<bool> Search::CutterAnswersOverUsb() {
    const QPointer<Search> self(this);
    std::shared_ptr<cutter::ICutterConnection> connection;
    if (auto factory = Services().usbFactory) {
        try {
            connection = co_await factory->CreateConnection();
        } catch (...) {
            connection.reset();
        }
    }
    if (!Alive(self)) {
        if (connection)
            connection->Close();
        co_return false;
    }
    if (!connection) {
        co_await DisplayNoUSBConnectionAlertDialogAsync();
        co_return false;
    }
    const std::optional<QString> reply = co_await cutter::CutterConnectionExtensions2::SendCommandWithResponseAsync(
        connection, cutter::NetworkUtilities::KestrelCommandWithReply::SoftwareVersion);
    connection->Close();
    if (!Alive(self))
        co_return false;
    if (!reply) {
        co_await DisplayNoUSBConnectionAlertDialogAsync();
        co_return false;
    }
    co_return true;
}

QCoro::Task<> Search::DisplayNoUSBConnectionAlertDialogAsync() {
    const NewConnectionServices& services = Services();
    co_await services.Alert(
        services.Localised("common_dialog_title_warning"),
        services.Localised("crafting_machine_usb_connect_to_cutter_popup_display_no_connection_error_message"),
        QStringLiteral("OK"));
}

QCoro::Task<> Search::ScanDevices_mDNS() {
    const auto busy = MakeBusyScope();
    co_await InitializeMachines_mDNS();
}

namespace {

QCoro::Task<std::vector<CraftingMachinesItemPtr>> FindCutters(std::shared_ptr<cutter::IZeroconf> zeroconf,
                                                             std::shared_ptr<const cutter::ReachableDevices> probes,
                                                             std::shared_ptr<const bool> cancelled,
                                                             std::shared_ptr<bool> unavailable) {
    std::shared_ptr<cutter::IZeroconf> resolver;
    if (zeroconf)
        resolver = std::make_shared<CancellableZeroconf>(std::move(zeroconf), std::move(cancelled), std::move(unavailable));
    co_return co_await editor::CraftingMachinesRegion::FindCutters_mDNS(resolver, std::move(probes));
}

} // namespace

QCoro::Task<> Search::InitializeMachines_mDNS() {
    const QPointer<Search> self(this);
    std::vector<std::shared_ptr<MachineNameItem>> collected;
    std::exception_ptr failure;
    const bool wasUnavailable = *m_searchUnavailable;
    try {
        const auto found = co_await FindCutters(Services().zeroconf, Services().probes, ClosedFlag(), m_searchUnavailable);
        for (const CraftingMachinesItemPtr& cutter : found)
            collected.push_back(std::make_shared<MachineNameItem>(cutter->AccessPointName().value_or(QString()), cutter));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!Alive(self))
        co_return;
    if (*m_searchUnavailable != wasUnavailable)
        emit SearchUnavailableChanged();
    SetItems(std::move(collected));
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<QString> Search::LocateMachineIpAddress_mDNS(QString machineAP_SSID) {
    if (Services().zeroconf && !Services().zeroconf->IsSupportedByDevice())
        co_return QString();
    const QPointer<Search> self(this);
    const auto busy = MakeBusyScope();
    for (int search = 1; Alive(self); ++search) {
        const QString address = co_await FindMatchingCutterBymDNSAsync(machineAP_SSID);
        if (!address.isEmpty() || search >= 10)
            co_return address;
        co_await QCoro::sleepFor(std::chrono::milliseconds(2));
    }
    co_return QString();
}

QCoro::Task<QString> Search::FindMatchingCutterBymDNSAsync(QString machineAP_SSID) {
    const QPointer<Search> self(this);
    const auto found = co_await FindCutters(Services().zeroconf, Services().probes, ClosedFlag(), m_searchUnavailable);
    if (Alive(self))
        emit SearchUnavailableChanged();
    for (const CraftingMachinesItemPtr& cutter : found)
        if (cutter->AccessPointName() == machineAP_SSID)
            co_return cutter->LastKnownIPAddress().value_or(QString());
    co_return QString();
}

QCoro::Task<Search::TypedAddressAnswer> Search::ProbeTypedAddress(QStringList parts) {
    const QPointer<Search> self(this);
    const QString address = parts.join(u'.');
    cutter::ReachableDevices::Identification identification;
    if (const auto probes = Services().probes; probes && IsIPv4Literal(parts)) {
        const auto busy = MakeBusyScope();
        identification = co_await probes->CheckHostIsKestrelMachine(address, true);
    }
    if (!Alive(self))
        co_return TypedAddressAnswer{};
    if (!identification) {
        m_lastManualScan = ManualScanResult{std::nullopt, cutter::CraftingMachineSize::unknown, std::nullopt};
        co_return TypedAddressAnswer{};
    }
    const auto& [mac, size] = *identification;
    m_lastManualScan = ManualScanResult{mac, size, address};
    TypedAddressAnswer answer{true, std::nullopt};
    if (mac)
        answer.saveName = AccessPointNameOf(*mac);
    else if (size == cutter::CraftingMachineSize::_c16inch)
        answer.saveName = QStringLiteral("Kestrel_C16");
    co_return answer;
}

QCoro::Task<bool> Search::IsNewTypeKestrelMachine(QString host) {
    const auto probes = Services().probes;
    if (!probes)
        co_return true;
    const auto identification = co_await probes->CheckHostIsKestrelMachine(host, true);
    co_return !identification || identification->second == cutter::CraftingMachineSize::_12inch ||
        identification->second == cutter::CraftingMachineSize::_24inch;
}

CraftingMachinesItemPtr Search::UsbRecord() const {
    auto record = std::make_shared<CraftingMachinesItem>();
    record->SetMachineName(Services().Localised("crafting_machine_canvas_connection_method_direct_usb_cable"));
    record->SetMacAddress(QString());
    record->SetLastKnownIPAddress(QString());
    record->SetMachineSize(cutter::CraftingMachineSize::unknown);
    record->SetConnectionType(cutter::CraftingMachineConnectionType::usb);
    return record;
}

CraftingMachinesItemPtr Search::ChosenRecord() const {
    if (!m_chosen || !m_chosen->MachineItem())
        throw std::runtime_error("no machine chosen");
    return m_chosen->MachineItem()->Clone();
}

CraftingMachinesItemPtr Search::TypedAddressRecord() const {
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
}

// ---- the list of cutters found ----

std::vector<MachineNameItem*> Search::Items() const {
    std::vector<MachineNameItem*> items;
    for (std::size_t row = 0; row < m_items->items().size(); ++row)
        items.push_back(m_items->itemAt<MachineNameItem>(row));
    return items;
}

void Search::SetItems(std::vector<std::shared_ptr<MachineNameItem>> items) {
    m_items->clear();
    for (auto& item : items)
        m_items->append(std::move(item));
    emit ItemsChanged();
}

MachineNameItem* Search::Choose(MachineNameItem* item) {
    for (const auto& listed : m_items->items())
        if (listed.get() == item)
            m_chosen = std::static_pointer_cast<MachineNameItem>(listed);
    return m_chosen && m_chosen.get() == item ? item : nullptr;
}

QCoro::Task<CraftingMachinesItemPtr> Search::OfferFoundCutter(QString address, QString accessPointName) {
    const QPointer<Search> self(this);
    cutter::ReachableDevices::Identification identification;
    if (const auto probes = Services().probes)
        identification = co_await probes->CheckHostIsKestrelMachine(address, true);
    if (!self)
        co_return CraftingMachinesItemPtr();
    auto machine = std::make_shared<CraftingMachinesItem>();
    machine->SetAccessPointName(accessPointName);
    machine->SetmDNSName(QString());
    machine->SetLastKnownIPAddress(address);
    machine->SetMacAddress(identification && identification->first ? *identification->first : QString());
    machine->SetMachineSize(identification ? identification->second : cutter::CraftingMachineSize::unknown);
    machine->SetConnectionType(cutter::CraftingMachineConnectionType::wifi);
    auto item = std::make_shared<MachineNameItem>(accessPointName, machine);
    m_chosen = item;
    SetItems({item});
    co_return machine;
}

} // namespace pages
