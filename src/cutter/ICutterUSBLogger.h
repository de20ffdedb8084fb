#pragma once
#include <QCoro/QCoroTask>

#include <cstdint>

namespace cutter {

// Debug-output level of the USB bridge program; only the USB transport has one.
class ICutterUSBLogger {
public:
    virtual ~ICutterUSBLogger() = default;
    virtual QCoro::Task<> EnableLogging(std::int32_t logLevel) = 0;
};

} // namespace cutter
