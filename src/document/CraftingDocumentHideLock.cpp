// Renaming, hiding and locking. Hidden or locked leaves refuse selection, so
// hiding and locking take them out of it.
#include "document/CraftingDocument.h"
#include "document/ICraftingDocumentImageElement.h"
#include "document/grouping/Grouping.h"
#include "document/lettering/ICraftingDocumentLetteringElement.h"

#include <algorithm>

namespace document {

namespace {

template <typename Interface>
std::vector<ICraftingDocumentElement*> selectedOf(const std::vector<ICraftingDocumentElement*>& selection) {
    std::vector<ICraftingDocumentElement*> result;
    std::copy_if(selection.begin(), selection.end(), std::back_inserter(result),
                 [](auto* e) { return dynamic_cast<Interface*>(e) != nullptr; });
    return result;
}

// Sets the flag on the elements from the last to the first; false when there are none.
bool setOnEach(const std::vector<ICraftingDocumentElement*>& elements, void (ICraftingDocumentElement::*set)(bool),
               bool value) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) ((*it)->*set)(value);
    return !elements.empty();
}

} // namespace

bool CraftingDocument::RenameElement(std::string_view groupName, std::string_view pathName, std::string_view imageName) {
    const bool group = RenameSingleTopMostGroup(groupName);
    const std::vector<ICraftingDocumentElement*> selection = SelectedObjects().toVector();
    const auto paths = selectedOf<ICraftingDocumentPathElement>(selection);
    const bool path = paths.size() == 1 && !dynamic_cast<ICraftingDocumentLetteringElement*>(paths.front()) &&
                      SetSelectedPathsName(pathName);
    const bool image = selectedOf<ICraftingDocumentImageElement>(selection).size() == 1 && SetSelectedImagesName(imageName);
    return group || path || image;
}

bool CraftingDocument::Hide() {
    if (!setOnEach(SelectedObjects().toVector(), &ICraftingDocumentElement::SetIsHidden, true)) return false;
    Grouping::CleanupEmptyGroups(RootElement());
    return true;
}

bool CraftingDocument::ShowAll() {
    if (!setOnEach(Elements().toVector(), &ICraftingDocumentElement::SetIsHidden, false)) return false;
    Grouping::CleanupEmptyGroups(RootElement());
    return true;
}

bool CraftingDocument::Lock() {
    return setOnEach(SelectedObjects().toVector(), &ICraftingDocumentElement::SetIsLocked, true);
}

bool CraftingDocument::UnlockAll() {
    return setOnEach(Elements().toVector(), &ICraftingDocumentElement::SetIsLocked, false);
}

} // namespace document
