#pragma once
// The leaf the cutter works on: SVG path data in element space with a
// crafting type, stroke and fill, pen type, guide colour and material colour.
#include "document/PathElementState.h"
#include "document/kyx/ICraftingElementXml.h"

namespace document {

class PathElement final : public PathElementState, public ICraftingElementXml {
public:
    // Arcs in the path data become cubics within this distance in document space (mm).
    static constexpr float kArcTolerance = 0.01f;

    PathElement() = default;
    PathElement& operator=(const PathElement&) = delete;

    // ICraftingDocumentElement
    std::unique_ptr<ICraftingDocumentElement> Clone() const override;
    CraftingElementType ElementKind() const override { return CraftingElementType::path; }

    // ICraftingDocumentPathElement
    // Arcs become cubics within kArcTolerance in document space. The sequence
    // reads this element, so it must not outlive it.
    Sequence<PathElementSegment> GetSegments(gfx::Matrix matrixToApply) const override;

    // ICraftingElementXml (kyx/PathElementXml.cpp)
    void Read(const pugi::xml_node& node) override;
    void Write(KyxXmlWriter& xtw, bool includeChildElements) const override;

private:
    PathElement(const PathElement&) = default;
};

} // namespace document
