#pragma once
// What the firmware-update and machine-information popups call, under the
// navigation parameter "MachineGetter", when they need the machine: the
// editor's chosen cutter (after a connection check for a Wi-Fi one), or none.
#include "cutter/machines/CraftingMachinesItem.h"

#include <QCoro/QCoroTask>
#include <QMetaType>

#include <functional>

namespace editor {

using MachineGetter = std::function<QCoro::Task<cutter::CraftingMachinesItemPtr>()>;

} // namespace editor

Q_DECLARE_METATYPE(editor::MachineGetter)
