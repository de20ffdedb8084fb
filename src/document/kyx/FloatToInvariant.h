#pragma once
// Numbers as the kyx file writes them: invariant culture, shortest text that
// reads back to the same value. A value that is not finite is written as 0,
// since no reader accepts it and one such number would make the file unopenable.
#include <string>

namespace document::FloatToInvariant {

std::string ToStringInvariant(float f);
std::string ToStringInvariant(double d);

} // namespace document::FloatToInvariant
