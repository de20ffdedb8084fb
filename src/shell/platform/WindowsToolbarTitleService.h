#pragma once
#include "shell/IWindowsToolbarTitleService.h"

class QWindow;

namespace shell {

class WindowsToolbarTitleService final : public IWindowsToolbarTitleService {
public:
    explicit WindowsToolbarTitleService(QWindow& window) : m_window(window) {}
    void SetTitle(const QString& title) override;

private:
    QWindow& m_window;
};

} // namespace shell
