#pragma once
// Debounced actions: rapid calls collapse into one run after the calls have
// stopped for the delay. The run happens on the UI thread (a single-shot
// timer there), so actions may touch the UI; calls may come from any thread.
#include <functional>
#include <memory>
#include <mutex>

class QTimer;

namespace shell {

// The timer behind a debounced action. Each Schedule replaces what is pending
// and restarts the delay.
class Debouncer {
public:
    explicit Debouncer(int milliseconds);
    ~Debouncer();
    Debouncer(const Debouncer&) = delete;
    Debouncer& operator=(const Debouncer&) = delete;

    void Schedule(std::function<void()> run);

private:
    void Fire();

    QTimer* m_timer;
    std::mutex m_mutex;
    std::function<void()> m_pending;
};

namespace ActionExtensions {

std::function<void()> Debounce(std::function<void()> action, int milliseconds);

// The run gets the argument of the latest call.
template <class Arg>
std::function<void(Arg)> Debounce(std::function<void(Arg)> action, int milliseconds) {
    auto debouncer = std::make_shared<Debouncer>(milliseconds);
    return [debouncer, action = std::move(action)](Arg arg) {
        debouncer->Schedule([action, arg = std::move(arg)]() { action(arg); });
    };
}

} // namespace ActionExtensions

} // namespace shell
