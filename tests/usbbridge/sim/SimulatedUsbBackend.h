#pragma once
// A stand-in for the cutter's USB device, which tests cannot have. It sits
// behind the same backend interface as libusb; what it answers comes from a
// responder (an echo of each command, or the simulated cutter engine).
#include "usbbridge/device/IUsbBackend.h"

#include <functional>
#include <string>
#include <string_view>

namespace usbbridge::sim {

enum class Presence {
    Present,      // one cutter attached
    Absent,       // no device at all
    LowerCaseIds, // a path naming the cutter's ids in lower case, which must not match
    Busy,         // found, but opening fails
    Stalled       // opens, but never takes a byte
};

// Called with every block the device accepts; gives the bytes it sends back.
using Responder = std::function<std::string(std::string_view written)>;

struct SimulatedUsbOptions {
    Presence presence = Presence::Present;
    std::function<Responder()> makeResponder; // one responder per opening
    std::string writeLogPath;                 // every accepted byte is appended here
    std::string crashMarker;                  // a write holding this ends the process at once
    std::string freezeMarker;                 // a write holding this stops the process where it is
};

class SimulatedUsbBackend : public IUsbBackend {
public:
    explicit SimulatedUsbBackend(SimulatedUsbOptions options) : m_options(std::move(options)) {}

    void EnumerateUSBsDevicesWithPaths(const std::function<void(const std::string&)>& callback) override;
    std::unique_ptr<IUsbDevice> OpenPath(const std::string& path) override;

private:
    SimulatedUsbOptions m_options;
};

// Answers every non-empty command (text up to ";") with the command itself.
Responder MakeEchoResponder();

} // namespace usbbridge::sim
