#pragma once
// One cutter the wizard found: the name its row shows, the found record the
// wizard saves a copy of, and the row's highlight flag.
#include "NamedChoice.h"

#include "cutter/machines/CraftingMachinesItem.h"

namespace pages {

class MachineNameItem : public NamedChoice {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the wizard")
public:
    MachineNameItem() = default;
    MachineNameItem(QString name, cutter::CraftingMachinesItemPtr machine)
        : NamedChoice(std::move(name)), m_machine(std::move(machine)) {}

    const cutter::CraftingMachinesItemPtr& MachineItem() const { return m_machine; }

private:
    cutter::CraftingMachinesItemPtr m_machine;
};

} // namespace pages
