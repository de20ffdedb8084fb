#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include "shell/IWindowPointerListenerService.h"

#include <utility>

namespace editor {

namespace {
const QString pageType = QStringLiteral("CraftingMachineCanvasPage");
}

void CraftingMachineCanvasPageViewModel::SubscribeRightClick() {
    if (!m_services.pointer || m_rightClickSubscribed)
        return;
    m_rightClickSubscribed = true;
    m_services.pointer->StartObservingRightClick(pageType);
}

void CraftingMachineCanvasPageViewModel::UnSubscribeRightClick() {
    if (!m_services.pointer || !m_rightClickSubscribed)
        return;
    m_rightClickSubscribed = false;
    m_services.pointer->StopObservingRightClick();
}

// The listener counts its starts, so only what was on is turned off and back
// on: a dialog never leaves the editor with more or fewer subscriptions.
// Shortcut keys join this when the editor holds its shortcut-keys service.
void CraftingMachineCanvasPageViewModel::SuspendShortcutKeysAndRightClick() {
    m_rightClickSuspended = m_rightClickSubscribed;
    UnSubscribeRightClick();
}

void CraftingMachineCanvasPageViewModel::ResumeShortcutKeysAndRightClick() {
    if (std::exchange(m_rightClickSuspended, false))
        SubscribeRightClick();
}

} // namespace editor
