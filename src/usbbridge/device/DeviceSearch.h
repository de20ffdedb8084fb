#pragma once
#include "usbbridge/device/IUsbBackend.h"

#include <functional>
#include <string>
#include <string_view>

namespace usbbridge {

// A device path names the cutter when it holds all three, case-sensitively.
inline constexpr std::string_view kVendorMarker = "VID_0483";
inline constexpr std::string_view kProductMarker = "PID_5750";
inline constexpr std::string_view kFamilyMarker = "KESTREL";

bool IsPavonisDevicePath(std::string_view path);

// Passes on every enumerated path that names the cutter.
void EnumerateUSBsDevicesLikePavonisWithPaths(IUsbBackend& backend,
                                              const std::function<void(const std::string&)>& callback);

} // namespace usbbridge
