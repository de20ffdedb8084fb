#pragma once
// True exactly once, whichever thread asks first.
#include <atomic>
#include <cstdint>
#include <functional>

namespace shell {

class OnceFlag {
public:
    static constexpr std::int32_t NotCalled = 0;
    static constexpr std::int32_t Called = 1;

    bool CheckIfNotCalledAndSet() { return m_state.exchange(Called) == NotCalled; }

    // Runs the action only for the first caller of the flag.
    static void Call(OnceFlag& flag, const std::function<void()>& action) {
        if (flag.CheckIfNotCalledAndSet() && action)
            action();
    }

private:
    std::atomic<std::int32_t> m_state{NotCalled};
};

} // namespace shell
