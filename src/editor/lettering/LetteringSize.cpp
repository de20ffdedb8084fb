#include "editor/lettering/LetteringSize.h"

#include <limits>
#include <stdexcept>

namespace editor::LetteringSize {

const core::Decimal& PointInMm() {
    static const core::Decimal factor = *core::Decimal::parse("0.3527777777777777777777777778");
    return factor;
}

int PointsOfMm(const core::Decimal& millimetres) {
    long long whole = 0;
    try {
        const std::optional<core::Decimal> points = core::Decimal::divide(millimetres, PointInMm());
        whole = points ? points->round(0).toInt64() : 0;
    } catch (const std::overflow_error&) {
        // A size read from a file may lie beyond what points can show.
        whole = millimetres < core::Decimal(0) ? std::numeric_limits<long long>::min()
                                               : std::numeric_limits<long long>::max();
    }
    constexpr long long lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
    return static_cast<int>(whole < lowest ? lowest : whole > highest ? highest : whole);
}

core::Decimal ConvertPointsToMM(int points) { return (core::Decimal(points) * PointInMm()).round(1); }

} // namespace editor::LetteringSize
