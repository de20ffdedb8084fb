#pragma once
// Whole-raster pixel access for the image operations: unpremultiplied ARGB
// words (gfx::Color), row by row, without a call per pixel.
#include "gfx/Bitmap.h"
#include "gfx/Codec.h"
#include "gfx/Image.h"

#include <cstdint>
#include <span>
#include <vector>

namespace geometry::Imaging {

// The image operations refuse what the decoder would refuse: a larger picture
// would take several hundred megabytes of working arrays.
inline constexpr std::uint64_t kMaxImageOperationPixels = gfx::DecodeOptions{}.maxPixels;

// True for a non-empty raster of at most kMaxImageOperationPixels pixels.
bool FitsImageOperations(int width, int height);

// Every pixel as unpremultiplied ARGB, row by row. Empty for a null raster.
std::vector<gfx::Color> ReadArgbPixels(const gfx::Image& image);
std::vector<gfx::Color> ReadArgbPixels(const gfx::Bitmap& bitmap);

// One row of an image as unpremultiplied ARGB into out (its width long), so a
// pass over a large picture needs no copy of all of it.
void ReadArgbRow(const gfx::Image& image, int y, std::span<gfx::Color> out);

// A new bitmap of the given type holding the pixels (premultiplied on the way
// in for the premultiplied type). Null when it cannot be allocated or the
// pixel count does not match the size.
gfx::Bitmap BitmapFromArgbPixels(std::span<const gfx::Color> pixels, int width, int height, gfx::ColorType type);

} // namespace geometry::Imaging
