#include "geometry/rendering/DrawElements.h"

#include "document/ICraftingElementDrawable.h"

namespace document::CraftingExtensions {

namespace {

void drawOne(const ElementAndTransform& pair, gfx::Canvas& canvas, const CanvasDrawParams& drawParams) {
    const auto* drawable = dynamic_cast<const ICraftingElementDrawable*>(pair.first);
    if (drawable && !pair.first->IsHidden()) drawable->Draw(canvas, pair.second, drawParams);
}

} // namespace

void DrawElements(Sequence<ElementAndTransform> elements, gfx::Canvas& canvas, const CanvasDrawParams& drawParams) {
    for (const ElementAndTransform& pair : elements) drawOne(pair, canvas, drawParams);
}

void DrawElements(std::span<const ElementAndTransform> elements, gfx::Canvas& canvas, const CanvasDrawParams& drawParams) {
    for (const ElementAndTransform& pair : elements) drawOne(pair, canvas, drawParams);
}

} // namespace document::CraftingExtensions
