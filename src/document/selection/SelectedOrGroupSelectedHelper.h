#pragma once
// Answers "selected, or a group whose every member is" with a cache that lives
// as long as one query, so one walk over the tree stays linear.
#include "document/ICraftingDocumentElement.h"

#include <unordered_map>

namespace document {

class SelectedOrGroupSelectedHelper {
public:
    bool IsSelectedOrGroupSelected(const ICraftingDocumentElement* elem);
    // An empty group counts as group-selected.
    bool IsGroupSelected(const ICraftingDocumentElement* ge);

    static bool IsGroup(const ICraftingDocumentElement* elem);

private:
    std::unordered_map<const ICraftingDocumentElement*, bool> isGroupSelected;
};

} // namespace document
