#include "geometry/imaging/RemoveBackgroundFilter.h"

#include "geometry/imaging/ArgbPixels.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace geometry {

namespace {

// The smallest region size that survives; the setting is stored unchecked,
// so a value that does not fit an int saturates instead of overflowing.
std::int64_t minimumRegion(int width, int height, float pixelGroupValue) {
    const float area = static_cast<float>(width) * static_cast<float>(height) * pixelGroupValue / 10000.0f;
    if (!(area > 0)) return 0;
    if (area >= static_cast<float>(std::numeric_limits<std::int64_t>::max())) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(area);
}

// Stack entries as (y << bits) | x with 2^bits the first power of two not
// below the width: unpacking needs no division, and the value stays below
// twice the pixel count, which fits 32 bits under the pixel cap.
struct PackedCoordinates {
    int bits = 0;
    explicit PackedCoordinates(int width) {
        while ((1 << bits) < width) ++bits;
    }
    std::uint32_t pack(int x, int y) const { return (static_cast<std::uint32_t>(y) << bits) | static_cast<std::uint32_t>(x); }
    std::pair<int, int> unpack(std::uint32_t p) const {
        return {static_cast<int>(p & ((1u << bits) - 1)), static_cast<int>(p >> bits)};
    }
};

} // namespace

bool RemoveBackgroundFilter::Process(gfx::Image image, document::CraftingDocumentRGB pickedColor, float pixelGroupValue,
                                     bool removeInnerAreaToggle, float toleranceValue, const TakeResult& takeResult) {
    RemoveBackgroundFilter filter;
    filter.SetImage(std::move(image));
    filter.SetPickedColor(pickedColor);
    filter.SetPixelGroupValue(pixelGroupValue);
    filter.SetRemoveInnerAreaToggle(removeInnerAreaToggle);
    filter.SetToleranceValue(toleranceValue);
    return filter.FilterImage(takeResult);
}

bool RemoveBackgroundFilter::ShouldSetTransparent(gfx::Color pixelColor, gfx::Color color) const {
    if (gfx::colorGetA(pixelColor) == 0) return true;
    const int d = std::abs(int(gfx::colorGetR(pixelColor)) - int(gfx::colorGetR(color))) +
                  std::abs(int(gfx::colorGetG(pixelColor)) - int(gfx::colorGetG(color))) +
                  std::abs(int(gfx::colorGetB(pixelColor)) - int(gfx::colorGetB(color)));
    return _toleranceValue >= static_cast<float>(d);
}

bool RemoveBackgroundFilter::FilterImage(const TakeResult& takeResult) const {
    const int w = _image.width(), h = _image.height();
    if (_image.isNull() || !Imaging::FitsImageOperations(w, h)) return false;
    const std::size_t size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);

    Work work;
    work.width = w;
    work.height = h;
    work.outputPixels = Imaging::ReadArgbPixels(_image);
    work.transparent.assign(size, 0);
    work.group.assign(size, 0);
    const std::int64_t smallest = minimumRegion(w, h, _pixelGroupValue);
    const gfx::Color target = gfx::colorARGB(255, _pickedColor.r, _pickedColor.g, _pickedColor.b);

    if (_removeInnerAreaToggle) {
        for (std::size_t i = 0; i < size; ++i)
            if (ShouldSetTransparent(work.outputPixels[i], target)) {
                work.outputPixels[i] = gfx::kColorTransparent;
                work.transparent[i] = 1;
            }
    } else {
        for (std::size_t i = 0; i < size; ++i)
            if (gfx::colorGetA(work.outputPixels[i]) == 0) work.transparent[i] = 1;
        work.visited.assign(size, 0);
        FloodFill(work, target);
        work.visited = {};
    }

    std::vector<std::uint8_t> removeGroup(1, 0); // indexed by region number
    std::int32_t g = 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            if (work.transparent[i] || work.group[i] != 0) continue;
            const std::int64_t count = DFS(work, x, y, g);
            removeGroup.push_back(count <= smallest ? 1 : 0);
            ++g;
        }
    for (std::size_t i = 0; i < size; ++i)
        if (removeGroup[static_cast<std::size_t>(work.group[i])]) work.outputPixels[i] = gfx::kColorTransparent;

    work.transparent = {};
    work.group = {};
    work.stack = {};
    gfx::Bitmap output = Imaging::BitmapFromArgbPixels(work.outputPixels, w, h, gfx::ColorType::RGBA8888Premul);
    work.outputPixels = {};
    if (output.isNull()) return false;
    takeResult(gfx::Image::fromBitmap(std::move(output)));
    return true;
}

void RemoveBackgroundFilter::FloodFill(Work& work, gfx::Color targetColor) const {
    const PackedCoordinates at(work.width);
    // Each pixel is marked when pushed, so the stack never holds it twice and
    // stays within one entry per pixel; the cleared set is the same as with
    // marking on pop, since whether a pixel matches never depends on order.
    auto push = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= work.width || y >= work.height) return;
        const std::size_t i = static_cast<std::size_t>(y) * work.width + x;
        if (work.visited[i]) return;
        work.visited[i] = 1;
        work.stack.push_back(at.pack(x, y));
    };
    for (int y = 0; y < work.height; ++y) push(0, y), push(work.width - 1, y);
    for (int x = 0; x < work.width; ++x) push(x, 0), push(x, work.height - 1);
    while (!work.stack.empty()) {
        const auto [x, y] = at.unpack(work.stack.back());
        work.stack.pop_back();
        const std::size_t i = static_cast<std::size_t>(y) * work.width + x;
        if (!ShouldSetTransparent(work.outputPixels[i], targetColor)) continue;
        work.outputPixels[i] = gfx::kColorTransparent;
        work.transparent[i] = 1;
        push(x + 1, y), push(x - 1, y), push(x, y + 1), push(x, y - 1);
    }
}

std::int64_t RemoveBackgroundFilter::DFS(Work& work, int x, int y, std::int32_t groupId) {
    const PackedCoordinates at(work.width);
    std::int64_t count = 0;
    // Labelled when pushed, for the same reason as in FloodFill.
    auto push = [&](int px, int py) {
        if (px < 0 || py < 0 || px >= work.width || py >= work.height) return;
        const std::size_t i = static_cast<std::size_t>(py) * work.width + px;
        if (work.transparent[i] || work.group[i] != 0) return;
        work.group[i] = groupId;
        ++count;
        work.stack.push_back(at.pack(px, py));
    };
    push(x, y);
    while (!work.stack.empty()) {
        const auto [px, py] = at.unpack(work.stack.back());
        work.stack.pop_back();
        push(px + 1, py), push(px - 1, py), push(px, py + 1), push(px, py - 1);
    }
    return count;
}

} // namespace geometry
