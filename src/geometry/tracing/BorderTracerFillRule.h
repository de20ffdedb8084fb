#pragma once

namespace document {

enum class BorderTracerFillRule { nonzero_winding = 0, evenodd = 1 };

} // namespace document
