#pragma once
// Tool settings of one plot pass, filled by the caller.
#include "gfx/Point.h"

#include <algorithm>
#include <optional>

namespace cutter {

struct PltParameters {
    // A rectangle in millimetres by origin and size.
    struct RectF {
        float X = 0;
        float Y = 0;
        float Width = 0;
        float Height = 0;
    };

    static constexpr int MaxForce = 1400;

    // Reads back capped at MaxForce; the stored value is kept as given.
    int Force() const { return std::min(m_force, MaxForce); }
    void SetForce(int value) { m_force = value; }

    int Velocity = 0;
    int Head = 0;
    int HeadToolType = 0;
    float BladeTipOffsetInMM = 0;
    // Present switches on the print-and-cut registration lines.
    std::optional<RectF> PrintAndCutMarkerRectF;
    // Added to every coordinate in the kestrel dialect.
    gfx::Point PrintCutPathOffsetInMM{0, 0};
    // Carried for the caller; the generator does not read it.
    float MaterialSizeWidthInMm = 0;
    // Takes 9 mm off the first number of the marker lines.
    bool IsMatMarginAdjustmentRequired = false;

private:
    int m_force = 100;
};

} // namespace cutter
