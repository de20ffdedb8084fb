#pragma once
// Outlines the visible content of a picture with a transparent background:
// an opaque grey ring next to it and a half-transparent white ring outside
// that, then crops to the result.
#include "document/KyxThumbnailHelper.h"
#include "gfx/Bitmap.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace geometry::Imaging {

namespace ImageEdger {

// Words are alpha 24-31, blue 16-23, green 8-15, red 0-7.
struct Bitmap {
    bool isBitmapPremultipliedAlpha = false;
    std::vector<std::uint32_t> pixels;
    int width = 0;
    int height = 0;
};
enum Mark : std::uint8_t { Background = 0, Content = 1, FirstRing = 2, SecondRing = 3 };
inline constexpr gfx::Color kFirstRingColor = 0xFF808080u;  // opaque mid grey
inline constexpr gfx::Color kSecondRingColor = 0x80FFFFFFu; // white at half opacity

// Edged and cropped, unpremultiplied when uncropped and premultiplied when
// cropped. Null for a null source or one with more pixels than the image
// operations accept.
gfx::Bitmap ApplyAndCrop(const gfx::Bitmap& sourceBitmap);
// The edging on a word buffer, two pixels of padding added on every side.
Bitmap Apply(const Bitmap& sourceBitmap);
// The box of pixels with a non-zero alpha; none when that is the whole
// picture or when it is at most one pixel wide or high. Right and bottom
// inclusive: the same crop box as thumbnails use.
inline std::optional<gfx::IRect> GetCropCoordinates(const gfx::Bitmap& bitmap) {
    return document::KyxThumbnailHelper::GetCropCoordinates(bitmap);
}

std::uint32_t ColorToWord(gfx::Color color);
gfx::Color WordToColor(std::uint32_t word);
std::uint32_t PremultiplyWord(std::uint32_t word);

} // namespace ImageEdger

} // namespace geometry::Imaging
