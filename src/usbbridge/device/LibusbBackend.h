#pragma once
// The shipped device backend on libusb-1.0. Each device is reported with a
// path in the form the device search expects:
//   \\?\USB#VID_xxxx&PID_xxxx#<descriptor string>#{A5DCBF10-6530-11D2-901F-00C04FB951ED}
// where the descriptor string is read from sysfs without opening the device.
#include "usbbridge/device/IUsbBackend.h"

struct libusb_context;

namespace usbbridge {

class LibusbBackend : public IUsbBackend {
public:
    LibusbBackend();
    ~LibusbBackend() override;
    LibusbBackend(const LibusbBackend&) = delete;
    LibusbBackend& operator=(const LibusbBackend&) = delete;

    void EnumerateUSBsDevicesWithPaths(const std::function<void(const std::string&)>& callback) override;
    std::unique_ptr<IUsbDevice> OpenPath(const std::string& path) override;

private:
    libusb_context* m_context = nullptr;
};

} // namespace usbbridge
