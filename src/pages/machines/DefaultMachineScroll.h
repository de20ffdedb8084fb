#pragma once
// Where the machine list scrolls to bring the default machine's row into
// view: a plain function of the laid-out rows, tested without QML.
#include <optional>
#include <vector>

namespace pages {

struct MachineRowPlace {
    double top = 0;    // in any one coordinate system shared by all rows
    double height = 0;
    bool isDefault = false;
};

// The list's content offset that shows the one default machine's row, or
// none: nothing laid out yet (a height of zero or less), no default machine or
// more than one, or the row already visible with the list at its top. The
// row is measured against the first row, so the current scroll cancels out.
std::optional<double> ScrollOffsetToDefaultMachine(const std::vector<MachineRowPlace>& rows, double scrollHeight,
                                                   double listHeight, double paddingTop, double paddingBottom);

} // namespace pages
