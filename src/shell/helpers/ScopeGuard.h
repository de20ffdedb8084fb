#pragma once
// Runs an end action once when the guard goes (or is disposed earlier), so a
// spinner is hidden and controls restored whatever way a step ends.
#include <functional>

namespace shell {

class ScopeGuard {
public:
    // Runs start at once.
    ScopeGuard(const std::function<void()>& start, std::function<void()> end);
    explicit ScopeGuard(std::function<void()> end);
    ~ScopeGuard() { Dispose(); }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

    void Dispose();

private:
    std::function<void()> m_end;
    bool m_disposed = false;
};

} // namespace shell
