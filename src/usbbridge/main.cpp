#include "usbbridge/BridgeMain.h"
#include "usbbridge/device/LibusbBackend.h"

int main() {
    pavonis_usb::LibusbBackend backend;
    return pavonis_usb::RunBridge(backend, pavonis_usb::BridgeTimings{});
}
