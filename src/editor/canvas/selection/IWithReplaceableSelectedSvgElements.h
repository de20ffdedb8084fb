#pragma once
// A box whose element outlines can be pointed at fresh copies of the
// selected elements after an edit replaced them.
#include "document/ICraftingDocumentElement.h"

#include <span>

namespace editor {

class IWithReplaceableSelectedSvgElements {
public:
    virtual ~IWithReplaceableSelectedSvgElements() = default;
    virtual void ReplaceSelection(std::span<document::ICraftingDocumentElement* const> elements) = 0;
};

} // namespace editor
