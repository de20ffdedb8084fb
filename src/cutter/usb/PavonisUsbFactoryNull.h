#pragma once
// For builds without a USB bridge: USB is never available.
#include "cutter/usb/IPavonisUsbFactory.h"

namespace cutter {

class PavonisUsbFactoryNull : public IPavonisUsbFactory {
public:
    QCoro::Task<std::shared_ptr<ICutterConnection>> CreateConnection() override;
    QCoro::Task<bool> IsAvailable() override;
};

} // namespace cutter
