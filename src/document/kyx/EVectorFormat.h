#pragma once
#include <cstdint>

namespace document {

// What the first bytes of a drawing file hold.
enum class EVectorFormat : std::int32_t { kyx = 0, svg = 1, none = 3 };

} // namespace document
