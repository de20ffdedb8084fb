#pragma once
// Serves one request of the application: every request gets exactly one reply.
#include "usbbridge/BridgeTimings.h"
#include "usbbridge/RequestPairs.h"
#include "usbbridge/device/CUsbEn.h"

namespace pavonis_usb {

Pairs DispatchRequest(CUsbEn& device, const BridgeTimings& timings, const Pairs& request);

} // namespace pavonis_usb
