#pragma once
#include "gfx/Picture.h"

#include <cstdint>
#include <vector>

namespace gfx {

struct Picture::Data {
    Rect cullRect;
    std::vector<PictureOp> ops;
    std::uint64_t id = 0;
};

} // namespace gfx
