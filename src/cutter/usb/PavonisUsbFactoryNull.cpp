#include "cutter/usb/PavonisUsbFactoryNull.h"

namespace cutter {

QCoro::Task<std::shared_ptr<ICutterConnection>> PavonisUsbFactoryNull::CreateConnection() {
    co_return std::shared_ptr<ICutterConnection>();
}

QCoro::Task<bool> PavonisUsbFactoryNull::IsAvailable() { co_return false; }

} // namespace cutter
