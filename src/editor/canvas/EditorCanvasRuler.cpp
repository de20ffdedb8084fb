// The page's side of the rulers: the ruler for a drawing and when to draw it.
#include "core/IPreferences.h"
#include "editor/canvas/EditorCanvasController.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "gfx/Canvas.h"
#include "shell/text/StringHelpers.h"

namespace editor {

CraftingCanvasRuler EditorCanvasController::MakeRuler(gfx::Canvas* canvas, const gfx::Matrix& paintMatrix) const {
    CraftingCanvasRuler ruler;
    ruler.Canvas = canvas;
    ruler.MainDisplayDensity = m_displayDensity;
    ruler.DocumentTransform = paintMatrix;
    ruler.SurfaceWidth = static_cast<float>(SurfaceWidth());
    ruler.SurfaceHeight = static_cast<float>(SurfaceHeight());
    const core::IPreferences* preferences = m_viewModel ? m_viewModel->Preferences() : nullptr;
    const QString units = preferences ? preferences->Get(QStringLiteral("Units"),
                                                         QString::fromLatin1(shell::Units::Millimeters))
                                      : QString::fromLatin1(shell::Units::Millimeters);
    ruler.Units = units == QLatin1String(shell::Units::Millimeters) ? shell::MeasurementUnitsEnum::Metric
                                                                   : shell::MeasurementUnitsEnum::Imperial;
    return ruler;
}

bool EditorCanvasController::RulersShown() const { return m_viewModel && m_viewModel->ViewPanel()->IsRulerVisible(); }

void EditorCanvasController::DrawRuler(gfx::Canvas& canvas, const gfx::Matrix& paintMatrix,
                                       std::optional<gfx::Rect> visibleArea, RulerLayers layers) const {
    if (!RulersShown())
        return;
    CraftingCanvasRuler ruler = MakeRuler(&canvas, paintMatrix);
    ruler.VisibleArea = visibleArea;
    ruler.Layers = layers;
    const int saved = canvas.save();
    canvas.resetMatrix();
    if (visibleArea)
        canvas.translate(-visibleArea->left, -visibleArea->top);
    ruler.Draw(m_viewModel->SvgCanvasWidth(), m_viewModel->SvgCanvasHeight(),
               m_selectionRectangle ? m_selectionRectangle->Bounds() : gfx::Rect());
    canvas.restoreToCount(saved);
}

} // namespace editor
