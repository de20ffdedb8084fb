#pragma once
// One-button alerts from any thread: the alert is always shown on the UI
// thread, and the caller's task completes when it is closed.
#include "shell/dialogs/IPageDialogService.h"

namespace shell::PageDialogServiceExtension {

// Off the UI thread the rest of the caller's task continues on the UI thread.
QCoro::Task<> DisplayAlertOnMainThreadAsync(IPageDialogService& dialog, QString title, QString message,
                                            QString cancel);

} // namespace shell::PageDialogServiceExtension
