#pragma once
// The list picker's row as the application registers it: the real
// PickerDialog view over its real view model.
#include "shell/dialogs/PickerDialogViewModel.h"
#include "shell/navigation/NavigationTable.h"

#include <memory>

inline shell::NavigationTable PickerDialogRow() {
    shell::NavigationTable table;
    table.dialog(QStringLiteral("PickerDialog"), QStringLiteral("Stitchwork.Controls"), QStringLiteral("PickerDialog"),
                 [](shell::ServiceRegistry&) { return std::make_unique<shell::PickerDialogViewModel>(); });
    return table;
}
