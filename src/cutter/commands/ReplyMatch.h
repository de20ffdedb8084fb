#pragma once
// Reading the cutter's replies: an unanchored search and its numbers.
#include <QByteArray>
#include <QRegularExpression>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace cutter::detail {

// The captured groups (whole match first) when `regex` is found in `response`
// and has exactly `groupCount` groups.
std::optional<QStringList> matchGroups(const QRegularExpression& regex, const QByteArray& response,
                                       int groupCount);

// The groups of such a match as integers; nullopt when one does not parse.
std::optional<std::vector<std::int32_t>> matchIntegers(const QRegularExpression& regex,
                                                       const QByteArray& response, int count);

// A decimal 32-bit integer as the cutter writes it; nullopt for "-", "1-2" or
// values beyond 32 bits.
std::optional<std::int32_t> parseInt32(QStringView text);

} // namespace cutter::detail
