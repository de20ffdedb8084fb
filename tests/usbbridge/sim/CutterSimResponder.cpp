#include "CutterSimResponder.h"

#include "SimulatorEngine.h"

#include <memory>
#include <mutex>

namespace usbbridge::sim {

Responder MakeCutterSimResponder(const cuttersim::MachineSettings& settings) {
    struct Machine {
        explicit Machine(const cuttersim::MachineSettings& s) : engine(s) {}
        std::mutex mutex;
        cuttersim::SimulatorEngine engine;
    };
    auto machine = std::make_shared<Machine>(settings);
    return [machine](std::string_view written) {
        std::lock_guard lock(machine->mutex);
        std::string reply;
        const auto replies = machine->engine.receive(
            0, QByteArray(written.data(), static_cast<qsizetype>(written.size())));
        for (const QByteArray& part : replies)
            reply.append(part.constData(), static_cast<std::size_t>(part.size()));
        return reply;
    };
}

} // namespace usbbridge::sim
