#pragma once
// The older command layer over an open cutter connection.
#include "cutter/ICutterConnection.h"
#include "cutter/legacy/NetworkUtilities.h"

#include <memory>
#include <optional>

namespace cutter {

namespace CutterConnectionExtensions2 {

// The reply as ASCII text; the empty text when nothing came back; nullopt
// when the command could not be sent.
QCoro::Task<std::optional<QString>> SendCommandWithResponseAsync(
    std::shared_ptr<ICutterConnection> connection, NetworkUtilities::KestrelCommandWithReply command,
    int sendDataSize = 0);
// False for UpWiFi without a parameter and for values outside the enumeration.
QCoro::Task<bool> SendCommandNoResponseAsync(std::shared_ptr<ICutterConnection> connection,
                                             NetworkUtilities::KestrelCommandNoReply command,
                                             QString parameter = QString());
inline bool IsCommandReplyValid(const QString& reply, NetworkUtilities::KestrelCommandWithReply command) {
    return NetworkUtilities::IsCommandReplyValid(reply, command);
}

} // namespace CutterConnectionExtensions2

} // namespace cutter
