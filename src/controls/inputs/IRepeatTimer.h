#pragma once
// The held-button repeat of the numeric inputs: a timer on the GUI thread that
// calls back on every tick until stopped. Made through a factory so tests can
// drive it tick by tick.
#include <chrono>
#include <functional>
#include <memory>

namespace controls {

class IRepeatTimer {
public:
    virtual ~IRepeatTimer() = default;
    virtual void Start(std::chrono::milliseconds interval) = 0;
    // A running timer starts counting the new interval from now.
    virtual void SetInterval(std::chrono::milliseconds interval) = 0;
    virtual void Stop() = 0;
};

using RepeatTimerFactory = std::function<std::unique_ptr<IRepeatTimer>(std::function<void()> onTick)>;

// QTimer on the calling (GUI) thread, precise so the first repeat never comes early.
RepeatTimerFactory QtRepeatTimerFactory();

} // namespace controls
