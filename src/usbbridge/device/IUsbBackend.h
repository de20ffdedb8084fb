#pragma once
// Finds and opens USB devices: libusb in the shipped bridge, a simulated
// device in the test build.
#include "usbbridge/device/IUsbDevice.h"

#include <functional>
#include <memory>
#include <string>

namespace usbbridge {

class IUsbBackend {
public:
    virtual ~IUsbBackend() = default;
    // Reports the interface path of every present USB device.
    virtual void EnumerateUSBsDevicesWithPaths(const std::function<void(const std::string&)>& callback) = 0;
    // Opens a path reported by the enumeration for exclusive use; nullptr on failure.
    virtual std::unique_ptr<IUsbDevice> OpenPath(const std::string& path) = 0;
};

} // namespace usbbridge
