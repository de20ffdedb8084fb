#pragma once
#include "cutter/ICutterConnection.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace cutter {

namespace CutterConnectionFactory {

inline constexpr int port_number = 8080;

// Always a connection object, connected or not: callers check IsValidAndOpen
// or simply exchange, which reconnects. The connect time-out is fixed at 2000 ms;
// the second argument is accepted and ignored.
QCoro::Task<std::shared_ptr<ICutterConnection>> MakeTCPIPConnection(
    QString server_ip, std::optional<int> timeoutInMilliseconds = std::nullopt);

} // namespace CutterConnectionFactory

} // namespace cutter
