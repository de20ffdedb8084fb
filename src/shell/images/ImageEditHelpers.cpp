#include "shell/images/ImageEditHelpers.h"

#include "gfx/ImageRotation.h"
#include "gfx/JpegEncoder.h"

#include <cmath>

namespace shell {

namespace {
constexpr int kJpegQuality = 80;
}

std::optional<std::vector<std::uint8_t>> ImageEditHelpers::ToRotatedJpeg(const gfx::Image& image, float angle) {
    if (image.isNull())
        return std::nullopt;
    if (std::abs(angle) < 0.001f)
        return gfx::JpegEncoder::encode(image, kJpegQuality);
    const gfx::Image rotated = gfx::ImageRotation::rotate(image, angle);
    if (rotated.isNull())
        return std::nullopt;
    return gfx::JpegEncoder::encode(rotated, kJpegQuality);
}

} // namespace shell
