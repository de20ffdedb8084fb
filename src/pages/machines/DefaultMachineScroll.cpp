#include "DefaultMachineScroll.h"

#include <algorithm>

namespace pages {

std::optional<double> ScrollOffsetToDefaultMachine(const std::vector<MachineRowPlace>& rows, double scrollHeight,
                                                   double listHeight, double paddingTop, double paddingBottom) {
    if (scrollHeight <= 0 || listHeight <= 0 || rows.empty())
        return std::nullopt;
    const MachineRowPlace* found = nullptr;
    for (const MachineRowPlace& row : rows) {
        if (!row.isDefault)
            continue;
        if (found)
            return std::nullopt;
        found = &row;
    }
    if (!found)
        return std::nullopt;
    const double visible = scrollHeight - paddingTop - paddingBottom;
    const double offset = found->top - rows.front().top;
    const double end = offset + found->height;
    if (offset >= 0 && end <= visible)
        return std::nullopt;
    // The smaller move that is a move at all: the row's top to the top, or its bottom to the bottom.
    double best = 0;
    for (double candidate : {offset, end - visible})
        if (candidate > 0 && (best == 0 || candidate < best))
            best = candidate;
    return best;
}

} // namespace pages
