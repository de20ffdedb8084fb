#pragma once
// What the editor's view model asks of the canvas page showing it. The page
// links itself to the view model when it binds; without a page these calls
// are skipped.
namespace editor {

class ICanvasPage {
public:
    virtual ~ICanvasPage() = default;
    virtual void ZoomToCanvas() = 0;
    virtual void ZoomToSelection() = 0;
    virtual void InvalidateSurface() = 0;
    // One millimetre of the screen in document units at the current zoom.
    virtual float RealWorldMmAsDocumentUnit() const = 0;
    virtual void SetGridElementsOutsideProperties() = 0;
};

} // namespace editor
