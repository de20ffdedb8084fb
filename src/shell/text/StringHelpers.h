#pragma once
// Display texts of lengths and clean file names.
#include <QString>

namespace shell {

// The two values of the unit preference ("Units").
namespace Units {
inline constexpr const char* Millimeters = "mm";
inline constexpr const char* Inches = "inch";
} // namespace Units

namespace StringHelpers {

enum class MmOrInchPrecision { low = 0, high = 1 };

// A length in the current locale's number format with group separators:
// millimetres with 0 (low) or 1 (high) decimals and " mm", or inches with 2 or
// 3 decimals and the double prime "″"; no unit with skipUnits.
QString FormatNumberAsMmOrInch(double mm, MmOrInchPrecision precision, bool inMillimetres, bool skipUnits = false);

// The name without the characters file systems forbid in names anywhere the
// file may travel (the vault, other computers): <>:"/\|?* and controls below 32.
QString RemoveInvalidFileNameChars(const QString& fileName);

} // namespace StringHelpers

} // namespace shell
