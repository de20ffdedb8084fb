#include "document/image/ImageElementPaint.h"

#include "document/CraftingElementTypeExtension.h"
#include "geometry/rendering/ColorWithOpacity.h"

namespace document {

std::optional<gfx::Paint> ImageElementPaint(const ICraftingDocumentElement& element, CraftingUsage usage, float opacity,
                                            const geometry::CanvasDrawParams& drawParams, gfx::Paint base) {
    // The material colour lookup walks up to the attached group; it reads only.
    auto* mutableElement = const_cast<ICraftingDocumentElement*>(&element);
    const CraftingDocumentRGB material = CraftingElementTypeExtension::MaterialColor(mutableElement);
    if (drawParams.MaterialColorToDraw && *drawParams.MaterialColorToDraw != material) return std::nullopt;
    if (drawParams.UsageToDraw && *drawParams.UsageToDraw != usage) return std::nullopt;
    if (usage == CraftingUsage::guide && !drawParams.UsedForBorder) {
        base.setAlpha(static_cast<std::uint8_t>(geometry::AlphaFromOpacity(opacity)));
    } else if (drawParams.UseForMultiply) {
        base = gfx::Paint(gfx::colorARGB(127, material.r, material.g, material.b));
        base.setAntiAlias(drawParams.IsAntialiased);
    }
    return base;
}

} // namespace document
