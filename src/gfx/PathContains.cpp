#include "gfx/Path.h"

namespace gfx {

bool Path::contains(float, float) const { return false; }

Path Path::dashed(std::span<const float>, float) const { return {}; }

} // namespace gfx
