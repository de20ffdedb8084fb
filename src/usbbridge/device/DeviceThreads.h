#pragma once
#include "usbbridge/BridgeTimings.h"
#include "usbbridge/device/CUSBDlg.h"
#include "usbbridge/device/MyEvent.h"

namespace usbbridge {

// Writes queued bytes in chunks of at most 1024 until the stop event is set.
void ThreadSend(CUSBDlg& dlg, const MyEvent& stop, const BridgeTimings& timings);
// Keeps one read going and hands every block read to the data callback.
void ThreadRead(CUSBDlg& dlg, const MyEvent& stop, const BridgeTimings& timings);

} // namespace usbbridge
