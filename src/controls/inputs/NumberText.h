#pragma once
// Numbers as the user reads and types them in controls: the current culture
// (the default QLocale), never the invariant one of files.
#include <QString>

#include <optional>

namespace controls::NumberText {

// The number with `decimals` fixed decimals and group separators ("N0".."N3");
// halves of the exact value round away from zero.
QString Format(double value, int decimals);

// A typed number: blanks around it, a sign, group and decimal separators and
// an exponent are taken. None for anything else, and for texts naming NaN or
// an infinity, which must never reach a value.
std::optional<double> Parse(const QString& text);

} // namespace controls::NumberText
