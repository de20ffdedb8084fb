#pragma once
// Tells from the first bytes of a file whether it holds a kyx document or an
// SVG image. Touches only the stream, so it may run on a worker thread.
#include "document/kyx/EVectorFormat.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <span>

namespace document::DrawingFileDetection {

inline constexpr std::size_t kProbeSize = 1000;
inline constexpr std::int32_t kNotFound = 2147483647;
// The XML probe reads the whole file; a larger one is not read and gives none.
// The same bound as SVG import's, so anything the probe refuses could not be
// imported anyway.
inline constexpr std::size_t kMaxProbeBytes = std::size_t(64) << 20;

// The stream is rewound to position 0 before returning.
EVectorFormat DetectVectorFormat(std::istream& stream);
// The first position where the whole needle matches; kNotFound when none.
std::int32_t IndexOf(std::span<const std::uint8_t> haystack, std::span<const std::uint8_t> needle);

} // namespace document::DrawingFileDetection
