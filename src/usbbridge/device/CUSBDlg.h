#pragma once
// The state of one open device that the request handlers share with its send
// and read threads.
#include "usbbridge/device/CompletionQueue.h"
#include "usbbridge/device/IUsbDevice.h"
#include "usbbridge/device/SendRing.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace usbbridge {

struct CUSBDlg {
    explicit CUSBDlg(std::unique_ptr<IUsbDevice> openDevice) : device(std::move(openDevice)) {}

    std::atomic<std::int32_t> sendNumber{0};
    SendRing ring;
    std::unique_ptr<IUsbDevice> device;
    CompletionQueue completions;
    std::function<void(const std::uint8_t*, std::size_t)> dataCallback = [](const std::uint8_t*, std::size_t) {};
};

// Process-wide number of device I/O operations; it only tells log lines apart.
long long NextIoNumber();

} // namespace usbbridge
