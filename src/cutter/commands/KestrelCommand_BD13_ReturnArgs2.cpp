#include "cutter/commands/KestrelCommand_BD13_ReturnArgs2.h"

#include "cutter/commands/ReplyMatch.h"

#include <QRegularExpression>

namespace cutter::detail {

std::optional<KestrelCommandResponse> KestrelCommand_BD13_ReturnArgs2::ParseResponse(const QByteArray& response) const {
    static const QRegularExpression regex(QStringLiteral("RCMD=13,([-0-9]+),([-0-9]+);"));
    auto values = matchIntegers(regex, response, 2);
    if (!values)
        return std::nullopt;
    KestrelCommandResponse parsed;
    parsed.IntArgs = std::move(values);
    return parsed;
}

} // namespace cutter::detail
