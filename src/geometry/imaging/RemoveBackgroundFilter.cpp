#include "geometry/imaging/RemoveBackgroundFilter.h"

#include "geometry/imaging/ArgbPixels.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace document {

namespace {

// The smallest region size that survives; the setting is stored unchecked,
// so a value that does not fit an int saturates instead of overflowing.
std::int64_t minimumRegion(int width, int height, float pixelGroupValue) {
    const float area = static_cast<float>(width) * static_cast<float>(height) * pixelGroupValue / 10000.0f;
    if (!(area > 0)) return 0;
    if (area >= static_cast<float>(std::numeric_limits<std::int64_t>::max())) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(area);
}

} // namespace

bool RemoveBackgroundFilter::Process(gfx::Image image, CraftingDocumentRGB pickedColor, float pixelGroupValue,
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
    const int w = work.width, h = work.height;
    // Each pixel is marked when pushed, so the stack never holds it twice and
    // stays within one entry per pixel; the cleared set is the same as with
    // marking on pop, since whether a pixel matches never depends on order.
    auto push = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        const std::uint32_t i = static_cast<std::uint32_t>(y) * static_cast<std::uint32_t>(w) + static_cast<std::uint32_t>(x);
        if (work.visited[i]) return;
        work.visited[i] = 1;
        work.stack.push_back(i);
    };
    for (int y = 0; y < h; ++y) push(0, y), push(w - 1, y);
    for (int x = 0; x < w; ++x) push(x, 0), push(x, h - 1);
    while (!work.stack.empty()) {
        const std::uint32_t i = work.stack.back();
        work.stack.pop_back();
        if (!ShouldSetTransparent(work.outputPixels[i], targetColor)) continue;
        work.outputPixels[i] = gfx::kColorTransparent;
        work.transparent[i] = 1;
        const int x = static_cast<int>(i % static_cast<std::uint32_t>(w)), y = static_cast<int>(i / static_cast<std::uint32_t>(w));
        push(x + 1, y), push(x - 1, y), push(x, y + 1), push(x, y - 1);
    }
}

std::int64_t RemoveBackgroundFilter::DFS(Work& work, int x, int y, std::int32_t groupId) {
    const int w = work.width, h = work.height;
    std::int64_t count = 0;
    // Labelled when pushed, for the same reason as in FloodFill.
    auto push = [&](int px, int py) {
        if (px < 0 || py < 0 || px >= w || py >= h) return;
        const std::uint32_t i = static_cast<std::uint32_t>(py) * static_cast<std::uint32_t>(w) + static_cast<std::uint32_t>(px);
        if (work.transparent[i] || work.group[i] != 0) return;
        work.group[i] = groupId;
        ++count;
        work.stack.push_back(i);
    };
    push(x, y);
    while (!work.stack.empty()) {
        const std::uint32_t i = work.stack.back();
        work.stack.pop_back();
        const int px = static_cast<int>(i % static_cast<std::uint32_t>(w)), py = static_cast<int>(i / static_cast<std::uint32_t>(w));
        push(px + 1, py), push(px - 1, py), push(px, py + 1), push(px, py - 1);
    }
    return count;
}

} // namespace document
