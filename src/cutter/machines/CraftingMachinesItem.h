#pragma once
// One saved cutter. Text values are optional because a missing value and an
// empty one mean different things when entries are merged.
#include "cutter/machines/CraftingMachineConnectionType.h"
#include "cutter/machines/CraftingMachineSize.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace cutter {

class CraftingMachinesItem : public QObject {
    Q_OBJECT
public:
    using Text = std::optional<QString>;

    CraftingMachinesItem() = default;

    const Text& AccessPointName() const { return m_accessPointName; }
    void SetAccessPointName(Text value);
    const Text& mDNSName() const { return m_mDNSName; }
    void SetmDNSName(Text value) { m_mDNSName = std::move(value); }
    const Text& LastKnownIPAddress() const { return m_lastKnownIPAddress; }
    void SetLastKnownIPAddress(Text value) { m_lastKnownIPAddress = std::move(value); }
    const Text& MacAddress() const { return m_macAddress; }
    void SetMacAddress(Text value) { m_macAddress = std::move(value); }
    std::optional<CraftingMachineSize> MachineSize() const { return m_machineSize; }
    void SetMachineSize(std::optional<CraftingMachineSize> value) { m_machineSize = value; }
    CraftingMachineConnectionType ConnectionType() const { return m_connectionType; }
    void SetConnectionType(CraftingMachineConnectionType value) { m_connectionType = value; }
    const Text& MachineName() const { return m_machineName; }
    void SetMachineName(Text value);
    bool IsDefault() const { return m_isDefault; }
    void SetIsDefault(bool value) { m_isDefault = value; }
    bool IsSelected() const { return m_isSelected; }
    void SetIsSelected(bool value);

    // The user's name, else the access point's, else "???".
    QString DisplayName() const;
    QString ToString() const { return DisplayName(); }

    std::shared_ptr<CraftingMachinesItem> Clone() const;
    // "pavonis_" and the MAC address's last two bytes without the colon.
    void SetAccessPointNameFromMacAddress();

signals:
    // The name of the property that changed, as bindings know it.
    void PropertyChanged(const QString& propertyName);

private:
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
