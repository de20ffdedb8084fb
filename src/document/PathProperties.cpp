#include "document/PathProperties.h"

#include "document/ICraftingDocumentPathElement.h"

namespace document {

void PathProperties::SetPathProperties(const ICraftingDocumentPathElement& pathElement) {
    PathType = pathElement.PathType();
    PenType = pathElement.PenType();
    Stroke = pathElement.Stroke();
    StrokeWidth = pathElement.StrokeWidth();
    StrokeCutLength = pathElement.StrokeCutLength();
    StrokeGapLength = pathElement.StrokeGapLength();
    StrokeOpacity = pathElement.StrokeOpacity();
    Fill = pathElement.Fill();
    FillRule = pathElement.FillRule();
    GuideColor = pathElement.GuideColor();
}

} // namespace document
