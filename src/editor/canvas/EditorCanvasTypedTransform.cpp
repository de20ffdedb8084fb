// The transform panel's typed width, height and rotation applied through the
// selection box, so box and elements change together.
#include "editor/canvas/EditorCanvasController.h"

#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "geometry/canvas/RotationOperation.h"

#include <cmath>

namespace editor {

void EditorCanvasController::OnSetWidthOrHeightFromPanel(SvgSelectionRectangle* box, float newValue, WH wh) {
    if (!box || !m_viewModel || !m_viewModel->CraftingDocument())
        return;
    const gfx::Matrix before = box->Matrix();
    const std::optional<gfx::Matrix> inverse = before.invert();
    if (!inverse)
        return;
    const gfx::Point centre = box->CenterPoint();
    const gfx::Point centreInBox = inverse->mapPoint(centre);
    // Only the named side changes; a side too small to scale is left alone.
    const float side = wh == WH::width ? box->WidthInDmm() : box->HeightInDmm();
    if (!(std::abs(side) >= 1e-6f))
        return;
    const float factor = newValue / side;
    box->SetScale(wh == WH::width ? box->ScaleX() * factor : box->ScaleX(),
                  wh == WH::height ? box->ScaleY() * factor : box->ScaleY());
    const gfx::Point moved = box->Matrix().mapPoint(centreInBox);
    box->AdjustTranslate(centre.x - moved.x, centre.y - moved.y);
    ApplyToSelectedElements(box->Matrix() * *inverse);
}

void EditorCanvasController::OnSetRotationFromPanel(SvgSelectionRectangle* box, double newAngleInRadians) {
    if (!box || !m_viewModel || !m_viewModel->CraftingDocument())
        return;
    const gfx::Matrix before = box->Matrix();
    geometry::Embroidery::RotationOperation operation;
    operation.CalculateMatrix = [box] { return box->Matrix(); };
    operation.Pivot = box->RotationAxisPoint();
    operation.RotationInRadians = box->RotationInRadians();
    operation.ScaleX = box->ScaleX();
    operation.ScaleY = box->ScaleY();
    // The pivot in box coordinates, so the turn keeps it in place.
    operation.SetRotationPoint(operation.Pivot);
    box->AdjustRotation(static_cast<float>(newAngleInRadians - static_cast<double>(box->RotationInRadians())));
    const auto [dx, dy] = operation.CalculateTranslationCorrection();
    box->AdjustTranslate(dx, dy);
    if (const std::optional<gfx::Matrix> inverse = before.invert())
        ApplyToSelectedElements(box->Matrix() * *inverse);
}

} // namespace editor
