#pragma once
// What the controls that offer a short list share: the list picker dialog
// ("PickerDialog") opened with their rows under "Items", and the services of
// the control's engine behind the shared double-tap guard.
#include "shell/dialogs/PickerItem.h"

#include <QCoro/QCoroTask>

class QQuickItem;

namespace shell {
class IDialogService;
}

namespace controls {

class ControlServices;

namespace PickerDialogRequest {

inline constexpr const char* DialogName = "PickerDialog";
inline constexpr const char* ItemsKey = "Items";
inline constexpr const char* SelectedKey = "Selected";

// The services of the item's engine when a tap may open a dialog: null (with a
// warning) when none are attached, and null for a tap within the guard's window.
ControlServices* ServicesForTap(QQuickItem* item);

// Shows the rows and answers the row the user chose, or null when the dialog
// closed without a choice (or could not be shown). The caller keeps the rows
// alive until the answer.
QCoro::Task<shell::PickerItem*> ChooseAsync(shell::IDialogService& dialogs, shell::PickerItems rows);

} // namespace PickerDialogRequest
} // namespace controls
