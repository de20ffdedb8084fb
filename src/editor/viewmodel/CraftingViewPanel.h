#pragma once
// The editor's canvas view settings: the preset sheet sizes, grid, ruler and
// background (kept in the preferences, so every read returns the stored
// value), zoom requests, the mouse wheel, the zoom rubber band and the
// swap of the canvas's sides.
#include "editor/catalogue/MaterialSizeItem.h"
#include "gfx/Point.h"
#include "gfx/Rect.h"
#include "shell/viewmodels/BindableBase.h"
#include "shell/viewmodels/Command.h"

#include <QColor>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <utility>
#include <vector>

namespace document {
class ICraftingDocumentElement;
}

namespace editor {

class CraftingMachineCanvasPageViewModel;

class CraftingViewPanel : public shell::BindableBase {
    Q_OBJECT
    // Anonymous: the page's panel of the same name is a QML component.
    QML_ANONYMOUS
    Q_PROPERTY(QList<editor::MaterialSizeItem*> PresetCanvasSizes READ PresetCanvasSizes CONSTANT)
    Q_PROPERTY(editor::MaterialSizeItem* CustomPresetCanvasSize READ CustomPresetCanvasSize CONSTANT)
    Q_PROPERTY(editor::MaterialSizeItem* SelectedPresetCanvasSize READ SelectedPresetCanvasSize WRITE
                   SetSelectedPresetCanvasSize NOTIFY SelectedPresetCanvasSizeChanged)
    Q_PROPERTY(bool IsGridVisible READ IsGridVisible WRITE SetIsGridVisible NOTIFY IsGridVisibleChanged)
    Q_PROPERTY(bool IsRulerVisible READ IsRulerVisible WRITE SetIsRulerVisible NOTIFY IsRulerVisibleChanged)
    Q_PROPERTY(float GridSizeInMm READ GridSizeInMm WRITE SetGridSizeInMm NOTIFY GridSizeInMmChanged)
    Q_PROPERTY(QColor GridColor READ GridColor WRITE SetGridColor NOTIFY GridColorChanged)
    Q_PROPERTY(QColor BackgroundColor READ BackgroundColor WRITE SetBackgroundColor NOTIFY BackgroundColorChanged)
    Q_PROPERTY(QColor InvalidGridColor READ InvalidGridColor CONSTANT)
    Q_PROPERTY(float ZoomByPercentage READ ZoomByPercentage WRITE SetZoomByPercentage NOTIFY ZoomByPercentageChanged)
    Q_PROPERTY(bool ZoomToolBarIsVisible READ ZoomToolBarIsVisible CONSTANT)
    Q_PROPERTY(shell::Command* SwapHeightAndWidth READ SwapHeightAndWidthCommand CONSTANT)

public:
    explicit CraftingViewPanel(CraftingMachineCanvasPageViewModel& page);

    const QList<MaterialSizeItem*>& PresetCanvasSizes() const { return m_presetCanvasSizes; }
    MaterialSizeItem* CustomPresetCanvasSize() const { return m_presetCanvasSizes.value(0); }
    MaterialSizeItem* SelectedPresetCanvasSize() const { return m_selectedPresetCanvasSize; }
    // A new choice gives the canvas the preset's size.
    void SetSelectedPresetCanvasSize(MaterialSizeItem* item);
    bool IsGridVisible() const;
    void SetIsGridVisible(bool value);
    bool IsRulerVisible() const;
    void SetIsRulerVisible(bool value);
    float GridSizeInMm() const;
    void SetGridSizeInMm(float value);
    QColor GridColor() const;
    void SetGridColor(const QColor& value);
    QColor BackgroundColor() const;
    void SetBackgroundColor(const QColor& value);
    static QColor InvalidGridColor() { return QColor(0xFF, 0, 0); }
    float ZoomByPercentage() const { return m_zoomByPercentage; }
    void SetZoomByPercentage(float value);
    bool ZoomToolBarIsVisible() const { return true; }
    Q_INVOKABLE void PointerWheelZoomIn();
    Q_INVOKABLE void PointerWheelZoomOut();
    Q_INVOKABLE void OnZoomIn() { PointerWheelZoomIn(); }
    Q_INVOKABLE void OnZoomOut() { PointerWheelZoomOut(); }
    Q_INVOKABLE void ZoomToCanvas();
    Q_INVOKABLE void ZoomToSelection();
    Q_INVOKABLE void OnZoomToCanvas() { ZoomToCanvas(); }
    Q_INVOKABLE void OnZoomToSelection() { ZoomToSelection(); }
    void BindPointerWheelGestures();
    void UnbindPointerWheelGestures();
    // The rubber band's corners in document units while a band is dragged.
    std::optional<std::pair<gfx::Point, gfx::Point>> zoomToRectanglePoints;
    std::optional<gfx::Rect> RectForZoomToRect() const;
    static std::optional<gfx::Rect> GetTotalBoundsF(const std::vector<document::ICraftingDocumentElement*>& elements);
    // The canvas's width and height trade places.
    Q_INVOKABLE void OnSwapHeightAndWidth();
    shell::Command* SwapHeightAndWidthCommand();

signals:
    void SelectedPresetCanvasSizeChanged();
    void IsGridVisibleChanged();
    void IsRulerVisibleChanged();
    void GridSizeInMmChanged();
    void GridColorChanged();
    void BackgroundColorChanged();
    void ZoomByPercentageChanged();

private:
    void SetPresetCanvasSizes();
    void SetDefaultGridSize();
    CraftingMachineCanvasPageViewModel& m_page;
    QList<MaterialSizeItem*> m_presetCanvasSizes;
    MaterialSizeItem* m_selectedPresetCanvasSize = nullptr;
    float m_zoomByPercentage = 100;
    bool m_wheelBound = false;
};

} // namespace editor
