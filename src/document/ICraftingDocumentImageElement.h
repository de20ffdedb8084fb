#pragma once
// Raster images and embedded SVG images.
#include "document/CraftingEnumerations.h"

namespace document {

class ICraftingDocumentImageElement {
public:
    virtual ~ICraftingDocumentImageElement() = default;

    virtual CraftingUsage ContainedUsage() const = 0;
    virtual void SetContainedUsage(CraftingUsage usage) = 0;
    virtual float Opacity() const = 0;
    virtual void SetOpacity(float opacity) = 0;
};

} // namespace document
