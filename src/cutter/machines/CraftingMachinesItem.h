#pragma once
// One saved cutter. Text values are optional because a missing value and an
// empty one mean different things when entries are merged.
//
// A plain value that announces changes of its properties by name; it is no
// QObject, so views reach saved machines through a list model, never by
// holding an item the service shares.
#include "cutter/machines/CraftingMachineConnectionType.h"
#include "cutter/machines/CraftingMachineSize.h"
#include "document/PropertyChangeNotifier.h"

#include <QMetaType>
#include <QString>

#include <memory>
#include <optional>

namespace cutter {

class CraftingMachinesItem : public document::PropertyChangeNotifier {
public:
    using Text = std::optional<QString>;

    const Text& AccessPointName() const { return m_accessPointName; }
    // Also announces "DisplayName", changed or not.
    void SetAccessPointName(Text value);
    const Text& mDNSName() const { return m_mDNSName; }
    void SetmDNSName(Text value) { Assign(m_mDNSName, std::move(value), "mDNSName"); }
    const Text& LastKnownIPAddress() const { return m_lastKnownIPAddress; }
    void SetLastKnownIPAddress(Text value) { Assign(m_lastKnownIPAddress, std::move(value), "LastKnownIPAddress"); }
    const Text& MacAddress() const { return m_macAddress; }
    void SetMacAddress(Text value) { Assign(m_macAddress, std::move(value), "MacAddress"); }
    std::optional<CraftingMachineSize> MachineSize() const { return m_machineSize; }
    void SetMachineSize(std::optional<CraftingMachineSize> value) { Assign(m_machineSize, value, "MachineSize"); }
    CraftingMachineConnectionType ConnectionType() const { return m_connectionType; }
    void SetConnectionType(CraftingMachineConnectionType value) { Assign(m_connectionType, value, "ConnectionType"); }
    const Text& MachineName() const { return m_machineName; }
    // Also announces "DisplayName", changed or not.
    void SetMachineName(Text value);
    bool IsDefault() const { return m_isDefault; }
    void SetIsDefault(bool value) { Assign(m_isDefault, value, "IsDefault"); }
    bool IsSelected() const { return m_isSelected; }
    void SetIsSelected(bool value) { Assign(m_isSelected, value, "IsSelected"); }

    // The user's name, else the access point's, else "???".
    QString DisplayName() const;
    QString ToString() const { return DisplayName(); }

    // A copy of the values, without the original's subscribers.
    std::shared_ptr<CraftingMachinesItem> Clone() const;
    // "pavonis_" and the MAC address's last two bytes without the colon.
    void SetAccessPointNameFromMacAddress();

private:
    // Stores the value and announces the property when it changed.
    template <typename T>
    void Assign(T& field, T value, const char* propertyName) {
        if (field == value)
            return;
        field = std::move(value);
        RaisePropertyChanged(propertyName);
    }

    Text m_accessPointName;
    Text m_mDNSName;
    Text m_lastKnownIPAddress;
    Text m_macAddress;
    std::optional<CraftingMachineSize> m_machineSize;
    CraftingMachineConnectionType m_connectionType = CraftingMachineConnectionType::usb;
    Text m_machineName;
    bool m_isDefault = false;
    bool m_isSelected = false;
};

using CraftingMachinesItemPtr = std::shared_ptr<CraftingMachinesItem>;

} // namespace cutter

// The machine in use travels in navigation parameters.
Q_DECLARE_METATYPE(cutter::CraftingMachinesItemPtr)
