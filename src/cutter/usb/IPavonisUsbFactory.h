#pragma once
// How every feature obtains a USB connection to the cutter.
#include "cutter/ICutterConnection.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace cutter {

class IPavonisUsbFactory {
public:
    virtual ~IPavonisUsbFactory() = default;
    // An open transport that has answered a version query; null otherwise.
    virtual QCoro::Task<std::shared_ptr<ICutterConnection>> CreateConnection() = 0;
    virtual QCoro::Task<bool> IsAvailable() = 0;
};

} // namespace cutter
