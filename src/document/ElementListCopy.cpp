#include "document/ElementListCopy.h"

namespace document {

ElementList CloneElementList(const ElementList& source, ICraftingDocumentElement* newParent) {
    ElementList copies;
    copies.reserve(source.size());
    for (const auto& child : source) {
        copies.push_back(child->Clone());
        copies.back()->SetParent(newParent);
    }
    return copies;
}

} // namespace document
