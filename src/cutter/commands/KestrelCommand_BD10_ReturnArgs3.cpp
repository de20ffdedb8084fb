#include "cutter/commands/KestrelCommand_BD10_ReturnArgs3.h"

#include "cutter/commands/ReplyMatch.h"

#include <QRegularExpression>

namespace cutter::detail {

std::optional<KestrelCommandResponse> KestrelCommand_BD10_ReturnArgs3::ParseResponse(const QByteArray& response) const {
    static const QRegularExpression regex(QStringLiteral("RCMD=10,([-0-9]+),([-0-9]+),([-0-9]+);"));
    const auto values = matchIntegers(regex, response, 3);
    if (!values)
        return std::nullopt;
    const std::int32_t a = (*values)[0], b = (*values)[1], c = (*values)[2];
    using T = KestrelCommandResponseType;
    KestrelCommandResponse parsed;
    parsed.IntArgs = *values;
    // The order of the tests matters: (1, 0, 2) is a blade error, not a pause.
    if ((a == 1 || a == 0) && b == 0 && c == 2) {
        parsed.specialResponse = T::machineStatus_blade_error;
        parsed.IntArgs = std::vector<std::int32_t>{0, 0, 2};
    } else if (a >= 1) {
        parsed.specialResponse = b >= 1 ? T::machineStatus_busy : T::machineStatus_paused;
    } else if (a == 0 && b == 0 && c == 0) {
        parsed.specialResponse = T::machineStatus_standby;
    }
    return parsed;
}

} // namespace cutter::detail
