#pragma once
// Path and lettering elements: a crafting type, stroke and fill, and the
// geometry as move, line and cubic segments.
#include "document/CraftingDocumentRGB.h"
#include "document/CraftingEnumerations.h"
#include "document/PathElementSegment.h"
#include "document/Sequence.h"
#include "gfx/Matrix.h"

#include <optional>
#include <string>

namespace document {

class PathProperties;

class ICraftingDocumentPathElement {
public:
    virtual ~ICraftingDocumentPathElement() = default;

    virtual CraftingPathType PathType() const = 0;
    virtual void SetPathType(CraftingPathType value) = 0;
    virtual const std::optional<std::string>& PenType() const = 0;
    virtual void SetPenType(std::optional<std::string> value) = 0;
    virtual const std::optional<std::string>& SvgPathData() const = 0;
    virtual std::optional<CraftingDocumentRGB> Fill() const = 0;
    virtual void SetFill(std::optional<CraftingDocumentRGB> value) = 0;
    virtual std::optional<CraftingDocumentRGB> Stroke() const = 0;
    virtual void SetStroke(std::optional<CraftingDocumentRGB> value) = 0;
    virtual std::optional<CraftingGuideColor> GuideColor() const = 0;
    virtual void SetGuideColor(std::optional<CraftingGuideColor> value) = 0;
    virtual CraftingDocumentRGB MaterialColor() const = 0;
    virtual void SetMaterialColor(CraftingDocumentRGB value) = 0;
    virtual document::FillRule FillRule() const = 0;
    virtual std::optional<float> StrokeWidth() const = 0;
    virtual void SetStrokeWidth(std::optional<float> value) = 0;
    virtual std::optional<float> FillOpacity() const = 0;
    virtual std::optional<float> StrokeOpacity() const = 0;
    virtual void SetStrokeOpacity(std::optional<float> value) = 0;
    virtual std::optional<float> StrokeCutLength() const = 0;
    virtual void SetStrokeCutLength(std::optional<float> value) = 0;
    virtual std::optional<float> StrokeGapLength() const = 0;
    virtual void SetStrokeGapLength(std::optional<float> value) = 0;
    virtual void SetPathProperties(const PathProperties& properties, CraftingDocumentRGB materialColor) = 0;
    // The geometry mapped by matrixToApply as move, line and cubic segments.
    virtual Sequence<PathElementSegment> GetSegments(gfx::Matrix matrixToApply) const = 0;
};

} // namespace document
