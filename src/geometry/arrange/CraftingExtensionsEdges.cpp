#include "geometry/arrange/CraftingExtensionsEdges.h"

#include "document/CraftingExtensions.h"

#include <algorithm>
#include <vector>

namespace geometry::CraftingExtensions {

namespace {

template <typename Measure, typename Better>
float extreme(std::span<document::ICraftingDocumentElement* const> elements, Measure measure, Better better) {
    std::optional<float> result;
    for (document::ICraftingDocumentElement* element : elements) {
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

std::optional<gfx::Rect> ElementBounds(document::ICraftingDocumentElement* element) {
    const std::vector<document::ICraftingDocumentElement*> leaves = document::CraftingExtensions::GetLeafNodes(element).toVector();
    return document::CraftingExtensions::CalculateTotalTransformedBounds(leaves);
}

float GetMostLeftEdge(std::span<document::ICraftingDocumentElement* const> elements) {
    return extreme(elements, [](const gfx::Rect& r) { return r.left; }, less);
}

float GetMostRightEdge(std::span<document::ICraftingDocumentElement* const> elements) {
    return extreme(elements, [](const gfx::Rect& r) { return r.right; }, greater);
}

float GetMostTopEdge(std::span<document::ICraftingDocumentElement* const> elements) {
    return extreme(elements, [](const gfx::Rect& r) { return r.top; }, less);
}

float GetMostBottomEdge(std::span<document::ICraftingDocumentElement* const> elements) {
    return extreme(elements, [](const gfx::Rect& r) { return r.bottom; }, greater);
}

float GetWidestElement(std::span<document::ICraftingDocumentElement* const> elements) {
    return extreme(elements, [](const gfx::Rect& r) { return r.right - r.left; }, greater);
}

float GetTallestElement(std::span<document::ICraftingDocumentElement* const> elements) {
    return extreme(elements, [](const gfx::Rect& r) { return r.bottom - r.top; }, greater);
}

gfx::Matrix CreateFlipMatrix(float flipBaselineX) {
    return gfx::Matrix::then(gfx::Matrix::then(gfx::Matrix::translate(-flipBaselineX, 0), gfx::Matrix::scale(-1, 1)),
                             gfx::Matrix::translate(flipBaselineX, 0));
}

} // namespace geometry::CraftingExtensions
