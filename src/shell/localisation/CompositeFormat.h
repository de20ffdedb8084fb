#pragma once
// Composite formatting of table texts: "{index[,alignment][:format]}" items,
// "{{" and "}}" for literal braces. Table text is data, so a malformed item or
// a missing argument is reported, never read past.
#include "shell/localisation/FormatArgument.h"

#include <QLocale>
#include <QString>
#include <optional>
#include <span>

namespace shell {

namespace CompositeFormat {

// Widest alignment an item may ask for. Table texts are lines of a page; a
// larger width only serves to make a short text allocate without bound.
inline constexpr int MaxAlignment = 1000;

// Number formats: D[n] (integers, zero-padded), F[n] and N[n] (fixed, N with
// group separators; two decimals by default), X[n] (hexadecimal integers).
std::optional<QString> Format(QStringView format, std::span<const FormatArgument> args,
                              const QLocale& locale);

// The placeholder check: every index 0..n-1 of n arguments appears as the
// exact item "{i}" (an item with alignment or format does not count).
bool HasAllPlaceholders(QStringView format, std::size_t argumentCount);

} // namespace CompositeFormat

} // namespace shell
