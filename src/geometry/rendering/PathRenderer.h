#pragma once
// Paints one path-like element in the style of its crafting type, and
// measures the extent of that painting. Made for one Draw or one Bound.
#include "document/ICraftingDocumentPathElement.h"
#include "geometry/rendering/CanvasDrawParams.h"
#include "gfx/Matrix.h"
#include "gfx/Paint.h"
#include "gfx/Path.h"
#include "gfx/PathCache.h"
#include "gfx/Rect.h"

#include <optional>

namespace gfx {
class Canvas;
}

namespace document {
class ElementWithStrokeAndFill;
}

namespace geometry {

class PathRenderer {
public:
    static constexpr float StrokeOpacityForWhiteEdgingLine = 0.5f;
    static constexpr float ExtraStrokeWidthForWhiteEdgingLineInDips = 2;

    // path: the element's geometry in element space, fill type set; ctm maps it
    // to draw units. canvas may be null for Bound.
    PathRenderer(const document::ICraftingDocumentPathElement& elem, gfx::Canvas* canvas, gfx::Path path, const gfx::Matrix& ctm,
                 CanvasDrawParams drawParams);

    void Draw();
    // The painted extent in draw units; none without geometry.
    std::optional<gfx::Rect> Bound();
    // The stroke width Bound takes the extent with (draw units), from the
    // element's crafting type and looks alone; none for an unknown type.
    std::optional<float> BoundStrokeWidth() const;
    // The extent of the path under the matrix with a stroke of that width.
    std::optional<gfx::Rect> BoundsUntransformed(float w);

    // The Draw of path and lettering elements: colour and usage filters, then
    // the element's parsed path data painted by its crafting type.
    static void DrawPathElement(const document::ElementWithStrokeAndFill& elem, document::CraftingDocumentRGB materialColor,
                                document::CraftingUsage usage, gfx::Canvas& canvas, const gfx::Matrix& ctm,
                                const CanvasDrawParams& drawParams);

private:
    float StrokeWidthOr(float absent) const { return elem.StrokeWidth().value_or(absent); }
    bool FillOrStrokeShows() const;

    void DrawPrint(const gfx::Path& copy);
    void DrawPen(const gfx::Path& copy);
    void DrawCut(const gfx::Path& copy);
    void DrawPerforatedCut(const gfx::Path& copy);
    void DrawScore(const gfx::Path& copy);
    void DrawEngrave(const gfx::Path& copy);
    void DrawDeboss(const gfx::Path& copy);
    void DrawGuide(const gfx::Path& copy);
    void DrawSingleBlackOutline(const gfx::Path& copy);

    void DrawOriginal(const gfx::Path& p, std::optional<document::CraftingDocumentRGB> fill, float fillOpacity, float strokeWidth,
                      std::optional<document::CraftingDocumentRGB> stroke, float strokeOpacity);
    void DrawFixedWidthStrokeOnly(document::CraftingDocumentRGB stroke, float strokeWidthInMm, float strokeOpacity,
                                  const gfx::Path& p);
    void DrawDashedStroke(const gfx::Path& p, std::optional<document::CraftingDocumentRGB> stroke, float strokeWidth,
                          float strokeOn, float strokeOff, float strokeStart, float strokeOpacity,
                          std::optional<document::CraftingDocumentRGB> fill);

    float Dips(float dips) const;
    // Through the element's draw cache when drawing an element.
    void DrawPath(const gfx::Path& p, const gfx::Paint& paint);

    const document::ICraftingDocumentPathElement& elem;
    gfx::Canvas* canvas;
    gfx::PathCache* cache = nullptr;
    gfx::Path path;
    gfx::Matrix ctm;
    CanvasDrawParams drawParams;
};

} // namespace geometry
