// Where the project page puts its preview and its options for a page size.
#include "pages/project/ProjectPagePlacement.h"

#include <gtest/gtest.h>

namespace {

using editor::PlaceProjectPage;
using editor::ProjectPagePlacement;

TEST(ProjectPagePlacement, TallPagesStackWideAndSquarePagesSitSideBySide) {
    const ProjectPagePlacement stacked{QRect(0, 0, 3, 2), QRect(0, 2, 3, 1)};
    const ProjectPagePlacement sideBySide{QRect(0, 0, 2, 3), QRect(2, 0, 1, 3)};
    struct Case {
        double width;
        double height;
        ProjectPagePlacement expected;
    };
    const Case cases[] = {
        {1280, 800, sideBySide}, {800, 1200, stacked}, {900, 900, sideBySide},
        {900, 900.5, stacked},   {0, 0, sideBySide},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceProjectPage(c.width, c.height), c.expected) << c.width << " x " << c.height;
}

} // namespace
