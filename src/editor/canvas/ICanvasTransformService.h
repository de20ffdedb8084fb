#pragma once
// Selection-box drags for the project preview canvas: the same steps the
// editor canvas applies to its own selection, on the elements the caller
// hands over. Holds no state; the caller keeps the drag's CraftingTouchState.
#include "editor/canvas/TouchType.h"
#include "editor/canvas/selection/SelectionBoxTransform.h"
#include "geometry/canvas/PathHandleType.h"
#include "gfx/Point.h"

#include <optional>
#include <span>

namespace document {
class ICraftingDocumentElement;
}

namespace editor {

class ISelectionRectangle;

// What the current drag on the project preview canvas does and where it stood.
struct CraftingTouchState {
    bool HasCapturedTracker = false;
    std::optional<editor::TouchType> TouchType;
    std::optional<PathHandleType> RectCorner;
    gfx::Point TouchPoint;
    // The drag's exact rotation (start it at the box's rotation), so the
    // box's rounding to 0.1 degree cannot swallow slow turns.
    double SweptAngle = 0;
};

class ICanvasTransformService {
public:
    using Elements = std::span<document::ICraftingDocumentElement* const>;
    virtual ~ICanvasTransformService() = default;
    // One drag step by state.TouchType: rotation turns box and elements,
    // translate moves the elements, rotationAxis moves the axis to
    // ptDocument; anything else changes nothing. Always accepted.
    virtual ApplySelectionTransformResult ApplySelectionTransform(ISelectionRectangle* selectionRectangle,
                                                                  Elements selectedElements,
                                                                  CraftingTouchState& state, float dx, float dy,
                                                                  gfx::Point nextPoint, gfx::Point ptDocument) = 0;
    // Turns the box about its rotation axis by the angle swept from
    // state.TouchPoint to nextPoint, and the elements with it; nothing when
    // the box cannot be adjusted.
    virtual void OnOneFingerDeltaForRotation(CraftingTouchState& state, float dx, float dy,
                                             ISelectionRectangle* selectionRectangle, gfx::Point nextPoint,
                                             Elements selectedElements) = 0;
};

} // namespace editor
