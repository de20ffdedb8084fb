#include "document/grouping/TreeMoves.h"

#include "document/CraftingElementTypeExtension.h"
#include "document/CraftingExtensions.h"
#include "document/GroupElement.h"
#include "document/ICraftingDocumentElementWithChildren.h"

#include <algorithm>

namespace document::TreeMoves {

namespace {

ElementList::iterator find(ElementList& list, const ICraftingDocumentElement* child) {
    return std::find_if(list.begin(), list.end(), [child](const auto& entry) { return entry.get() == child; });
}

} // namespace

ICraftingDocumentElementWithChildren* AsContainer(ICraftingDocumentElement* element) {
    return CraftingElementTypeExtension::AsContainer(element);
}

bool IsGroup(const ICraftingDocumentElement* element) {
    return element && element->ElementKind() == CraftingElementType::group;
}

int IndexOf(ICraftingDocumentElement* container, const ICraftingDocumentElement* child) {
    auto* withChildren = AsContainer(container);
    if (!withChildren) return -1;
    ElementList& list = withChildren->GetChildList();
    const auto it = find(list, child);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

ICraftingDocumentElement* InsertChild(ICraftingDocumentElement* container, int index,
                                      std::unique_ptr<ICraftingDocumentElement> element) {
    ElementList& list = AsContainer(container)->GetChildList();
    const auto position = std::clamp(index, 0, static_cast<int>(list.size()));
    element->SetParent(container);
    return list.insert(list.begin() + position, std::move(element))->get();
}

ICraftingDocumentElement* InsertNewGroup(ICraftingDocumentElement* container, int index, bool attached) {
    auto group = std::make_unique<GroupElement>();
    group->SetIsAttached(attached);
    return InsertChild(container, index, std::move(group));
}

bool CanReceive(const ICraftingDocumentElement* container) {
    return CraftingExtensions::GetTotalMatrix(container).invert().has_value();
}

bool MoveKeepingPlacement(ICraftingDocumentElement* element, ICraftingDocumentElement* container, int index) {
    auto* oldParent = AsContainer(element->Parent());
    if (!oldParent || !AsContainer(container)) return false;
    // A singular container would collapse the element to a point: refuse.
    const std::optional<gfx::Matrix> inverse = CraftingExtensions::GetTotalMatrix(container).invert();
    if (!inverse) return false;
    ElementList& oldList = oldParent->GetChildList();
    const auto it = find(oldList, element);
    if (it == oldList.end()) return false;
    const gfx::Matrix total = CraftingExtensions::GetTotalMatrix(element);
    std::unique_ptr<ICraftingDocumentElement> owned = std::move(*it);
    oldList.erase(it);
    InsertChild(container, index, std::move(owned));
    element->SetTransform(CraftingMatrix::FromGraphicsMatrix(*inverse * total));
    return true;
}

bool DeleteElement(ICraftingDocumentElement* element) {
    auto* parent = AsContainer(element->Parent());
    if (!parent) return false;
    ElementList& list = parent->GetChildList();
    if (const auto it = find(list, element); it != list.end()) list.erase(it);
    return true;
}

} // namespace document::TreeMoves
