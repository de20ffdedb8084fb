#include "usbbridge/device/DeviceSearch.h"

namespace usbbridge {

bool IsPavonisDevicePath(std::string_view path) {
    return path.find(kVendorMarker) != std::string_view::npos
        && path.find(kProductMarker) != std::string_view::npos
        && path.find(kFamilyMarker) != std::string_view::npos;
}

void EnumerateUSBsDevicesLikePavonisWithPaths(IUsbBackend& backend,
                                              const std::function<void(const std::string&)>& callback) {
    backend.EnumerateUSBsDevicesWithPaths([&](const std::string& path) {
        if (IsPavonisDevicePath(path))
            callback(path);
    });
}

} // namespace usbbridge
