#pragma once
// Puts a cut border around the selection: renders it into a 0/1 bitmap,
// grows the drawn area by the margin, traces it and inserts one cut path per
// traced shape behind the selection. The sister functions build the same kind
// of bitmap for an SVG element or an image that is not in the document yet.
#include "geometry/border/BitmapForBorderResult.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gfx {
class Canvas;
class Image;
struct Rect;
} // namespace gfx

namespace document {
class ICraftingDocument;
class ICraftingDocumentElement;
} // namespace document

namespace geometry {

class EmbeddedSvgElement;

class CraftingBorderAlgorithm {
public:
    // Pixels per document unit (300 per inch on millimetres).
    static constexpr double kResolution = 11.811024;
    // The longer side of the bitmap never exceeds this.
    static constexpr double kSizeLimit = 2000;
    static constexpr int kCoverageThreshold = 127;
    // A margin at or below this is not grown.
    static constexpr double kMarginThreshold = 0.001;

    // Receives the undo action taken before anything changed and the outcome.
    using FinishCallback = std::function<void(std::pair<std::function<void()>, bool>)>;

    std::string MaterialColorAsHexString;
    double AddBorderMarginInMm = 0;
    bool ExcludeHolesSwitch = false;
    bool IsAddBorderGroupedToggled = false;
    bool IsRoundCorner = false;
    document::ICraftingDocument* Document = nullptr;

    // False, with the document unchanged, when nothing is selected, the
    // selection has no bounds, or the traced bitmap holds no shape to insert.
    bool CreateBorder(const FinishCallback& Finish);

    static std::optional<BitmapForBorderResult> CreateBitmapForBorder(
        const std::vector<document::ICraftingDocumentElement*>& objectsToDraw, double AddBorderMarginInMm,
        bool ExcludeHolesSwitch, bool IsRoundCorner);
    static std::optional<BitmapForBorderResult> CreateBitmapForBorderSVG(const EmbeddedSvgElement& SVGElement,
                                                                         double AddBorderMarginInMm,
                                                                         bool ExcludeHolesSwitch, bool IsRoundCorner);
    // The image in its own pixels as document units.
    static std::optional<BitmapForBorderResult> CreateBitmapForBorderImage(const gfx::Image& Image,
                                                                           double AddBorderMarginInMm,
                                                                           bool ExcludeHolesSwitch,
                                                                           bool IsRoundCorner);

    static bool CheckIfAllSelectedElementsArePrintType(const std::vector<document::ICraftingDocumentElement*>& elements);

    static int LeastPointsForHole(bool ExcludeHolesSwitch);

private:
    static std::optional<BitmapForBorderResult> MakeBitmap(std::optional<gfx::Rect> sourceBounds, double margin,
                                                           bool excludeHoles, bool roundCorner,
                                                           const std::function<void(gfx::Canvas&)>& drawSource);
};

} // namespace geometry
