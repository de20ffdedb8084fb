#include "usbbridge/device/DeviceThreads.h"

#include "usbbridge/Log.h"

#include <string>
#include <vector>

namespace usbbridge {
namespace {

constexpr std::size_t kMaxChunkBytes = 1024;
constexpr std::size_t kReadBufferBytes = 10240;

std::atomic<long long> g_ioNumber{0};

// Writes one chunk, continuing with what a partial write left. False when the
// stop event ended it.
bool WriteChunk(CUSBDlg& dlg, const std::vector<std::uint8_t>& chunk, const MyEvent& stop,
                const BridgeTimings& timings) {
    std::size_t written = 0;
    while (written < chunk.size()) {
        if (stop.IsSet())
            return false;
        UsbMaybeLog([&] { return "WriteFile " + std::to_string(dlg.sendNumber.load()); }, 2);
        IoResult result;
        {
            const long long io = NextIoNumber();
            auto scope = UsbMaybeLogTimeScope(WithNumber("WaitForMultipleObjects (WriteFile {}) timing", io));
            UsbMaybeLog2(WithNumber("WaitForMultipleObjects (WriteFile {}) started...", io));
            result = dlg.device->Write(chunk.data() + written, chunk.size() - written, timings.writeAttemptMs, stop);
        }
        if (result.transferred > 0) {
            written += result.transferred;
            for (const std::int32_t finished : dlg.ring.Credit(result.transferred))
                dlg.completions.Push(finished);
        }
        if (result.status == IoStatus::Stopped)
            return false;
        // A failing device (unplugged) must not make this thread spin.
        if (result.status == IoStatus::Failed && stop.Wait(timings.sendIdleMs))
            return false;
    }
    return true;
}

} // namespace

long long NextIoNumber() { return ++g_ioNumber; }

void ThreadSend(CUSBDlg& dlg, const MyEvent& stop, const BridgeTimings& timings) {
    while (!stop.IsSet()) {
        if (dlg.ring.Queued() == 0) {
            stop.Wait(timings.sendIdleMs);
            continue;
        }
        if (!WriteChunk(dlg, dlg.ring.TakeChunk(kMaxChunkBytes), stop, timings))
            return;
    }
}

void ThreadRead(CUSBDlg& dlg, const MyEvent& stop, const BridgeTimings& timings) {
    std::vector<std::uint8_t> buffer(kReadBufferBytes);
    while (!stop.Wait(timings.readPauseMs)) {
        IoResult result;
        {
            const long long io = NextIoNumber();
            auto scope = UsbMaybeLogTimeScope(WithNumber("WaitForMultipleObjects (ReadFile {}) timing", io));
            UsbMaybeLog2(WithNumber("WaitForMultipleObjects (ReadFile {}) started...", io));
            result = dlg.device->Read(buffer.data(), buffer.size(), timings.readWaitMs, stop);
        }
        if (result.status == IoStatus::Stopped)
            return;
        if (result.status == IoStatus::Failed) {
            UsbMaybeLog([&] { return "GetLastError() " + std::to_string(result.errorCode); }, 1);
            continue;
        }
        if (result.transferred > 0)
            dlg.dataCallback(buffer.data(), result.transferred);
    }
}

} // namespace usbbridge
