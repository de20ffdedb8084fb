#pragma once
// Payloads above 1024 bytes skip the ring and go to the device on a thread of
// their own, after every queued short-send byte, so the order on the wire holds.
#include "usbbridge/BridgeTimings.h"
#include "usbbridge/device/CUSBDlg.h"
#include "usbbridge/device/MyEvent.h"

#include <cstdint>
#include <vector>

namespace usbbridge {

enum class WriteLongStatus : std::int32_t {
    NotStarted = 0,
    UnderWay = 1,
    Finished = 2,
    NotStartable = -1,   // the write thread could not be created; nothing was written
    FailedAtOnce = -3,   // the device refused the first bytes
    Failed = -4          // the device failed or stalled part-way
};

// Waits for the write's outcome. A write that makes no progress over
// `longWritePolls` polls of `longWritePollMs` is cancelled and counts as
// failed; `abort` (the bridge shutting down) cancels it too.
WriteLongStatus WriteLong(std::vector<std::uint8_t> bytes, CUSBDlg& dlg, const BridgeTimings& timings,
                          const MyEvent& abort);

} // namespace usbbridge
