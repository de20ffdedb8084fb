#include "document/CraftingElementTypeExtension.h"

#include "document/CraftingExtensions.h"
#include "document/ICraftingDocumentElementWithChildren.h"
#include "document/ICraftingDocumentImageElement.h"
#include "document/ICraftingDocumentPathElement.h"
#include "document/ICraftingElementLeaf.h"
#include "document/PathElement.h"
#include "document/lettering/LetteringElement.h"

#include <stdexcept>

namespace document::CraftingElementTypeExtension {

namespace {
}

CraftingElementType ElementType(const ICraftingDocumentElement* element) {
    const CraftingElementType type = element ? element->ElementKind() : CraftingElementType::unknown;
    if (type == CraftingElementType::unknown) throw std::invalid_argument("Unexpected element value.");
    return type;
}

CraftingUsage ElementTypeUsage(const ICraftingDocumentElement* element) {
    switch (ElementType(element)) {
    case CraftingElementType::path:
    case CraftingElementType::lettering:
        return dynamic_cast<const ICraftingElementLeaf&>(*element).Usage();
    case CraftingElementType::image:
    case CraftingElementType::embeddedSvg:
        return dynamic_cast<const ICraftingDocumentImageElement&>(*element).ContainedUsage();
    default:
        return CraftingUsage::none;
    }
}

bool IsGroupType(const ICraftingDocumentElement* elem) {
    return ElementType(elem) == CraftingElementType::group;
}

bool IsParentGroupType(const ICraftingDocumentElement* elem) {
    return elem->Parent() && IsGroupType(elem->Parent());
}

bool IsAttachedGroupType(const ICraftingDocumentElement* elem) {
    return IsGroupType(elem) && dynamic_cast<const ICraftingDocumentElementWithChildren&>(*elem).IsAttached();
}

ICraftingDocumentElement* TopMostAttachedGroupElement(ICraftingDocumentElement* element) {
    ICraftingDocumentElement* result = element;
    for (ICraftingDocumentElement* p = element->Parent(); p && IsGroupType(p); p = p->Parent()) {
        if (IsAttachedGroupType(p)) result = p;
    }
    return result;
}

bool IsInAttachedGroup(ICraftingDocumentElement* element) {
    return TopMostAttachedGroupElement(element) != element;
}

bool SetGroupExpanded(ICraftingDocumentElement* element) {
    auto* container = dynamic_cast<ICraftingDocumentElementWithChildren*>(element);
    if (!container) return false;
    container->SetIsExpanded(!container->IsExpanded());
    return true;
}

bool IsGroupExpanded(ICraftingDocumentElement* element) {
    auto* container = dynamic_cast<ICraftingDocumentElementWithChildren*>(element);
    return container && container->IsExpanded();
}

const ICraftingDocumentPathElement* AsPathElement(const ICraftingDocumentElement* element) {
    if (!element) return nullptr;
    // Both classes are final and the only path-like ones; their kinds name them.
    switch (element->ElementKind()) {
    case CraftingElementType::path: return static_cast<const PathElement*>(element);
    case CraftingElementType::lettering: return static_cast<const LetteringElement*>(element);
    default: return nullptr;
    }
}

ICraftingDocumentPathElement* AsPathElement(ICraftingDocumentElement* element) {
    return const_cast<ICraftingDocumentPathElement*>(AsPathElement(static_cast<const ICraftingDocumentElement*>(element)));
}

CraftingDocumentRGB MaterialColor(ICraftingDocumentElement* e) {
    for (ICraftingDocumentElement* leaf : CraftingExtensions::GetLeafNodes(TopMostAttachedGroupElement(e))) {
        if (const auto* path = AsPathElement(leaf)) return path->MaterialColor();
    }
    return kWhiteRgb;
}

} // namespace document::CraftingElementTypeExtension
