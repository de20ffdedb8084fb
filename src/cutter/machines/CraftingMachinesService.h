#pragma once
// The saved-machines list in memory, stored as JSON under "CraftingMachines".
// Memory is the truth once loaded; add, replace, delete and default changes
// notify, and all but add write the list back.
#include "cutter/machines/ICraftingMachinesService.h"
#include "cutter/usb/IPavonisUsbFactory.h"
#include "core/IPreferences.h"

#include <memory>

namespace cutter {

class CraftingMachinesService : public ICraftingMachinesService {
    Q_OBJECT
public:
    static constexpr const char* PreferenceKey = "CraftingMachines";
    // Where a stored value that could not be read is kept, so that the next
    // write cannot lose the machines it held.
    static constexpr const char* UnreadablePreferenceKey = "CraftingMachinesUnreadable";
    static constexpr int ExchangeTimeoutInMs = 2000;

    CraftingMachinesService(std::shared_ptr<core::IPreferences> preferences,
                            std::shared_ptr<IPavonisUsbFactory> usbFactory);

    std::vector<CraftingMachinesItemPtr> Machines() const override { return _machines; }
    CraftingMachinesItemPtr AddOrMergeMachine(const CraftingMachinesItem& item) override;
    void ReplaceMachine(CraftingMachinesItemPtr item) override;
    void DeleteMachine(const CraftingMachinesItem& item) override;
    void SetDefaultMachine(const CraftingMachinesItem& item) override;
    QCoro::Task<InfoResult> CollectMachineInfo(CraftingMachinesItemPtr item) override;

    // The first saved machine matching by MAC address, else by name; -1 when none.
    int FindIndexOfMatchingMachine(const CraftingMachinesItem& item) const;

private:
    void Load();
    void KeepUnreadableValueAside(const QString& value);
    void TryToUpdatePersistentSettings();
    void RaiseChanged() { emit OnMachinesListChanged(this); }

    std::vector<CraftingMachinesItemPtr> _machines;
    std::shared_ptr<core::IPreferences> _preferences;
    std::shared_ptr<IPavonisUsbFactory> _usbFactory;
};

} // namespace cutter
