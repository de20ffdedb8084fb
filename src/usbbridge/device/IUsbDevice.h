#pragma once
// One open USB device: bulk writes and reads that give up after a time-out or
// as soon as the caller's stop event is set (within one time-out slice).
#include "usbbridge/device/MyEvent.h"

#include <cstddef>
#include <cstdint>

namespace usbbridge {

enum class IoStatus {
    Done,      // write: every byte went out; read: some bytes arrived
    TimedOut,  // the time-out passed; `transferred` may still be above 0
    Stopped,   // the stop event ended the wait
    Failed     // the device reported an error (`errorCode`)
};

struct IoResult {
    IoStatus status = IoStatus::Failed;
    std::size_t transferred = 0;
    int errorCode = 0;
};

class IUsbDevice {
public:
    virtual ~IUsbDevice() = default;
    virtual IoResult Write(const std::uint8_t* data, std::size_t size, int timeoutMs,
                           const MyEvent& stop) = 0;
    // Returns as soon as any bytes arrived, with at most `capacity` of them.
    virtual IoResult Read(std::uint8_t* buffer, std::size_t capacity, int timeoutMs,
                          const MyEvent& stop) = 0;
    // A number that identifies the device in log lines.
    virtual long long HandleValue() const = 0;
};

} // namespace usbbridge
