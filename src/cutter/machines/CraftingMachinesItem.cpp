#include "cutter/machines/CraftingMachinesItem.h"

namespace cutter {

void CraftingMachinesItem::SetAccessPointName(Text value) {
    Assign(m_accessPointName, std::move(value), "AccessPointName");
    RaisePropertyChanged("DisplayName");
}

void CraftingMachinesItem::SetMachineName(Text value) {
    Assign(m_machineName, std::move(value), "MachineName");
    RaisePropertyChanged("DisplayName");
}

QString CraftingMachinesItem::DisplayName() const {
    if (m_machineName && !m_machineName->isEmpty())
        return *m_machineName;
    if (m_accessPointName)
        return *m_accessPointName;
    return QStringLiteral("???");
}

std::shared_ptr<CraftingMachinesItem> CraftingMachinesItem::Clone() const {
    return std::make_shared<CraftingMachinesItem>(*this);
}

void CraftingMachinesItem::SetAccessPointNameFromMacAddress() {
    if (!m_macAddress || m_macAddress->size() < 5)
        return;
    QString tail = m_macAddress->right(5);
    tail.remove(QLatin1Char(':'));
    SetAccessPointName(QStringLiteral("pavonis_") + tail);
}

} // namespace cutter
