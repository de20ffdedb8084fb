#pragma once
// One saved machine as the output page's picker lists it: the name it shows
// and the record, which a choice hands back to the view model.
#include "cutter/machines/CraftingMachinesItem.h"

#include <QMetaType>
#include <QObject>
#include <QString>

namespace editor {

struct CraftingMachineEntry {
    Q_GADGET
    Q_PROPERTY(QString DisplayName MEMBER DisplayName)
public:
    QString DisplayName;
    cutter::CraftingMachinesItemPtr Machine;
    friend bool operator==(const CraftingMachineEntry& a, const CraftingMachineEntry& b) {
        return a.Machine == b.Machine && a.DisplayName == b.DisplayName;
    }
};

} // namespace editor

Q_DECLARE_METATYPE(editor::CraftingMachineEntry)
