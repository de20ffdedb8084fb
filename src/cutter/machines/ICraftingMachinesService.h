#pragma once
// The cutters the user has added, kept in the preferences.
#include "cutter/machines/CraftingMachinesInfoStatus.h"
#include "cutter/machines/CraftingMachinesInfoType.h"
#include "cutter/machines/CraftingMachinesItem.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <optional>
#include <utility>
#include <vector>

namespace cutter {

class ICraftingMachinesService : public QObject {
    Q_OBJECT
public:
    using InfoResult = std::pair<CraftingMachinesInfoStatus, std::optional<CraftingMachinesInfo>>;

    // A snapshot of the list; the items themselves, not copies.
    virtual std::vector<CraftingMachinesItemPtr> Machines() const = 0;
    // The entry as stored.
    virtual CraftingMachinesItemPtr AddOrMergeMachine(const CraftingMachinesItem& item) = 0;
    virtual void ReplaceMachine(CraftingMachinesItemPtr item) = 0;
    virtual void DeleteMachine(const CraftingMachinesItem& item) = 0;
    virtual void SetDefaultMachine(const CraftingMachinesItem& item) = 0;
    // Status and what is known of the machine, also when it cannot be reached.
    virtual QCoro::Task<InfoResult> CollectMachineInfo(CraftingMachinesItemPtr item) = 0;

signals:
    void OnMachinesListChanged(QObject* sender);
};

} // namespace cutter
