#include "cutter/usb/platform/PavonisUsbFactoryUwp.h"

#include "cutter/usb/CutterConnectionUSB.h"

namespace cutter {

PavonisUsbFactoryUwp::PavonisUsbFactoryUwp(AppServiceActivation* app, UsbBridgeSettings settings)
    : m_usbUwp(std::make_shared<UsbUwp>(app, std::move(settings))) {}

QCoro::Task<std::shared_ptr<ICutterConnection>> PavonisUsbFactoryUwp::CreateConnection() {
    return CutterConnectionUSB::CreateIfUsbIsAvailable(m_usbUwp);
}

QCoro::Task<bool> PavonisUsbFactoryUwp::IsAvailable() { return m_usbUwp->StartAppBridgeIfNecessary(); }

} // namespace cutter
