#include "editor/filmstrip/CraftingFilmstripElementTemplateBase.h"

#include "document/CraftingElementTypeExtension.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingElementDrawable.h"
#include "document/ICraftingElementLeaf.h"
#include "geometry/rendering/CanvasDrawParamsExtensions.h"
#include "gfx/Canvas.h"
#include "gfx/Rect.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace editor::CraftingFilmstripElementTemplateBase {

using document::ICraftingDocumentElement;
namespace CraftingExtensions = document::CraftingExtensions;

namespace {

const document::ICraftingElementLeaf* DrawableLeaf(const ICraftingDocumentElement& element) {
    if (!dynamic_cast<const document::ICraftingElementDrawable*>(&element))
        return nullptr;
    return document::CraftingElementTypeExtension::AsLeaf(&element);
}

bool IsGroup(const ICraftingDocumentElement& element) {
    return element.ElementKind() == document::CraftingElementType::group;
}

void DrawOne(gfx::Canvas& canvas, const ICraftingDocumentElement& element, const geometry::CanvasDrawParams& params) {
    if (const auto* drawable = dynamic_cast<const document::ICraftingElementDrawable*>(&element))
        drawable->Draw(canvas, CraftingExtensions::GetTotalMatrix(&element), params);
}

} // namespace

std::optional<gfx::Rect> ThumbnailBounds(const ICraftingDocumentElement& element) {
    if (const document::ICraftingElementLeaf* leaf = DrawableLeaf(element))
        return leaf->TightTransformedBoundingRect();
    if (!IsGroup(element))
        return std::nullopt;
    auto* group = const_cast<ICraftingDocumentElement*>(&element);
    const std::vector<ICraftingDocumentElement*> members = CraftingExtensions::Enumerate(group).toVector();
    return CraftingExtensions::CalculateTotalTransformedBounds(members);
}

bool SKCanvasViewPaintSurfaceForFilmstripItem(gfx::Canvas& canvas, const ICraftingDocumentElement& element, int width,
                                              int height, float displayDensity) {
    geometry::CanvasDrawParams params;
    params.IsAntialiased = true;
    params.MinimumStrokeWidthInDips = 0.5f;
    params.DrawSingleOutline = true;

    const std::optional<gfx::Rect> bounds = ThumbnailBounds(element);
    if (!bounds)
        return false;
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // A straight line has no extent one way: the other decides the scale.
    const float scale = std::min(bounds->width() > 0 ? (w - 4) / bounds->width() : HUGE_VALF,
                                 bounds->height() > 0 ? (h - 4) / bounds->height() : HUGE_VALF);
    if (!std::isfinite(scale) || scale <= 0)
        return false; // a single point: nothing to show
    const gfx::Matrix matrix = gfx::Matrix::then(
        gfx::Matrix::then(gfx::Matrix::translate(-bounds->centerX(), -bounds->centerY()), gfx::Matrix::scale(scale, scale)),
        gfx::Matrix::translate(w / 2, h / 2));

    const int saved = canvas.save();
    canvas.setMatrix(matrix);
    canvas.clear(gfx::kColorTransparent);
    const gfx::Matrix toDocument = matrix.invert().value_or(gfx::Matrix());
    geometry::CanvasDrawParamsExtensions::SetupUnitConversion(
        params, [toDocument](gfx::Point pixel) { return toDocument.mapPoint(pixel); }, displayDensity);
    if (DrawableLeaf(element)) {
        DrawOne(canvas, element, params);
    } else {
        for (ICraftingDocumentElement* member : CraftingExtensions::Enumerate(const_cast<ICraftingDocumentElement*>(&element)))
            DrawOne(canvas, *member, params);
    }
    canvas.restoreToCount(saved);
    return true;
}

} // namespace editor::CraftingFilmstripElementTemplateBase
