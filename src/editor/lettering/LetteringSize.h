#pragma once
// Lettering sizes are stored in millimetres and shown in whole points. Both
// directions work in decimal arithmetic with half-to-even rounding, so a size
// gives the same digits every time.
#include "core/Decimal.h"

namespace editor::LetteringSize {

// 25.4 / 72 to 28 decimal places.
const core::Decimal& PointInMm();
// The millimetres divided by the point, rounded to a whole number.
int PointsOfMm(const core::Decimal& millimetres);
// The points times the point, rounded to one decimal place.
core::Decimal ConvertPointsToMM(int points);

} // namespace editor::LetteringSize
