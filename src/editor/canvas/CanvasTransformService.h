#pragma once
#include "editor/canvas/ICanvasTransformService.h"

namespace editor {

class CanvasTransformService final : public ICanvasTransformService {
public:
    ApplySelectionTransformResult ApplySelectionTransform(ISelectionRectangle* selectionRectangle,
                                                          Elements selectedElements, CraftingTouchState& state,
                                                          float dx, float dy, gfx::Point nextPoint,
                                                          gfx::Point ptDocument) override;
    void OnOneFingerDeltaForRotation(CraftingTouchState& state, float dx, float dy,
                                     ISelectionRectangle* selectionRectangle, gfx::Point nextPoint,
                                     Elements selectedElements) override;
};

} // namespace editor
