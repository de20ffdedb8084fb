#include "document/CraftingElementTypeExtension.h"

#include "document/CraftingExtensions.h"
#include "document/GroupElement.h"
#include "document/ICraftingDocumentElementWithChildren.h"
#include "document/ICraftingDocumentImageElement.h"
#include "document/ICraftingDocumentPathElement.h"
#include "document/ICraftingElementLeaf.h"
#include "document/PathElement.h"
#include "document/RootElement.h"
#include "document/image/RasterImageElement.h"
#include "document/lettering/LetteringElement.h"

#include <stdexcept>
#include <type_traits>

namespace document::CraftingElementTypeExtension {

namespace {

// `To` as the model's class of the element's kind gives it, without a cross-cast.
template <class To>
const To* byKind(const ICraftingDocumentElement* element) {
    if (!element) return nullptr;
    const auto as = [](const auto* known) -> const To* {
        if constexpr (std::is_convertible_v<decltype(known), const To*>) return known;
        else return nullptr;
    };
    switch (element->ElementKind()) {
    case CraftingElementType::path: return as(static_cast<const PathElement*>(element));
    case CraftingElementType::lettering: return as(static_cast<const LetteringElement*>(element));
    case CraftingElementType::image: return as(static_cast<const RasterImageElement*>(element));
    case CraftingElementType::group: return as(static_cast<const GroupElement*>(element));
    case CraftingElementType::root: return as(static_cast<const RootElement*>(element));
    default: return dynamic_cast<const To*>(element);
    }
}

template <class To>
To* byKind(ICraftingDocumentElement* element) {
    return const_cast<To*>(byKind<To>(static_cast<const ICraftingDocumentElement*>(element)));
}

} // namespace

CraftingElementType ElementType(const ICraftingDocumentElement* element) {
    const CraftingElementType type = element ? element->ElementKind() : CraftingElementType::unknown;
    if (type == CraftingElementType::unknown) throw std::invalid_argument("Unexpected element value.");
    return type;
}

CraftingUsage ElementTypeUsage(const ICraftingDocumentElement* element) {
    switch (ElementType(element)) {
    case CraftingElementType::path:
    case CraftingElementType::lettering:
        return AsLeaf(element)->Usage();
    case CraftingElementType::image:
        return AsImageElement(element)->ContainedUsage();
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
    return IsGroupType(elem) && AsContainer(elem)->IsAttached();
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
    auto* container = AsContainer(element);
    if (!container) return false;
    container->SetIsExpanded(!container->IsExpanded());
    return true;
}

bool IsGroupExpanded(ICraftingDocumentElement* element) {
    auto* container = AsContainer(element);
    return container && container->IsExpanded();
}

const ICraftingDocumentPathElement* AsPathElement(const ICraftingDocumentElement* element) {
    return byKind<ICraftingDocumentPathElement>(element);
}
ICraftingDocumentPathElement* AsPathElement(ICraftingDocumentElement* element) {
    return byKind<ICraftingDocumentPathElement>(element);
}

ICraftingElementLeaf* AsLeaf(ICraftingDocumentElement* element) { return byKind<ICraftingElementLeaf>(element); }
const ICraftingElementLeaf* AsLeaf(const ICraftingDocumentElement* element) {
    return byKind<ICraftingElementLeaf>(element);
}
ICraftingDocumentElementWithChildren* AsContainer(ICraftingDocumentElement* element) {
    return byKind<ICraftingDocumentElementWithChildren>(element);
}
const ICraftingDocumentElementWithChildren* AsContainer(const ICraftingDocumentElement* element) {
    return byKind<ICraftingDocumentElementWithChildren>(element);
}
ICraftingDocumentImageElement* AsImageElement(ICraftingDocumentElement* element) {
    return byKind<ICraftingDocumentImageElement>(element);
}
const ICraftingDocumentImageElement* AsImageElement(const ICraftingDocumentElement* element) {
    return byKind<ICraftingDocumentImageElement>(element);
}
ICraftingDocumentLetteringElement* AsLetteringElement(ICraftingDocumentElement* element) {
    return byKind<ICraftingDocumentLetteringElement>(element);
}
const ICraftingDocumentLetteringElement* AsLetteringElement(const ICraftingDocumentElement* element) {
    return byKind<ICraftingDocumentLetteringElement>(element);
}
const ElementWithStrokeAndFill* AsStrokedAndFilled(const ICraftingDocumentElement* element) {
    return byKind<ElementWithStrokeAndFill>(element);
}

CraftingDocumentRGB MaterialColor(ICraftingDocumentElement* e) {
    for (ICraftingDocumentElement* leaf : CraftingExtensions::GetLeafNodes(TopMostAttachedGroupElement(e))) {
        if (const auto* path = AsPathElement(leaf)) return path->MaterialColor();
    }
    return kWhiteRgb;
}

} // namespace document::CraftingElementTypeExtension
