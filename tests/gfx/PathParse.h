#pragma once
// Path data the path tests start from, failing the test where it does not parse.
#include "gfx/Path.h"

#include <gtest/gtest.h>

#include <string_view>

namespace gfx_tests {

inline gfx::Path parse(std::string_view text) {
    auto path = gfx::Path::fromSvgString(text);
    EXPECT_TRUE(path.has_value()) << text;
    return path.value_or(gfx::Path());
}

} // namespace gfx_tests
