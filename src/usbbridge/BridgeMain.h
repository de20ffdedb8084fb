#pragma once
// Start-up and main loop shared by the shipped bridge and its test build; they
// differ only in the device backend and the timings.
#include "usbbridge/BridgeTimings.h"
#include "usbbridge/device/IUsbBackend.h"

namespace usbbridge {

// Serves the inherited connection until the application closes it, then
// closes the device. 0 after a served connection; 1 when there was none.
int RunBridge(IUsbBackend& backend, const BridgeTimings& timings);

} // namespace usbbridge
