// SVG path data: what reads is written again as text that reads to the same path.
#include "FuzzTarget.h"

#include "gfx/Path.h"

STITCHWORK_FUZZ_TARGET(path_data) {
    const auto path = gfx::Path::fromSvgString(fuzzing::Text(input));
    if (!path)
        return;
    const std::string written = path->toSvgString();
    const auto again = gfx::Path::fromSvgString(written);
    FUZZ_CHECK(again);
    FUZZ_CHECK(again->toSvgString() == written);
}
