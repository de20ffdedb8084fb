#pragma once
// What path and lettering leaves share: tree state, stroke and fill, the
// crafting type, pen type, guide colour and material colour, and the bounds,
// usage and drawing that follow from them.
#include "document/ElementWithStrokeAndFill.h"
#include "document/ICraftingElementDrawable.h"
#include "document/ICraftingElementLeaf.h"
#include "document/LeafElementState.h"

#include <string>
#include <string_view>

namespace document {

class PathElementState : public ElementWithStrokeAndFill,
                         public LeafElementState,
                         public ICraftingElementLeaf,
                         public ICraftingElementDrawable {
public:
    PathElementState& operator=(const PathElementState&) = delete;

    static CraftingDocumentRGB DefaultMaterialColor() { return {255, 255, 255}; }

    // Exact keywords ("perforated cut"); anything else leaves the type unchanged.
    void SetCraftingPathType(std::optional<std::string_view> pathType);
    // The keyword of PathType; "cut" for a value outside the enumeration.
    std::string GetCraftingPathType() const;
    // Clears the guide colour, then sets it from an exact keyword ("red", ...).
    void SetCraftingGuideColor(std::optional<std::string_view> color);
    // The keyword of a guide colour; "" for a value outside the enumeration.
    static std::string GetCraftingGuideColor(CraftingGuideColor guideColor);

    // ICraftingDocumentPathElement
    CraftingPathType PathType() const override { return m_pathType; }
    void SetPathType(CraftingPathType value) override { m_pathType = value; }
    const std::optional<std::string>& PenType() const override { return m_penType; }
    void SetPenType(std::optional<std::string> value) override { m_penType = std::move(value); }
    std::optional<CraftingGuideColor> GuideColor() const override { return m_guideColor; }
    void SetGuideColor(std::optional<CraftingGuideColor> value) override { m_guideColor = value; }
    CraftingDocumentRGB MaterialColor() const override { return m_materialColor; }
    void SetMaterialColor(CraftingDocumentRGB value) override { m_materialColor = value; }
    // Takes every property of the record except FillRule, and the material colour.
    void SetPathProperties(const PathProperties& properties, CraftingDocumentRGB materialColor) override;

    // ICraftingElementLeaf
    std::optional<gfx::Rect> TightTransformedBoundingRect() const override;
    std::optional<gfx::Rect> BoundingRectWithStrokesEtc(const gfx::Matrix& elementTotalMatrix) const override;
    CraftingUsage Usage() const override;

    // ICraftingElementDrawable
    void Draw(gfx::Canvas& canvas, const gfx::Matrix& ctm, geometry::CanvasDrawParams drawParams) const override;

protected:
    PathElementState() = default;
    PathElementState(const PathElementState&) = default;

private:
    CraftingPathType m_pathType = CraftingPathType::cut;
    std::optional<std::string> m_penType;
    std::optional<CraftingGuideColor> m_guideColor;
    CraftingDocumentRGB m_materialColor = DefaultMaterialColor();
};

} // namespace document
