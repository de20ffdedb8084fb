#include "document/CraftingExtensions.h"

#include "document/CraftingElementTypeExtension.h"
#include "document/ICraftingDocumentElementWithChildren.h"
#include "document/ICraftingElementLeaf.h"

#include <stdexcept>
#include <unordered_set>

namespace document::CraftingExtensions {

namespace {

void pushChildrenReversed(std::vector<ICraftingDocumentElement*>& stack, const ICraftingDocumentElement* element) {
    const auto children = element->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
}

template <typename MeasureLeaf>
std::optional<gfx::Rect> joinLeafBounds(std::span<ICraftingDocumentElement* const> elements, MeasureLeaf measure) {
    std::optional<gfx::Rect> total;
    for (ICraftingDocumentElement* element : elements) {
        const auto* leaf = CraftingElementTypeExtension::AsLeaf(element);
        if (!leaf) continue;
        const std::optional<gfx::Rect> r = measure(*leaf, element);
        // Non-finite bounds would stretch the whole union: they count as none.
        if (!r || !r->isFinite()) continue;
        if (!total) {
            total = r;
        } else {
            total = gfx::Rect{std::min(total->left, r->left), std::min(total->top, r->top),
                              std::max(total->right, r->right), std::max(total->bottom, r->bottom)};
        }
    }
    return total;
}

gfx::Matrix localMatrix(const ICraftingDocumentElement* element) {
    const auto& transform = element->Transform();
    return transform ? transform->ToGraphicsMatrix() : gfx::Matrix();
}

gfx::Matrix parentTotalMatrix(const ICraftingDocumentElement* element) {
    return element->Parent() ? GetTotalMatrix(element->Parent()) : gfx::Matrix();
}

// New local matrix = L then P then m then inverse(P): the element's total
// matrix followed by m. A singular P would collapse the element, and a
// non-finite matrix would be saved as garbage, so both are refused.
bool applyInDocumentSpace(ICraftingDocumentElement* element, const gfx::Matrix& m) {
    if (!m.isFinite()) return false;
    const gfx::Matrix p = parentTotalMatrix(element);
    const std::optional<gfx::Matrix> inverse = p.invert();
    if (!inverse) return false;
    const gfx::Matrix local = *inverse * m * p * localMatrix(element);
    if (!local.isFinite()) return false;
    element->SetTransform(CraftingMatrix::FromGraphicsMatrix(local));
    return true;
}

} // namespace

Sequence<ICraftingDocumentElement*> Enumerate(ICraftingDocumentElement* start) {
    std::vector<ICraftingDocumentElement*> stack{start};
    while (!stack.empty()) {
        ICraftingDocumentElement* element = stack.back();
        stack.pop_back();
        co_yield element;
        pushChildrenReversed(stack, element);
    }
}

Sequence<ICraftingDocumentElement*> GetLeafNodes(ICraftingDocumentElement* element) {
    auto* container = CraftingElementTypeExtension::AsContainer(element);
    if (!container) {
        co_yield element;
        co_return;
    }
    // (container, next child index): the live list is read at every step.
    std::vector<std::pair<ICraftingDocumentElementWithChildren*, size_t>> stack{{container, 0}};
    while (!stack.empty()) {
        auto& [current, index] = stack.back();
        ElementList& children = current->GetChildList();
        if (index >= children.size()) {
            stack.pop_back();
            continue;
        }
        ICraftingDocumentElement* child = children[index++].get();
        if (auto* childContainer = CraftingElementTypeExtension::AsContainer(child))
            stack.emplace_back(childContainer, 0);
        else
            co_yield child;
    }
}

Sequence<ICraftingDocumentElement*> GetLeafNodes(std::vector<ICraftingDocumentElement*> elements) {
    std::unordered_set<ICraftingDocumentElement*> seen;
    for (ICraftingDocumentElement* element : elements) {
        for (ICraftingDocumentElement* leaf : GetLeafNodes(element)) {
            if (seen.insert(leaf).second) co_yield leaf;
        }
    }
}

bool IsLeafNode(const ICraftingDocumentElement* element) {
    switch (CraftingElementTypeExtension::ElementType(element)) {
    case CraftingElementType::group:
    case CraftingElementType::root:
        return false;
    default:
        return true;
    }
}

gfx::Matrix GetTotalMatrix(const ICraftingDocumentElement* element) {
    const gfx::Matrix local = localMatrix(element);
    if (!element->Parent()) return local;
    return gfx::Matrix::then(local, GetTotalMatrix(element->Parent()));
}

std::optional<gfx::Rect> CalculateTotalTransformedBounds(std::span<ICraftingDocumentElement* const> elements) {
    return joinLeafBounds(elements, [](const ICraftingElementLeaf& leaf, const ICraftingDocumentElement*) {
        return leaf.TightTransformedBoundingRect();
    });
}

std::optional<gfx::Rect> CalculateTotalTransformedBoundsWithStrokesEtc(std::span<ICraftingDocumentElement* const> elements) {
    return joinLeafBounds(elements, [](const ICraftingElementLeaf& leaf, const ICraftingDocumentElement* element) {
        return leaf.BoundingRectWithStrokesEtc(GetTotalMatrix(element));
    });
}

bool TransformElement(ICraftingDocumentElement* element, const gfx::Matrix& m) {
    return applyInDocumentSpace(element, m);
}

bool TranslateElement(ICraftingDocumentElement* element, float x, float y) {
    return applyInDocumentSpace(element, gfx::Matrix::translate(x, y));
}

void VerifyParents(ICraftingDocumentElement* element) {
    for (ICraftingDocumentElement* e : Enumerate(element)) {
        if (IsLeafNode(e) && !e->Parent())
            throw std::logic_error("VerifyParents failed - ICraftingDocumentElement.Parent values are incorrectly assigned.");
    }
}

ICraftingDocumentElement* GetFirstElementInColor(ICraftingDocumentElement* rootElement,
                                                 const std::function<bool(const ICraftingElementLeaf&)>& elementIncluded) {
    for (ICraftingDocumentElement* element : Enumerate(rootElement)) {
        const auto* leaf = CraftingElementTypeExtension::AsLeaf(element);
        if (!leaf || !elementIncluded(*leaf)) continue;
        ICraftingDocumentElement* parent = element->Parent();
        if (parent && CraftingElementTypeExtension::IsAttachedGroupType(parent)) return parent;
        return element;
    }
    return nullptr;
}

} // namespace document::CraftingExtensions
