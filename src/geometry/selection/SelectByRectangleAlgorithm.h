#pragma once
// Rubber-band selection: the leaves lying wholly inside a rectangle, taken
// only where that does not split their group.
#include "document/ICraftingDocument.h"
#include "document/ICraftingElementLeaf.h"
#include "gfx/Rect.h"

#include <unordered_set>
#include <utility>
#include <vector>

namespace geometry::ICraftingDocumentExtensions {

// True when the selection changed. rectangle is in document coordinates (mm).
bool SelectByRectangle(document::ICraftingDocument& document, gfx::Rect rectangle, bool isMultipleSelection);

// One instance per call.
class SelectByRectangleAlgorithm {
public:
    // The same object seen as a leaf (bounds) and as an element (tree, flag).
    using LeafAndElement = std::pair<const document::ICraftingElementLeaf*, document::ICraftingDocumentElement*>;
    // (leaf, none) or (none, group).
    using LeafOrGroup = std::pair<const document::ICraftingElementLeaf*, document::ICraftingDocumentElement*>;

    gfx::Rect Rect;
    document::ICraftingDocument* Document = nullptr;
    bool IsMultipleSelection = false;

    void PrepareData();
    bool ApplyAlgorithm();
    // Bounds with strokes under the total matrix, all four edges inclusive.
    bool LeafIsInRectangle(const document::ICraftingElementLeaf& leaf, const document::ICraftingDocumentElement& elem) const;
    // The other members of the leaf's group; none directly under the root.
    std::vector<LeafOrGroup> SiblingsOfLeaf(const document::ICraftingElementLeaf& leaf, const document::ICraftingDocumentElement& leafAsElem) const;
    bool SelectableFilteredForSiblings(const document::ICraftingElementLeaf& leaf, const document::ICraftingDocumentElement& leafAsElem) const;
    // A leaf outside the rectangle, or a group with any such leaf at any depth.
    bool IsNotSelectable(const document::ICraftingElementLeaf* leafOnly, const document::ICraftingDocumentElement* groupOnly) const;
    // Throws std::logic_error "Unexpected case" for an element that is
    // neither; the element classes make none.
    static LeafOrGroup FilterToLeafOrGroup(document::ICraftingDocumentElement* elem);

private:
    std::vector<LeafAndElement> _leafsWereSelected;
    std::vector<LeafAndElement> _leafsSelectableSimple;
    std::unordered_set<const document::ICraftingDocumentElement*> _selectableSimple;
};

} // namespace geometry::ICraftingDocumentExtensions
