#include "geometry/arrange/CraftingExtensionsEdges.h"

#include "document/CraftingExtensions.h"

#include <algorithm>
#include <vector>

namespace document::CraftingExtensions {

namespace {

template <typename Measure, typename Better>
float extreme(std::span<ICraftingDocumentElement* const> elements, Measure measure, Better better) {
    std::optional<float> result;
    for (ICraftingDocumentElement* element : elements) {
        const std::optional<gfx::Rect> bounds = ElementBounds(element);
        if (!bounds) continue;
        const float value = measure(*bounds);
        if (!result || better(value, *result)) result = value;
    }
    return result.value_or(0.0f);
}

bool less(float a, float b) {
    return a < b;
}

bool greater(float a, float b) {
    return a > b;
}

} // namespace

std::optional<gfx::Rect> ElementBounds(ICraftingDocumentElement* element) {
    const std::vector<ICraftingDocumentElement*> leaves = GetLeafNodes(element).toVector();
    return CalculateTotalTransformedBounds(leaves);
}

float GetMostLeftEdge(std::span<ICraftingDocumentElement* const> elements) {
    return extreme(elements, [](const gfx::Rect& r) { return r.left; }, less);
}

float GetMostRightEdge(std::span<ICraftingDocumentElement* const> elements) {
    return extreme(elements, [](const gfx::Rect& r) { return r.right; }, greater);
}

float GetMostTopEdge(std::span<ICraftingDocumentElement* const> elements) {
    return extreme(elements, [](const gfx::Rect& r) { return r.top; }, less);
}

float GetMostBottomEdge(std::span<ICraftingDocumentElement* const> elements) {
    return extreme(elements, [](const gfx::Rect& r) { return r.bottom; }, greater);
}

float GetWidestElement(std::span<ICraftingDocumentElement* const> elements) {
    return extreme(elements, [](const gfx::Rect& r) { return r.right - r.left; }, greater);
}

float GetTallestElement(std::span<ICraftingDocumentElement* const> elements) {
    return extreme(elements, [](const gfx::Rect& r) { return r.bottom - r.top; }, greater);
}

gfx::Matrix CreateFlipMatrix(float flipBaselineX) {
    return gfx::Matrix::then(gfx::Matrix::then(gfx::Matrix::translate(-flipBaselineX, 0), gfx::Matrix::scale(-1, 1)),
                             gfx::Matrix::translate(flipBaselineX, 0));
}

} // namespace document::CraftingExtensions
