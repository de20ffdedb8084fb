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
        bool takingFirmware = false;
    };
    auto machine = std::make_shared<Machine>(settings);
    return [machine](std::string_view written) {
        std::lock_guard lock(machine->mutex);
        std::string reply;
        const QByteArray bytes(written.data(), static_cast<qsizetype>(written.size()));
        // Like the cutter taking firmware: outside a plot, a write that opens
        // with a byte no command text has starts a part, which goes on until a
        // known command comes; its bytes are never command text.
        bool command = false;
        for (const QByteArray& opening : cuttersim::SimulatorEngine::CommandOpenings())
            command = command || bytes.startsWith(opening);
        const bool opensAsText = !bytes.isEmpty() && bytes[0] >= ' ' && bytes[0] < '\x7f';
        if (command)
            machine->takingFirmware = false;
        else if (machine->takingFirmware ||
                 (machine->engine.job() != cuttersim::SimulatorEngine::Job::receiving && !opensAsText))
            machine->takingFirmware = true;
        if (machine->takingFirmware)
            return reply;
        const auto replies = machine->engine.receive(0, bytes);
        for (const QByteArray& part : replies)
            reply.append(part.constData(), static_cast<std::size_t>(part.size()));
        return reply;
    };
}

} // namespace usbbridge::sim
