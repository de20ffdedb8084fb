#include "geometry/rendering/DrawElements.h"

#include "document/ICraftingElementDrawable.h"

namespace geometry::CraftingExtensions {

namespace {

void drawOne(const document::ElementAndTransform& pair, gfx::Canvas& canvas, const CanvasDrawParams& drawParams) {
    const auto* drawable = dynamic_cast<const document::ICraftingElementDrawable*>(pair.first);
    if (drawable && !pair.first->IsHidden()) drawable->Draw(canvas, pair.second, drawParams);
}

} // namespace

void DrawElements(document::Sequence<document::ElementAndTransform> elements, gfx::Canvas& canvas, const CanvasDrawParams& drawParams) {
    for (const document::ElementAndTransform& pair : elements) drawOne(pair, canvas, drawParams);
}

void DrawElements(std::span<const document::ElementAndTransform> elements, gfx::Canvas& canvas, const CanvasDrawParams& drawParams) {
    for (const document::ElementAndTransform& pair : elements) drawOne(pair, canvas, drawParams);
}

} // namespace geometry::CraftingExtensions
