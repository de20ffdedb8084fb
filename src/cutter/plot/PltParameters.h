#pragma once
// Tool settings of one plot pass, filled by the caller.
#include "gfx/Point.h"
#include "gfx/Rect.h"

#include <algorithm>
#include <optional>

namespace cutter {

struct PltParameters {
    static constexpr int MaxForce = 1400;

    // Reads back capped at MaxForce; the stored value is kept as given.
    int Force() const { return std::min(m_force, MaxForce); }
    void SetForce(int value) { m_force = value; }

    int Velocity = 0;
    int Head = 0;
    int HeadToolType = 0;
    float BladeTipOffsetInMM = 0;
    // Present switches on the print-and-cut registration lines; millimetres.
    std::optional<gfx::Rect> PrintAndCutMarkerRectF;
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
