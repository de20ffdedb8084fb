#pragma once
#include "document/ICraftingDocumentElement.h"

namespace document {

// Deep copies of every element of a child list, in order, each linked to newParent.
ElementList CloneElementList(const ElementList& source, ICraftingDocumentElement* newParent);

} // namespace document
