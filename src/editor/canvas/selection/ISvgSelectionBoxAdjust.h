#pragma once
// How gestures and the transform panel turn, scale and move a selection box.
namespace editor {

class ISvgSelectionBoxAdjust {
public:
    virtual ~ISvgSelectionBoxAdjust() = default;
    // Adds to the rotation, then rounds it to 0.1 degree within -180..180.
    virtual void AdjustRotation(float rotationDeltaInRadians) = 0;
    // Absolute scales, not factors.
    virtual void SetScale(float scaleX, float scaleY) = 0;
    virtual void AdjustTranslate(float translateDeltaX, float translateDeltaY) = 0;
};

} // namespace editor
