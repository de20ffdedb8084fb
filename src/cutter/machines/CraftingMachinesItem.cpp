#include "cutter/machines/CraftingMachinesItem.h"

namespace cutter {

void CraftingMachinesItem::SetAccessPointName(Text value) {
    const bool changed = value != m_accessPointName;
    m_accessPointName = std::move(value);
    if (changed)
        emit PropertyChanged(QStringLiteral("AccessPointName"));
    emit PropertyChanged(QStringLiteral("DisplayName"));
}

void CraftingMachinesItem::SetMachineName(Text value) {
    const bool changed = value != m_machineName;
    m_machineName = std::move(value);
    if (changed)
        emit PropertyChanged(QStringLiteral("MachineName"));
    emit PropertyChanged(QStringLiteral("DisplayName"));
}

void CraftingMachinesItem::SetIsSelected(bool value) {
    if (value == m_isSelected)
        return;
    m_isSelected = value;
    emit PropertyChanged(QStringLiteral("IsSelected"));
}

QString CraftingMachinesItem::DisplayName() const {
    if (m_machineName && !m_machineName->isEmpty())
        return *m_machineName;
    if (m_accessPointName)
        return *m_accessPointName;
    return QStringLiteral("???");
}

std::shared_ptr<CraftingMachinesItem> CraftingMachinesItem::Clone() const {
    auto clone = std::make_shared<CraftingMachinesItem>();
    clone->SetAccessPointName(m_accessPointName);
    clone->m_mDNSName = m_mDNSName;
    clone->m_lastKnownIPAddress = m_lastKnownIPAddress;
    clone->m_macAddress = m_macAddress;
    clone->m_machineSize = m_machineSize;
    clone->m_connectionType = m_connectionType;
    clone->SetMachineName(m_machineName);
    clone->m_isDefault = m_isDefault;
    clone->SetIsSelected(m_isSelected);
    return clone;
}

void CraftingMachinesItem::SetAccessPointNameFromMacAddress() {
    if (!m_macAddress || m_macAddress->size() < 5)
        return;
    QString tail = m_macAddress->right(5);
    tail.remove(QLatin1Char(':'));
    SetAccessPointName(QStringLiteral("pavonis_") + tail);
}

} // namespace cutter
