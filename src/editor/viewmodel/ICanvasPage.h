#pragma once
// What the editor's view model asks of the canvas page showing it. The page
// links itself to the view model when it binds; without a page these calls
// are skipped.
namespace editor {

class SvgSelectionRectangle;

// Which side of the selection a typed size is for.
enum class WH : int { width = 0, height = 1 };

class ICanvasPage {
public:
    virtual ~ICanvasPage() = default;
    virtual void ZoomToCanvas() = 0;
    virtual void ZoomToSelection() = 0;
    virtual void InvalidateSurface() = 0;
    // One millimetre of the screen in document units at the current zoom.
    virtual float RealWorldMmAsDocumentUnit() const = 0;
    virtual void SetGridElementsOutsideProperties() = 0;
    // The selection box; none while nothing is selected.
    virtual SvgSelectionRectangle* SelectionRectangle() const = 0;
    // Scales the box and the selected elements to a typed width or height
    // about the box centre; the other side stays.
    virtual void OnSetWidthOrHeightFromPanel(SvgSelectionRectangle* box, float newValue, WH wh) = 0;
    // Turns the box and the selected elements to a typed angle about the
    // box's rotation axis.
    virtual void OnSetRotationFromPanel(SvgSelectionRectangle* box, double newAngleInRadians) = 0;
};

} // namespace editor
