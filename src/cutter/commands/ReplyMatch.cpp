#include "cutter/commands/ReplyMatch.h"

#include "core/InvariantNumber.h"
#include "cutter/commands/KestrelCommand.h"

#include <limits>
#include <string_view>

namespace cutter::detail {

std::optional<QStringList> matchGroups(const QRegularExpression& regex, const QByteArray& response,
                                       int groupCount) {
    if (regex.captureCount() != groupCount)
        return std::nullopt;
    const QRegularExpressionMatch match = regex.match(KestrelCommand::BytesToAscii(response));
    if (!match.hasMatch())
        return std::nullopt;
    QStringList groups;
    for (int i = 0; i <= groupCount; ++i)
        groups.append(match.captured(i));
    return groups;
}

std::optional<std::vector<std::int32_t>> matchIntegers(const QRegularExpression& regex,
                                                       const QByteArray& response, int count) {
    const auto groups = matchGroups(regex, response, count);
    if (!groups)
        return std::nullopt;
    std::vector<std::int32_t> values;
    for (int i = 1; i <= count; ++i) {
        const auto value = parseInt32(groups->at(i));
        if (!value)
            return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

std::optional<std::int32_t> parseInt32(QStringView text) {
    const QByteArray latin = text.toLatin1();
    const auto value = core::parseInt(std::string_view(latin.constData(), latin.size()));
    if (!value || *value < std::numeric_limits<std::int32_t>::min()
        || *value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

} // namespace cutter::detail
