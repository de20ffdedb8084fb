#pragma once
#include "shell/IToolkitDevice.h"

namespace shell {

class ToolkitDevice final : public IToolkitDevice {
public:
    // Fails (std::logic_error) before the application object exists.
    void BeginInvokeOnMainThread(std::function<void()> action) override;
};

} // namespace shell
