#include "document/selection/SelectedOrGroupSelectedHelper.h"

#include "document/CraftingElementTypeExtension.h"

namespace document {

bool SelectedOrGroupSelectedHelper::IsGroup(const ICraftingDocumentElement* elem) {
    return CraftingElementTypeExtension::ElementType(elem) == CraftingElementType::group;
}

bool SelectedOrGroupSelectedHelper::IsSelectedOrGroupSelected(const ICraftingDocumentElement* elem) {
    return IsGroup(elem) ? IsGroupSelected(elem) : elem->IsSelected();
}

bool SelectedOrGroupSelectedHelper::IsGroupSelected(const ICraftingDocumentElement* ge) {
    if (const auto cached = isGroupSelected.find(ge); cached != isGroupSelected.end()) return cached->second;
    bool result = true;
    for (const auto& child : ge->Children()) {
        const bool passes = IsGroup(child.get()) ? IsGroupSelected(child.get()) : child->IsSelected();
        if (!passes) {
            result = false;
            break;
        }
    }
    isGroupSelected[ge] = result;
    return result;
}

} // namespace document
