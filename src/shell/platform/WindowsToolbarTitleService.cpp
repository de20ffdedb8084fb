#include "shell/platform/WindowsToolbarTitleService.h"

#include <QWindow>

namespace shell {

void WindowsToolbarTitleService::SetTitle(const QString& title) { m_window.setTitle(title); }

} // namespace shell
