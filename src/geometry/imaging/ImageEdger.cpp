#include "geometry/imaging/ImageEdger.h"

#include "geometry/imaging/ArgbPixels.h"

#include <algorithm>

namespace geometry::Imaging {

namespace {

using Marks = std::vector<std::uint8_t>;

struct Grid {
    int width;
    int height;
    Marks& marks;

    // MarkIfBackground: only background cells inside the grid change.
    void markIfBackground(int x, int y, std::uint8_t newColor) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        std::uint8_t& mark = marks[static_cast<std::size_t>(y) * width + x];
        if (mark == ImageEdger::Background) mark = newColor;
    }
    void ringAround(std::uint8_t from, std::uint8_t ring) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (marks[static_cast<std::size_t>(y) * width + x] != from) continue;
                markIfBackground(x, y - 1, ring);
                markIfBackground(x - 1, y, ring);
                markIfBackground(x + 1, y, ring);
                markIfBackground(x, y + 1, ring);
            }
    }
};

} // namespace

std::uint32_t ImageEdger::ColorToWord(gfx::Color color) {
    return (color & 0xFF00FF00u) | ((color >> 16) & 0xFFu) | ((color & 0xFFu) << 16);
}

gfx::Color ImageEdger::WordToColor(std::uint32_t word) { return ColorToWord(word); }

std::uint32_t ImageEdger::PremultiplyWord(std::uint32_t word) {
    const std::uint32_t a = word >> 24;
    auto channel = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * a + 127) / 255); };
    return (a << 24) | (channel((word >> 16) & 0xFFu) << 16) | (channel((word >> 8) & 0xFFu) << 8) |
           channel(word & 0xFFu);
}

ImageEdger::Bitmap ImageEdger::Apply(const Bitmap& source) {
    const int cw = source.width + 4, ch = source.height + 4;
    Bitmap result{source.isBitmapPremultipliedAlpha, std::vector<std::uint32_t>(static_cast<std::size_t>(cw) * ch, 0u),
                  cw, ch};
    Marks marks(result.pixels.size(), Background);
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) {
            const std::uint32_t word = source.pixels[static_cast<std::size_t>(y) * source.width + x];
            const std::size_t at = static_cast<std::size_t>(y + 2) * cw + (x + 2);
            result.pixels[at] = word;
            if ((word >> 24) > 0) marks[at] = Content;
        }
    Grid grid{cw, ch, marks};
    grid.ringAround(Content, FirstRing);
    grid.ringAround(FirstRing, SecondRing);

    std::uint32_t first = ColorToWord(kFirstRingColor), second = ColorToWord(kSecondRingColor);
    if (source.isBitmapPremultipliedAlpha) first = PremultiplyWord(first), second = PremultiplyWord(second);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (marks[i] == FirstRing) result.pixels[i] = first;
        else if (marks[i] == SecondRing) result.pixels[i] = second;
    }
    return result;
}

gfx::Bitmap ImageEdger::ApplyAndCrop(const gfx::Bitmap& sourceBitmap) {
    // The result is four pixels wider and higher than the source.
    if (sourceBitmap.isNull() ||
        !FitsImageOperations(sourceBitmap.width() + 4, sourceBitmap.height() + 4))
        return {};
    Bitmap source{false, ReadArgbPixels(sourceBitmap), sourceBitmap.width(), sourceBitmap.height()};
    for (std::uint32_t& word : source.pixels) word = ColorToWord(word);
    Bitmap edged = Apply(source);
    source = {};
    for (std::uint32_t& word : edged.pixels) word = WordToColor(word);
    gfx::Bitmap bitmap = BitmapFromArgbPixels(edged.pixels, edged.width, edged.height, gfx::ColorType::RGBA8888Unpremul);
    if (bitmap.isNull()) return {};
    const std::optional<gfx::IRect> crop = GetCropCoordinates(bitmap);
    if (!crop) return bitmap;
    // Drawing onto a transparent bitmap copies the pixels, premultiplied.
    const int w = crop->right - crop->left + 1, h = crop->bottom - crop->top + 1;
    std::vector<gfx::Color> cropped;
    cropped.reserve(static_cast<std::size_t>(w) * h);
    for (int y = crop->top; y <= crop->bottom; ++y) {
        const auto row = edged.pixels.begin() + static_cast<std::ptrdiff_t>(y) * edged.width;
        cropped.insert(cropped.end(), row + crop->left, row + crop->right + 1);
    }
    return BitmapFromArgbPixels(cropped, w, h, gfx::ColorType::RGBA8888Premul);
}

} // namespace geometry::Imaging
