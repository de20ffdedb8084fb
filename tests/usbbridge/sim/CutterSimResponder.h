#pragma once
// The simulated device fronting the simulated cutter engine: what the bridge
// writes is the engine's input, and its replies are what the device sends back.
#include "SimulatedUsbBackend.h"

#include "MachineSettings.h"

namespace usbbridge::sim {

Responder MakeCutterSimResponder(const cuttersim::MachineSettings& settings);

} // namespace usbbridge::sim
