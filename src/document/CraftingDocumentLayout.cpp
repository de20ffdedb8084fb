// Layout for cutting: per material colour, pack the pieces in rows from the
// top-left corner or keep them in place, mirror them for reverse-side
// cutting, or move each colour group as a whole to the top-left corner.
#include "document/CraftingDocument.h"
#include "document/CraftingElementTypeExtension.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingDocumentPathElement.h"
#include "document/ICraftingElementLeaf.h"

#include <algorithm>
#include <unordered_map>

namespace document {

namespace {

constexpr float kStartOffset = CraftingDocument::LeftArrangeMargin + CraftingDocument::AdditionalArrangeMargin;
constexpr float kPrintStartOffset = 20.0f;
constexpr float kPrintReservePortrait = 20.0f;
constexpr float kPrintReserveLandscape = 30.0f;
constexpr float kGap = 2.0f;
constexpr float kPrintTopLeftOffset = 20.0f;
// Float noise of moved bounds is not an overflow.
constexpr float kOutsideTolerance = 0.001f;

const ICraftingElementLeaf* asLeaf(const ICraftingDocumentElement* element) {
    return CraftingElementTypeExtension::AsLeaf(element);
}

std::optional<gfx::Rect> boundsOf(const ICraftingDocumentElement* element) {
    const ICraftingElementLeaf* leaf = asLeaf(element);
    if (!leaf) return std::nullopt;
    return leaf->BoundingRectWithStrokesEtc(CraftingExtensions::GetTotalMatrix(element));
}

bool isPrintPiece(const ICraftingDocumentElement* element) {
    const ICraftingElementLeaf* leaf = asLeaf(element);
    return leaf && leaf->Usage() == CraftingUsage::printing;
}

bool anyPrintPiece(const std::vector<ICraftingDocumentElement*>& elements) {
    return std::any_of(elements.begin(), elements.end(), isPrintPiece);
}

std::string colourHex(ICraftingDocumentElement* element) {
    return CraftingElementTypeExtension::MaterialColor(element).Hex();
}

std::vector<ICraftingDocumentElement*> inColour(const std::vector<ICraftingDocumentElement*>& elements,
                                                const CraftingDocumentRGB& colour) {
    const std::string hex = colour.Hex();
    std::vector<ICraftingDocumentElement*> result;
    for (ICraftingDocumentElement* element : elements)
        if (colourHex(element) == hex) result.push_back(element);
    return result;
}

// The group ancestors of an element, nearest first, up to the first non-group.
std::vector<ICraftingDocumentElement*> groupAncestors(const ICraftingDocumentElement* element) {
    std::vector<ICraftingDocumentElement*> chain;
    for (auto* parent = element->Parent(); parent && CraftingElementTypeExtension::IsGroupType(parent);
         parent = parent->Parent())
        chain.push_back(parent);
    return chain;
}

// The element, or its highest attached group ancestor.
ICraftingDocumentElement* placementUnit(ICraftingDocumentElement* element) {
    ICraftingDocumentElement* unit = element;
    for (ICraftingDocumentElement* group : groupAncestors(element))
        if (CraftingElementTypeExtension::IsAttachedGroupType(group)) unit = group;
    return unit;
}

gfx::Matrix mirrorAboutX(float cx) {
    return gfx::Matrix::then(gfx::Matrix::then(gfx::Matrix::translate(-cx, 0), gfx::Matrix::scale(-1, 1)),
                             gfx::Matrix::translate(cx, 0));
}

} // namespace

std::vector<ICraftingDocumentElement*> CraftingDocument::CutOrPrintLeaves() const {
    std::vector<ICraftingDocumentElement*> leaves;
    for (ICraftingDocumentElement* element : Elements()) {
        const ICraftingElementLeaf* leaf = asLeaf(element);
        if (leaf && (leaf->Usage() == CraftingUsage::cutting || leaf->Usage() == CraftingUsage::printing))
            leaves.push_back(element);
    }
    return leaves;
}

geometry::CuttingLayoutResult CraftingDocument::ApplyLayoutForCutting(bool autoArrange, bool isFlipForReverse, bool isToTopLeft,
                                                            float materialSizeWidthInMm, float materialSizeHeightInMm,
                                                            bool isPortraitNotLandscape,
                                                            std::optional<float> MachineMaxCuttingWidthInMm) {
    float width = materialSizeWidthInMm;
    if (MachineMaxCuttingWidthInMm && width - LeftArrangeMargin - RightArrangeMargin > *MachineMaxCuttingWidthInMm)
        width = *MachineMaxCuttingWidthInMm + LeftArrangeMargin + RightArrangeMargin;

    const std::vector<ICraftingDocumentElement*> pieces = CutOrPrintLeaves();
    std::vector<CraftingDocumentRGB> colours;
    for (ICraftingDocumentElement* piece : pieces) {
        const CraftingDocumentRGB colour = CraftingElementTypeExtension::MaterialColor(piece);
        if (std::find(colours.begin(), colours.end(), colour) == colours.end()) colours.push_back(colour);
    }

    const gfx::Matrix materialMirror = mirrorAboutX(width * 0.5f);
    for (const CraftingDocumentRGB& colour : colours) {
        const std::vector<ICraftingDocumentElement*> colourPieces = inColour(pieces, colour);
        geometry::ElementRectMap targets;
        if (autoArrange) {
            ArrangePathElements(colourPieces, width, materialSizeHeightInMm, isPortraitNotLandscape, targets);
        } else {
            for (ICraftingDocumentElement* piece : colourPieces)
                if (auto bounds = boundsOf(piece)) targets.Set(piece, *bounds);
        }
        for (const auto& [element, target] : targets.Entries()) {
            const std::optional<gfx::Rect> bounds = boundsOf(element);
            if (!bounds) continue;
            CraftingExtensions::TranslateElement(element, target.left - bounds->left, target.top - bounds->top);
            if (!isFlipForReverse) continue;
            if (autoArrange) {
                if (auto placed = boundsOf(element))
                    CraftingExtensions::TransformElement(element, mirrorAboutX(placed->centerX()));
            } else {
                CraftingExtensions::TransformElement(element, materialMirror);
            }
        }
    }

    if (!autoArrange && isToTopLeft) {
        std::vector<ICraftingDocumentElement*> leaves;
        for (ICraftingDocumentElement* element : Elements()) {
            if (!asLeaf(element)) continue;
            const auto* path = document::CraftingElementTypeExtension::AsPathElement(element);
            const bool isGuidePath = element->ElementKind() == CraftingElementType::path && path &&
                                     path->PathType() == CraftingPathType::guide;
            if (!isGuidePath) leaves.push_back(element);
        }
        std::vector<CraftingDocumentRGB> groupColours = colours;
        if (std::find(groupColours.begin(), groupColours.end(), kWhiteRgb) == groupColours.end())
            groupColours.insert(groupColours.begin(), kWhiteRgb);
        ArrangeContentToTopLeft(leaves, groupColours);
    }

    geometry::CuttingLayoutResult result;
    const gfx::Rect material = gfx::Rect::fromLTRB(0, 0, width, materialSizeHeightInMm)
                                   .outset(kOutsideTolerance, kOutsideTolerance);
    for (ICraftingDocumentElement* piece : pieces) {
        const std::optional<gfx::Rect> bounds = boundsOf(piece);
        if (bounds && !material.contains(*bounds)) result.AnyPieceOutsideMaterial = true;
    }
    return result;
}

void CraftingDocument::ArrangePathElements(const std::vector<ICraftingDocumentElement*>& pathElements,
                                           float materialSizeWidthInMm, float /*materialSizeHeightInMm*/,
                                           bool isPortraitNotLandscape, geometry::ElementRectMap& outputRects) {
    // Units in the order of their first piece; each piece belongs to its unit.
    std::vector<ICraftingDocumentElement*> units;
    std::unordered_map<ICraftingDocumentElement*, std::vector<ICraftingDocumentElement*>> piecesOfUnit;
    for (ICraftingDocumentElement* element : pathElements) {
        auto& unitPieces = piecesOfUnit[placementUnit(element)];
        if (unitPieces.empty()) units.push_back(placementUnit(element));
        unitPieces.push_back(element);
    }

    const bool hasPrint = anyPrintPiece(pathElements);
    const float startOffset = hasPrint ? kPrintStartOffset : kStartOffset;
    const float rightReserve =
        hasPrint ? (isPortraitNotLandscape ? kPrintReservePortrait : kPrintReserveLandscape) : kStartOffset;
    const float usableWidth = std::max(0.0f, materialSizeWidthInMm);
    float x = startOffset;
    float y = startOffset;
    std::vector<gfx::Rect> placed;

    for (ICraftingDocumentElement* unit : units) {
        std::vector<std::pair<ICraftingDocumentElement*, gfx::Rect>> unitPieces;
        std::optional<gfx::Rect> unitBounds;
        for (ICraftingDocumentElement* element : piecesOfUnit[unit]) {
            const std::optional<gfx::Rect> bounds = boundsOf(element);
            if (!bounds) continue;
            unitPieces.emplace_back(element, *bounds);
            if (!bounds->isEmpty()) unitBounds = unitBounds ? unitBounds->joined(*bounds) : *bounds;
        }
        if (!unitBounds) continue;

        const float w = unitBounds->width();
        if (x + w + rightReserve > usableWidth) x = startOffset;
        if (const std::optional<float> below = FindPreviousMaxYInGivenXRange(placed, x, x + w)) y = *below + kGap;
        const float dx = x - unitBounds->left;
        const float dy = y - unitBounds->top;
        placed.push_back(unitBounds->offset(dx, dy));
        for (const auto& [piece, bounds] : unitPieces) outputRects.Set(piece, bounds.offset(dx, dy));
        x += w + kGap;
    }
}

std::optional<float> CraftingDocument::FindPreviousMaxYInGivenXRange(const std::vector<gfx::Rect>& outputRects,
                                                                    float xMin, float xMax) {
    std::optional<float> maxBottom;
    for (auto it = outputRects.rbegin(); it != outputRects.rend(); ++it) {
        if (xMax > it->left && it->right > xMin) maxBottom = std::max(maxBottom.value_or(it->bottom), it->bottom);
    }
    return maxBottom;
}

void CraftingDocument::ArrangeContentToTopLeft(const std::vector<ICraftingDocumentElement*>& leafElementsToArrange,
                                               const std::vector<CraftingDocumentRGB>& materialColors) {
    for (const CraftingDocumentRGB& colour : materialColors) {
        const std::vector<ICraftingDocumentElement*> group = inColour(leafElementsToArrange, colour);
        if (group.empty()) continue;
        const float offset = anyPrintPiece(group) ? kPrintTopLeftOffset : TopArrangeMargin;
        const std::optional<gfx::Rect> bounds = CraftingExtensions::CalculateTotalTransformedBoundsWithStrokesEtc(group);
        if (!bounds) continue;
        const gfx::Matrix move = gfx::Matrix::translate(offset - bounds->left, offset - bounds->top);
        for (ICraftingDocumentElement* element : group) CraftingExtensions::TransformElement(element, move);
    }
}

} // namespace document
