#include "shell/helpers/ScopeGuard.h"

#include <utility>

namespace shell {

ScopeGuard::ScopeGuard(const std::function<void()>& start, std::function<void()> end) : m_end(std::move(end)) {
    if (start)
        start();
}

ScopeGuard::ScopeGuard(std::function<void()> end) : m_end(std::move(end)) {}

void ScopeGuard::Dispose() {
    if (m_disposed)
        return;
    m_disposed = true;
    if (m_end)
        std::exchange(m_end, nullptr)();
}

} // namespace shell
