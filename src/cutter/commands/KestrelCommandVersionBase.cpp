#include "cutter/commands/KestrelCommandVersionBase.h"

#include "cutter/commands/ReplyMatch.h"

namespace cutter::detail {

KestrelCommandVersionBase::KestrelCommandVersionBase(QString cmd, const QString& pattern)
    : _regex(pattern), _cmd(std::move(cmd)) {}

QByteArray KestrelCommandVersionBase::FormCommand(const QVariantList&) const {
    return AsciiToBytes(_cmd);
}

std::optional<KestrelCommandResponse> KestrelCommandVersionBase::ParseResponse(const QByteArray& response) const {
    const auto groups = matchGroups(_regex, response, 1);
    if (!groups)
        return std::nullopt;
    KestrelCommandResponse parsed;
    parsed.StringArgs = QStringList{groups->at(1)};
    parsed.specialResponse = SpecialResponseHandler(*groups);
    return parsed;
}

std::optional<KestrelCommandResponseType> KestrelCommandVersionBase::SpecialResponseHandler(const QStringList&) const {
    return std::nullopt;
}

} // namespace cutter::detail
