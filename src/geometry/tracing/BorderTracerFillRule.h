#pragma once

namespace geometry {

enum class BorderTracerFillRule { nonzero_winding = 0, evenodd = 1 };

} // namespace geometry
