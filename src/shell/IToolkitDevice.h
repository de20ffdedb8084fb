#pragma once
#include <functional>

namespace shell {

class IToolkitDevice {
public:
    virtual ~IToolkitDevice() = default;
    // Queues the action on the UI thread without waiting.
    virtual void BeginInvokeOnMainThread(std::function<void()> action) = 0;
};

} // namespace shell
