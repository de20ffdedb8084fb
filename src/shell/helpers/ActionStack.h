#pragma once
// Pending actions, latest first. UI thread only.
#include <functional>
#include <vector>

namespace shell {

class ActionStack {
public:
    void Push(std::function<void()> action) { m_actions.push_back(std::move(action)); }
    // Runs the latest action (an empty one is only removed) and drops it.
    void ApplyActionAndPop();
    void Clear() { m_actions.clear(); }
    std::size_t Count() const { return m_actions.size(); }

private:
    std::vector<std::function<void()>> m_actions;
};

} // namespace shell
