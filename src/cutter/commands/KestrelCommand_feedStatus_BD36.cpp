#include "cutter/commands/KestrelCommand_feedStatus_BD36.h"

#include "cutter/commands/ReplyMatch.h"

namespace cutter::detail {

KestrelCommand_feedStatus_BD36::KestrelCommand_feedStatus_BD36()
    : KestrelCommandVersionBase(QStringLiteral("BD:36;"), QStringLiteral("RCMD=36,([0-9,]*);")) {}

std::optional<KestrelCommandResponse> KestrelCommand_feedStatus_BD36::ParseResponse(const QByteArray& response) const {
    const auto base = KestrelCommandVersionBase::ParseResponse(response);
    if (!base)
        return std::nullopt;
    const QStringList parts = base->StringArgs->first().split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    const auto x = parseInt32(parts[0]);
    const auto y = parseInt32(parts[1]);
    if (!x || !y)
        return std::nullopt;
    KestrelCommandResponse parsed;
    parsed.IntArgs = std::vector<std::int32_t>{*x, *y};
    parsed.specialResponse = (*x == 0 && *y == 0) ? KestrelCommandResponseType::fedOut
                                                  : KestrelCommandResponseType::fedIn;
    return parsed;
}

} // namespace cutter::detail
