#pragma once
// Containers: the root and groups. Each owns an ordered child list; index 0 is
// drawn first (back-most), the end of the list is the front.
#include "document/ICraftingDocumentElement.h"

namespace document {

class ICraftingDocumentElementWithChildren {
public:
    virtual ~ICraftingDocumentElementWithChildren() = default;

    // The mutable child list itself.
    virtual ElementList& GetChildList() = 0;
    // An attached group is one unit for selection, material colour and layout.
    virtual bool IsAttached() const = 0;
    virtual void SetIsAttached(bool value) = 0;
    // Open/closed state in the film strip.
    virtual bool IsExpanded() const = 0;
    virtual void SetIsExpanded(bool value) = 0;
    virtual bool IsRootElement() const = 0;
};

} // namespace document
