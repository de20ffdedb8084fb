#pragma once
// Serves one request of the application: every request gets exactly one reply.
#include "usbbridge/BridgeTimings.h"
#include "usbbridge/RequestPairs.h"
#include "usbbridge/device/CUsbEn.h"

namespace usbbridge {

Pairs DispatchRequest(CUsbEn& device, const BridgeTimings& timings, const Pairs& request);

} // namespace usbbridge
