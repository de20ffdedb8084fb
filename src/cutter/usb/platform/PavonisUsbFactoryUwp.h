#pragma once
// The USB connection factory of the desktop head. Constructing it starts the
// bridge through a channel of its own.
#include "cutter/usb/IPavonisUsbFactory.h"
#include "cutter/usb/platform/UsbUwp.h"

#include <memory>

namespace cutter {

class PavonisUsbFactoryUwp : public IPavonisUsbFactory {
public:
    PavonisUsbFactoryUwp(AppServiceActivation* app, UsbBridgeSettings settings);

    QCoro::Task<std::shared_ptr<ICutterConnection>> CreateConnection() override;
    QCoro::Task<bool> IsAvailable() override;

private:
    std::shared_ptr<UsbUwp> m_usbUwp;
};

} // namespace cutter
