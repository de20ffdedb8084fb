#pragma once
// The channel to the USB bridge program: requests and replies as ordered text pairs.
#include "cutter/usb/TextPairs.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace cutter {

class IUsbUwp {
public:
    virtual ~IUsbUwp() = default;
    virtual bool IsServiceAvailable() = 0;
    // Completes with true once the bridge's connection has arrived; the same
    // outcome for every call. It starts nothing.
    virtual QCoro::Task<bool> StartAppBridgeIfNecessary() = 0;
    // The bridge's reply; nullopt when there is no connection or it closed.
    virtual QCoro::Task<std::optional<TextPairs>> SendCommand(TextPairs pairs) = 0;
};

} // namespace cutter
