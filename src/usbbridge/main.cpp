#include "usbbridge/BridgeMain.h"
#include "usbbridge/device/LibusbBackend.h"

int main() {
    usbbridge::LibusbBackend backend;
    return usbbridge::RunBridge(backend, usbbridge::BridgeTimings{});
}
