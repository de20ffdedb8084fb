#include "geometry/border/CraftingBorderAlgorithm.h"

#include "document/CraftingDocumentRGB.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingDocument.h"
#include "document/ICraftingElementDrawable.h"
#include "document/ICraftingElementLeaf.h"
#include "document/PathElement.h"
#include "geometry/svg/EmbeddedSvgElement.h"
#include "geometry/tracing/BorderTracerAlgorithm.h"
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "gfx/Image.h"
#include "gfx/Paint.h"
#include "gfx/Path.h"
#include "gfx/Picture.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace geometry {

namespace {

BitmapForBorderResult MakeResult(const gfx::Bitmap& bitmap, const document::CraftingMatrix& matrix) {
    BitmapForBorderResult result;
    result.finalWidth = bitmap.width();
    result.finalHeight = bitmap.height();
    result.matrix = matrix;
    result.bytes.resize(static_cast<std::size_t>(bitmap.width()) * static_cast<std::size_t>(bitmap.height()));
    for (int y = 0; y < bitmap.height(); ++y) {
        const std::uint8_t* row = bitmap.pixels() + static_cast<std::size_t>(y) * bitmap.rowBytes();
        std::uint8_t* out = result.bytes.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width());
        for (int x = 0; x < bitmap.width(); ++x) out[x] = row[x] > CraftingBorderAlgorithm::kCoverageThreshold ? 1 : 0;
    }
    return result;
}

// Strokes every traced outline so that the drawn area grows by the margin.
void GrowByStroking(gfx::Bitmap& bitmap, const BitmapForBorderResult& traced, float strokeWidth, bool excludeHoles,
                    bool roundCorner) {
    BorderTracerAlgorithm tracer;
    const std::vector<BorderTracerShape> shapes = tracer.Convert01BitmapToPathEdges(
        traced.bytes, traced.finalWidth, traced.finalHeight, CraftingBorderAlgorithm::LeastPointsForHole(excludeHoles));
    gfx::Canvas canvas(bitmap);
    gfx::Paint stroke(gfx::kColorWhite);
    stroke.setAntiAlias(true);
    stroke.setStyle(gfx::Paint::Style::Stroke);
    stroke.setStrokeWidth(strokeWidth);
    stroke.setStrokeJoin(roundCorner ? gfx::Paint::Join::Round : gfx::Paint::Join::Miter);
    stroke.setStrokeCap(roundCorner ? gfx::Paint::Cap::Round : gfx::Paint::Cap::Square);
    for (const BorderTracerShape& shape : shapes) {
        std::optional<gfx::Path> path = gfx::Path::fromSvgString(shape.pathData);
        if (!path) continue;
        path->setFillType(shape.fillRule == BorderTracerFillRule::evenodd ? gfx::FillType::EvenOdd
                                                                         : gfx::FillType::Winding);
        canvas.drawPath(*path, stroke);
    }
}

} // namespace

int CraftingBorderAlgorithm::LeastPointsForHole(bool ExcludeHolesSwitch) { return ExcludeHolesSwitch ? 1 : INT_MAX; }

std::optional<BitmapForBorderResult> CraftingBorderAlgorithm::MakeBitmap(
    std::optional<gfx::Rect> sourceBounds, double margin, bool excludeHoles, bool roundCorner,
    const std::function<void(gfx::Canvas&)>& drawSource) {
    if (!sourceBounds || !std::isfinite(margin)) return std::nullopt;
    const float p = static_cast<float>(2 * margin) + 10;
    const gfx::Rect bounds = gfx::Rect::fromLTRB(sourceBounds->left - p, sourceBounds->top - p,
                                                 sourceBounds->right + p, sourceBounds->bottom + p);
    const float width = bounds.right - bounds.left;
    const float height = bounds.bottom - bounds.top;
    double scale = kResolution;
    const double m = std::max(width * scale, height * scale) / kSizeLimit;
    if (m > 1) scale = kResolution / m;
    const double bitmapWidth = std::trunc(width * scale);
    const double bitmapHeight = std::trunc(height * scale);
    // Empty, inverted or non-finite bounds give no bitmap.
    if (!(bitmapWidth >= 1 && bitmapHeight >= 1 && bitmapWidth <= kSizeLimit && bitmapHeight <= kSizeLimit))
        return std::nullopt;
    const int bmWidth = static_cast<int>(bitmapWidth);
    const int bmHeight = static_cast<int>(bitmapHeight);

    const gfx::Point centre = bounds.center();
    const gfx::Matrix rendering = gfx::Matrix::then(
        gfx::Matrix::then(gfx::Matrix::translate(-centre.x, -centre.y),
                          gfx::Matrix::scale(static_cast<float>(scale), static_cast<float>(scale))),
        gfx::Matrix::translate(static_cast<float>(bmWidth * 0.5), static_cast<float>(bmHeight * 0.5)));
    const std::optional<gfx::Matrix> inverse = rendering.invert();
    const document::CraftingMatrix toDocument =
        inverse ? document::CraftingMatrix::FromGraphicsMatrix(*inverse) : document::CraftingMatrix(0, 0, 0, 0, 0, 0);

    gfx::Bitmap bitmap;
    if (!bitmap.allocate(bmWidth, bmHeight, gfx::ColorType::Alpha8)) return std::nullopt;
    {
        gfx::Canvas canvas(bitmap);
        canvas.setMatrix(rendering);
        drawSource(canvas);
    }
    if (margin <= kMarginThreshold) return MakeResult(bitmap, toDocument);
    const BitmapForBorderResult drawn = MakeResult(bitmap, toDocument);
    GrowByStroking(bitmap, drawn, static_cast<float>(2 * margin * scale), excludeHoles, roundCorner);
    return MakeResult(bitmap, toDocument);
}

