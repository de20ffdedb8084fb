#pragma once
// A picture turned by an angle and encoded as JPEG (quality 80), for uploads.
#include "gfx/Image.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace shell::ImageEditHelpers {

// None for a null image or when turning or encoding fails; angles below a
// thousandth of a degree encode the picture as it is.
std::optional<std::vector<std::uint8_t>> ToRotatedJpeg(const gfx::Image& image, float angle);

} // namespace shell::ImageEditHelpers
