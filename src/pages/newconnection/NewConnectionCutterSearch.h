#pragma once
// The wizard's roads to a cutter: the USB check, the network search and its
// list of cutters found, the lookup by access-point name, the typed address,
// and the records the three saves store.
#include "pages/newconnection/NewConnectionRoad.h"

#include "cutter/machines/CraftingMachineSize.h"
#include "cutter/machines/CraftingMachinesItem.h"
#include "editor/prepare/ObjectListModel.h"

#include <optional>
#include <tuple>
#include <vector>

namespace pages {

class MachineNameItem;

class NewConnectionCutterSearch : public NewConnectionRoad {
    Q_OBJECT
public:
    // (MAC text or none, size, the typed address or none).
    using ManualScanResult = std::tuple<std::optional<QString>, cutter::CraftingMachineSize, std::optional<QString>>;

    NewConnectionCutterSearch(const NewConnectionServices& services, std::shared_ptr<const bool> closed, Scope busy,
                              Scope unhide);
    ~NewConnectionCutterSearch() override;

    // ---- the USB check ----
    // True once the cutter at the USB cable answered; otherwise the page's alert said why.
    QCoro::Task<bool> CutterAnswersOverUsb();
    QCoro::Task<> DisplayNoUSBConnectionAlertDialogAsync();

    // ---- the network search ----
    editor::ObjectListModel* Model() const { return m_items.get(); }
    std::vector<MachineNameItem*> Items() const;
    bool HasItems() const { return m_items->rowCount() > 0; }
    // The last network search could not run: the computer's mDNS resolver did not answer.
    bool SearchUnavailable() const { return *m_searchUnavailable; }
    // Under the busy veil.
    QCoro::Task<> ScanDevices_mDNS();
    QCoro::Task<> InitializeMachines_mDNS();
    // The listed item, now chosen for saving; null when `item` is not listed.
    MachineNameItem* Choose(MachineNameItem* item);
    QCoro::Task<QString> LocateMachineIpAddress_mDNS(QString machineAP_SSID);
    QCoro::Task<QString> FindMatchingCutterBymDNSAsync(QString machineAP_SSID);
    // Lists the one cutter found at `address` under its access point's name and
    // chooses it; gives the record, none when the page went meanwhile.
    QCoro::Task<cutter::CraftingMachinesItemPtr> OfferFoundCutter(QString address, QString accessPointName);

    // ---- the typed address ----
    struct TypedAddressAnswer {
        bool found = false;                 // a cutter answered there
        std::optional<QString> saveName;    // the name to save it under, if it gives one
    };
    // Probes the four parts joined; only an IPv4 literal is asked.
    QCoro::Task<TypedAddressAnswer> ProbeTypedAddress(QStringList parts);
    const std::optional<ManualScanResult>& LastManualIPAddressScanResult() const { return m_lastManualScan; }
    QCoro::Task<bool> IsNewTypeKestrelMachine(QString host);

    // ---- the records the saves store; each throws when its road found nothing ----
    cutter::CraftingMachinesItemPtr UsbRecord() const;
    cutter::CraftingMachinesItemPtr ChosenRecord() const;
    cutter::CraftingMachinesItemPtr TypedAddressRecord() const;

signals:
    void ItemsChanged();
    void SearchUnavailableChanged();

private:
    void SetItems(std::vector<std::shared_ptr<MachineNameItem>> items);

    std::unique_ptr<editor::ObjectListModel> m_items;
    std::shared_ptr<MachineNameItem> m_chosen;
    std::optional<ManualScanResult> m_lastManualScan;
    // Set by each search from its resolver's answer.
    std::shared_ptr<bool> m_searchUnavailable = std::make_shared<bool>(false);
};

} // namespace pages
