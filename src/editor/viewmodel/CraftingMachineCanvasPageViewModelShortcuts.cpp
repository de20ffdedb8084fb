#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include <utility>

namespace editor {

// The listeners count their starts, so only what was on is turned off and
// back on: a dialog never leaves the editor with more or fewer subscriptions.
void CraftingMachineCanvasPageViewModel::SuspendShortcutKeysAndRightClick() {
    // A suspension inside another (a dialog over a covered editor) keeps what the first took.
    if (m_shortcutKeys && m_shortcutKeys->IsActive()) {
        m_shortcutKeysSuspended = true;
        m_shortcutKeys->DeActivateShortcutKeysAndShortCutkeySubscriptions();
    }
    if (IsRightClickSubscribed()) {
        m_rightClickSuspended = true;
        UnSubscribeRightClick();
    }
}

void CraftingMachineCanvasPageViewModel::ResumeShortcutKeysAndRightClick() {
    if (std::exchange(m_shortcutKeysSuspended, false))
        m_shortcutKeys->ActivateShortcutKeysAndShortCutkeySubscriptions();
    if (std::exchange(m_rightClickSuspended, false))
        SubscribeRightClick();
}

} // namespace editor
