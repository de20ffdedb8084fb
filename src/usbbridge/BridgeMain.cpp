#include "usbbridge/BridgeMain.h"

#include "usbbridge/RequestPairs.h"
#include "usbbridge/device/CUsbEn.h"
#include "usbbridge/protocol/Frame.h"
#include "usbbridge/service/AppServiceConnection.h"
#include "usbbridge/service/DispatchRequest.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <unistd.h>

namespace usbbridge {
namespace {

enum class Colour { Yellow = 33, Green = 32, Red = 31 };

// Console lines only matter when the program is run by hand.
void Console(Colour colour, const char* text) {
    if (::isatty(STDOUT_FILENO))
        std::printf("\033[%dm%s\033[0m\n", static_cast<int>(colour), text);
    else
        std::printf("%s\n", text);
    std::fflush(stdout);
}

void PrintBanner() {
    Console(Colour::Yellow, "*********************************");
    Console(Colour::Yellow, "****  Pavonis USB app bridge ****");
    Console(Colour::Yellow, "*********************************");
    Console(Colour::Yellow, "");
    Console(Colour::Yellow, "Creating app service connection");
    Console(Colour::Yellow, "");
}

std::optional<int> InheritedSocket() {
    const char* text = std::getenv(protocol::kSocketEnvironmentVariable);
    if (!text)
        return std::nullopt;
    return ParseLeadingInt32(text);
}

} // namespace

int RunBridge(IUsbBackend& backend, const BridgeTimings& timings) {
    std::signal(SIGPIPE, SIG_IGN);
    PrintBanner();
    CUsbEn device(backend, timings);
    Console(Colour::Green, "Opening connection...");
    AppServiceConnection connection(InheritedSocket().value_or(-1), [&](const Pairs& request) {
        return DispatchRequest(device, timings, request);
    });
    // Without its connection the bridge would serve nobody and outlive the
    // application, so it ends.
    if (!connection.Open()) {
        Console(Colour::Red, "AppService Unavailable");
        return 1;
    }
    Console(Colour::Green, "Successfully opened connection.");
    while (!connection.Closed().Wait(timings.mainLoopStepMs)) {
    }
    device.BeginShutdown();
    device.Close(std::nullopt);
    connection.Stop();
    return 0;
}

} // namespace usbbridge
