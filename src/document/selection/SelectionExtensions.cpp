#include "document/selection/SelectionExtensions.h"

#include "document/CraftingElementTypeExtension.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingDocument.h"
#include "document/ICraftingElementLeaf.h"
#include "document/selection/SelectedOrGroupSelectedHelper.h"
#include "gfx/Path.h"

#include <algorithm>
#include <unordered_set>

namespace document::CraftingExtensions {

namespace {

constexpr float kMinimumHitSizeInMm = 4.0f;

// Widens [low, high] symmetrically to at least minimum.
void widen(float& low, float& high, float minimum) {
    const float size = high - low;
    if (size >= minimum) return;
    const float half = (minimum - size) / 2;
    low -= half;
    high += half;
}

std::vector<ICraftingDocumentElement*> childrenOf(const ICraftingDocumentElement* element) {
    std::vector<ICraftingDocumentElement*> children;
    for (const auto& child : element->Children()) children.push_back(child.get());
    return children;
}

std::size_t subtreeSize(ICraftingDocumentElement* element) {
    std::size_t count = 0;
    for ([[maybe_unused]] ICraftingDocumentElement* e : Enumerate(element)) ++count;
    return count;
}

} // namespace

ICraftingDocumentElement* HitTest(ICraftingDocumentElement* rootElement, gfx::Point ptDocument,
                                  float realWorldMmAsDocumentUnit, const LeafPredicate& elementIncluded) {
    const LeafPredicate everyLeaf = [](const ICraftingElementLeaf&) { return true; };
    return HitTestImpl(rootElement->Children(), ptDocument, realWorldMmAsDocumentUnit,
                       elementIncluded ? elementIncluded : everyLeaf);
}

ICraftingDocumentElement* HitTestImpl(std::span<const std::unique_ptr<ICraftingDocumentElement>> elements,
                                      gfx::Point ptDocument, float realWorldMmAsDocumentUnit,
                                      const LeafPredicate& elementIncluded) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        ICraftingDocumentElement* element = it->get();
        if (element->IsLocked() || element->IsHidden()) continue;
        if (!element->Children().empty()) {
            if (auto* hit = HitTestImpl(element->Children(), ptDocument, realWorldMmAsDocumentUnit, elementIncluded))
                return hit;
            continue;
        }
        const auto* leaf = CraftingElementTypeExtension::AsLeaf(element);
        if (!leaf || !elementIncluded(*leaf)) continue;
        std::optional<gfx::Rect> box = leaf->TightTransformedBoundingRect();
        if (!box) continue;
        const float minimum = realWorldMmAsDocumentUnit * kMinimumHitSizeInMm;
        widen(box->left, box->right, minimum);
        widen(box->top, box->bottom, minimum);
        if (box->left <= ptDocument.x && ptDocument.x < box->right && box->top <= ptDocument.y &&
            ptDocument.y < box->bottom)
            return element;
    }
    return nullptr;
}

bool PolygonContains(std::span<const gfx::Point> pts, float x, float y) {
    if (pts.size() < 3) return false;
    gfx::Path path;
    path.moveTo(pts[0]);
    for (std::size_t i = 1; i < pts.size(); ++i) path.lineTo(pts[i]);
    path.close();
    path.setFillType(gfx::FillType::Winding);
    return path.contains(x, y);
}

std::pair<bool, ICraftingDocumentElement*> SelectionIsWholeGroup(const ICraftingDocument& _craftingDocument) {
    ICraftingDocumentElement* start = nullptr;
    for (ICraftingDocumentElement* element : _craftingDocument.SelectedObjects()) {
        if (!SelectedOrGroupSelectedHelper::IsGroup(element)) {
            start = element;
            break;
        }
    }
    if (!start) return {false, nullptr};
    SelectedOrGroupSelectedHelper helper;
    ICraftingDocumentElement* current = start;
    while (current->Parent() && helper.IsSelectedOrGroupSelected(current->Parent())) current = current->Parent();
    if (current == start) return {false, nullptr};
    const std::size_t selectedCount = _craftingDocument.SelectedObjectsAndGroups().toVector().size();
    if (subtreeSize(current) == selectedCount) return {true, current};
    return {false, nullptr};
}

std::pair<ICraftingDocumentElement*, std::vector<ICraftingDocumentElement*>> ElementsToDrawBoundedInSelectionBox(
    const ICraftingDocument& doc) {
    SelectedOrGroupSelectedHelper helper;
    const auto sel = [&helper](const ICraftingDocumentElement* x) { return helper.IsSelectedOrGroupSelected(x); };

    ICraftingDocumentElement* first = nullptr;
    for (ICraftingDocumentElement* element : doc.Elements()) {
        if (element->IsSelected() && element->Children().empty()) {
            first = element;
            break;
        }
    }
    if (!first) return {nullptr, {}};

    const std::vector<ICraftingDocumentElement*> selected = doc.SelectedObjectsAndGroups().toVector();
    ICraftingDocumentElement* parent = first->Parent();
    if (parent && sel(parent) && selected.size() == parent->Children().size() + 1) return {parent, childrenOf(parent)};

    std::vector<ICraftingDocumentElement*> candidates;
    for (ICraftingDocumentElement* element : selected) {
        if (SelectedOrGroupSelectedHelper::IsGroup(element) && !(element->Parent() && sel(element->Parent())))
            candidates.push_back(element);
    }
    if (candidates.size() == 1) {
        ICraftingDocumentElement* group = candidates.front();
        const std::vector<ICraftingDocumentElement*> subtree = Enumerate(group).toVector();
        const std::unordered_set<ICraftingDocumentElement*> inGroup(subtree.begin(), subtree.end());
        const bool onlyGroup = std::all_of(selected.begin(), selected.end(),
                                           [&inGroup](ICraftingDocumentElement* e) { return inGroup.contains(e); });
        if (onlyGroup) return {group, childrenOf(group)};
    }

    const auto inA = [&sel](const ICraftingDocumentElement* x) { return !x->Parent() || !sel(x->Parent()); };
    const std::function<bool(const ICraftingDocumentElement*)> topLevelGroup = [&](const ICraftingDocumentElement* x) {
        return x && x->Parent() && sel(x) && !topLevelGroup(x->Parent());
    };
    std::vector<ICraftingDocumentElement*> bounded;
    for (ICraftingDocumentElement* element : selected) {
        if (inA(element) || (SelectedOrGroupSelectedHelper::IsGroup(element) && topLevelGroup(element)))
            bounded.push_back(element);
    }
    return {nullptr, std::move(bounded)};
}

} // namespace document::CraftingExtensions
