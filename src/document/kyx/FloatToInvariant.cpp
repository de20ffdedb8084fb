#include "document/kyx/FloatToInvariant.h"

#include "core/InvariantNumber.h"

#include <cmath>

namespace document::FloatToInvariant {

std::string ToStringInvariant(float f) {
    return core::formatFloat(std::isfinite(f) ? f : 0.0f);
}

std::string ToStringInvariant(double d) {
    return core::formatDouble(std::isfinite(d) ? d : 0.0);
}

} // namespace document::FloatToInvariant
