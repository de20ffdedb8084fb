// The test build of the bridge: the shipped start-up and request service over
// a simulated device. Never installed; only tests start it.
//   PAVONIS_SIM_USB            present | absent | lowercase | busy | stalled
//   PAVONIS_SIM_USB_RESPONDER  cutter (default) | echo | silent
//   PAVONIS_SIM_CUTTER         "softwareVersion=x,receiveStep=n,cutStep=n" for the simulated cutter
//   PAVONIS_SIM_USB_LOG        file that receives every byte the device accepts
//   PAVONIS_SIM_USB_CRASH_ON   bytes whose writing ends the bridge at once
//   PAVONIS_SIM_USB_FREEZE_ON  bytes whose writing stops the bridge (SIGSTOP)
//   PAVONIS_SIM_USB_REPLY_PLAN "01...": the device's n-th reply is lost where the
//                              plan holds "0"; replies past the plan all arrive
//   PAVONIS_USB_APPBRIDGE_TIMINGS  "name=ms,..." to shorten the bridge's waits
#include "CutterSimResponder.h"
#include "SimulatedUsbBackend.h"

#include "usbbridge/BridgeMain.h"
#include "usbbridge/RequestPairs.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace {

using namespace usbbridge;

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

sim::Presence PresenceFromEnv() {
    const std::string_view text = Env("PAVONIS_SIM_USB");
    const std::pair<std::string_view, sim::Presence> names[] = {
        {"absent", sim::Presence::Absent},
        {"lowercase", sim::Presence::LowerCaseIds},
        {"busy", sim::Presence::Busy},
        {"stalled", sim::Presence::Stalled},
    };
    for (const auto& [name, presence] : names) {
        if (text == name)
            return presence;
    }
    return sim::Presence::Present;
}

// Calls `apply` with each "name=value" item of a comma-separated list.
template <typename Apply>
void ForEachSetting(std::string_view text, Apply&& apply) {
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const std::size_t equals = item.find('=');
        if (equals != std::string_view::npos)
            apply(item.substr(0, equals), item.substr(equals + 1));
    }
}

cuttersim::MachineSettings MachineFromEnv() {
    cuttersim::MachineSettings machine;
    ForEachSetting(Env("PAVONIS_SIM_CUTTER"), [&](std::string_view name, std::string_view value) {
        if (name == "softwareVersion")
            machine.softwareVersion = QByteArray(value.data(), static_cast<qsizetype>(value.size()));
        else if (name == "receiveStep")
            machine.receiveStep = ParseLeadingInt32(value).value_or(0);
        else if (name == "cutStep")
            machine.cutStep = ParseLeadingInt32(value).value_or(0);
    });
    return machine;
}

std::function<sim::Responder()> BaseResponderFromEnv() {
    const std::string_view text = Env("PAVONIS_SIM_USB_RESPONDER");
    if (text == "silent")
        return {};
    if (text == "echo")
        return sim::MakeEchoResponder;
    return [machine = MachineFromEnv()] { return sim::MakeCutterSimResponder(machine); };
}

std::function<sim::Responder()> ResponderFromEnv() {
    auto makeBase = BaseResponderFromEnv();
    const std::string plan(Env("PAVONIS_SIM_USB_REPLY_PLAN"));
    if (!makeBase || plan.empty())
        return makeBase;
    return [makeBase, plan] {
        return sim::Responder([base = makeBase(), plan, replies = std::size_t{0}](std::string_view written) mutable {
            std::string reply = base(written);
            if (!reply.empty() && replies++ < plan.size() && plan[replies - 1] == '0')
                reply.clear();
            return reply;
        });
    };
}

BridgeTimings TimingsFromEnv() {
    BridgeTimings timings;
    const std::pair<std::string_view, int BridgeTimings::*> fields[] = {
        {"mainLoopStepMs", &BridgeTimings::mainLoopStepMs},
        {"writeConfirmWaits", &BridgeTimings::writeConfirmWaits},
        {"writeConfirmWaitMs", &BridgeTimings::writeConfirmWaitMs},
        {"writeAttemptMs", &BridgeTimings::writeAttemptMs},
        {"sendIdleMs", &BridgeTimings::sendIdleMs},
        {"readPauseMs", &BridgeTimings::readPauseMs},
        {"readWaitMs", &BridgeTimings::readWaitMs},
        {"readStepMs", &BridgeTimings::readStepMs},
        {"recvDefaultTimeoutMs", &BridgeTimings::recvDefaultTimeoutMs},
        {"longWritePolls", &BridgeTimings::longWritePolls},
        {"longWritePollMs", &BridgeTimings::longWritePollMs},
    };
    ForEachSetting(Env("PAVONIS_USB_APPBRIDGE_TIMINGS"), [&](std::string_view name, std::string_view text) {
        const auto value = ParseLeadingInt32(text);
        for (const auto& [field, member] : fields) {
            if (value && name == field)
                timings.*member = *value;
        }
    });
    return timings;
}

} // namespace

int main() {
    sim::SimulatedUsbBackend backend({PresenceFromEnv(), ResponderFromEnv(), std::string(Env("PAVONIS_SIM_USB_LOG")),
                                      std::string(Env("PAVONIS_SIM_USB_CRASH_ON")),
                                      std::string(Env("PAVONIS_SIM_USB_FREEZE_ON"))});
    return RunBridge(backend, TimingsFromEnv());
}
