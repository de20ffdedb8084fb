#include "editor/canvas/CanvasTransformService.h"

#include "document/CraftingExtensions.h"
#include "editor/canvas/selection/SvgSelectionRectangle.h"

namespace editor {

namespace CraftingExtensions = document::CraftingExtensions;

ApplySelectionTransformResult CanvasTransformService::ApplySelectionTransform(ISelectionRectangle* selectionRectangle,
                                                                              Elements selectedElements,
                                                                              CraftingTouchState& state, float dx,
                                                                              float dy, gfx::Point nextPoint,
                                                                              gfx::Point ptDocument) {
    if (!state.TouchType)
        return ApplySelectionTransformResult::acceptedPoint;
    switch (*state.TouchType) {
    case TouchType::rotation:
        OnOneFingerDeltaForRotation(state, dx, dy, selectionRectangle, nextPoint, selectedElements);
        break;
    case TouchType::translate:
        for (document::ICraftingDocumentElement* element : selectedElements)
            CraftingExtensions::TranslateElement(element, dx, dy);
        break;
    case TouchType::rotationAxis:
        if (selectionRectangle)
            selectionRectangle->SetRotationAxisPoint(ptDocument);
        break;
    default:
        break;
    }
    return ApplySelectionTransformResult::acceptedPoint;
}

void CanvasTransformService::OnOneFingerDeltaForRotation(CraftingTouchState& state, float, float,
                                                         ISelectionRectangle* selectionRectangle,
                                                         gfx::Point nextPoint, Elements selectedElements) {
    auto* box = dynamic_cast<SvgSelectionRectangle*>(selectionRectangle);
    if (!box)
        return;
    const SelectionBoxStep step = SelectionBoxTransform::RotateAboutAxis(*box, state.TouchPoint, nextPoint,
                                                                         state.SweptAngle);
    if (!step.ElementTransform)
        return;
    for (document::ICraftingDocumentElement* element : selectedElements)
        CraftingExtensions::TransformElement(element, *step.ElementTransform);
}

} // namespace editor