std::optional<BitmapForBorderResult> CraftingBorderAlgorithm::CreateBitmapForBorder(
    const std::vector<document::ICraftingDocumentElement*>& objectsToDraw, double AddBorderMarginInMm, bool ExcludeHolesSwitch,
    bool IsRoundCorner) {
    const std::optional<gfx::Rect> bounds = document::CraftingExtensions::CalculateTotalTransformedBoundsWithStrokesEtc(objectsToDraw);
    return MakeBitmap(bounds, AddBorderMarginInMm, ExcludeHolesSwitch, IsRoundCorner, [&](gfx::Canvas& canvas) {
        CanvasDrawParams params;
        params.IsAntialiased = true;
        params.UsedForBorder = true;
        for (document::ICraftingDocumentElement* element : objectsToDraw)
            if (const auto* drawable = dynamic_cast<const document::ICraftingElementDrawable*>(element))
                drawable->Draw(canvas, document::CraftingExtensions::GetTotalMatrix(element), params);
    });
}

std::optional<BitmapForBorderResult> CraftingBorderAlgorithm::CreateBitmapForBorderSVG(
    const EmbeddedSvgElement& SVGElement, double AddBorderMarginInMm, bool ExcludeHolesSwitch, bool IsRoundCorner) {
    const std::optional<gfx::Rect> bounds =
        SVGElement.BoundingRectWithStrokesEtc(document::CraftingExtensions::GetTotalMatrix(&SVGElement));
    const std::optional<gfx::Picture> picture = SVGElement.GetPicture();
    return MakeBitmap(bounds, AddBorderMarginInMm, ExcludeHolesSwitch, IsRoundCorner, [&](gfx::Canvas& canvas) {
        if (picture) canvas.drawPicture(*picture);
    });
}

std::optional<BitmapForBorderResult> CraftingBorderAlgorithm::CreateBitmapForBorderImage(const gfx::Image& Image,
                                                                                         double AddBorderMarginInMm,
                                                                                         bool ExcludeHolesSwitch,
                                                                                         bool IsRoundCorner) {
    if (Image.isNull()) return std::nullopt;
    const gfx::Rect bounds = gfx::Rect::fromXYWH(0, 0, static_cast<float>(Image.width()), static_cast<float>(Image.height()));
    return MakeBitmap(bounds, AddBorderMarginInMm, ExcludeHolesSwitch, IsRoundCorner,
                      [&](gfx::Canvas& canvas) { canvas.drawImageRect(Image, bounds); });
}

bool CraftingBorderAlgorithm::CheckIfAllSelectedElementsArePrintType(
    const std::vector<document::ICraftingDocumentElement*>& elements) {
    return std::all_of(elements.begin(), elements.end(), [](document::ICraftingDocumentElement* element) {
        const auto* leaf = dynamic_cast<const document::ICraftingElementLeaf*>(element);
        return !leaf || leaf->Usage() == document::CraftingUsage::printing;
    });
}

bool CraftingBorderAlgorithm::CreateBorder(const FinishCallback& Finish) {
    std::function<void()> pre = Document->MakeAddPreUndoFunction();
    const std::vector<document::ICraftingDocumentElement*> selected = Document->SelectedObjects().toVector();
    const bool allPrint = CheckIfAllSelectedElementsArePrintType(selected);
    const std::optional<BitmapForBorderResult> result =
        CreateBitmapForBorder(selected, AddBorderMarginInMm, ExcludeHolesSwitch, IsRoundCorner);
    if (!result) {
        Finish({std::move(pre), false});
        return false;
    }
    BorderTracerAlgorithm tracer;
    std::vector<BorderTracerShape> shapes = tracer.Convert01BitmapToPathEdges(
        result->bytes, result->finalWidth, result->finalHeight, LeastPointsForHole(ExcludeHolesSwitch));
    // A one-pixel shape has no outline to cut; as an empty path it would only
    // stretch the selection bounds to the origin.
    std::erase_if(shapes, [](const BorderTracerShape& shape) {
        return shape.contours.empty() || shape.contours.front().size() < 2;
    });
    if (shapes.empty()) {
        Finish({std::move(pre), false});
        return false;
    }

    Document->CloneElementsBeforeMutation();
    std::vector<document::ICraftingDocumentElement*> topLevel;
    for (const auto& child : Document->RootElement()->Children()) topLevel.push_back(child.get());
    int index = Document->FindSelectedElementIndex(topLevel, false);
    if (index < 0) index = 0;

    const std::optional<document::CraftingDocumentRGB> material = document::CraftingDocumentRGB::FromHex(MaterialColorAsHexString);
    const gfx::Point canvasCentre{Document->WidthInMm() * 0.5f, Document->HeightInMm() * 0.5f};
    for (const BorderTracerShape& shape : shapes) {
        document::PathElement border;
        border.SetSvgPathData(shape.pathData);
        if (material) border.SetMaterialColor(*material);
        border.SetTransform(result->matrix);
        Document->InsertBorder({&border}, canvasCentre, index);
    }
    const auto children = Document->RootElement()->Children();
    for (std::size_t k = 0; k < shapes.size(); ++k)
        children[static_cast<std::size_t>(index) + k]->SetIsSelected(true);
    if (IsAddBorderGroupedToggled) Document->Group(allPrint);
    Finish({std::move(pre), true});
    return true;
}

} // namespace geometry
