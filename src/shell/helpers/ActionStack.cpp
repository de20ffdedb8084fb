#include "shell/helpers/ActionStack.h"

namespace shell {

void ActionStack::ApplyActionAndPop() {
    if (m_actions.empty())
        return;
    // Taken off first: the action may push or clear.
    std::function<void()> top = std::move(m_actions.back());
    m_actions.pop_back();
    if (top)
        top();
}

} // namespace shell
