#pragma once
// Connects one TouchCanvasView to a page that draws on it and takes its
// gestures: the handler owns the sanitizer and one touch state, feeds the
// view's touches to the sanitizer and hands painting and every gesture to its
// delegate. View and delegate are held weakly, and the sanitizer's call-backs
// hold the handler weakly, so none of them keeps the page alive.
#include "editor/canvas/ICanvasTransformService.h"
#include "editor/canvas/TouchCanvasView.h"
#include "geometry/canvas/TouchEventsSanitizer.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace editor {

class ITouchCanvasViewHandlerDelegate {
public:
    ITouchCanvasViewHandlerDelegate() = default;
    ITouchCanvasViewHandlerDelegate(const ITouchCanvasViewHandlerDelegate&) = delete;
    ITouchCanvasViewHandlerDelegate& operator=(const ITouchCanvasViewHandlerDelegate&) = delete;
    virtual ~ITouchCanvasViewHandlerDelegate() = default;

    using Sanitizer = geometry::TouchEventsSanitizer;
    virtual void OnPaintSurface(PaintSurfaceEventArgs& args) = 0;
    virtual void OnOneFingerTap(Sanitizer& sanitizer, CraftingTouchState& state,
                                const geometry::TouchPointsVector& point) = 0;
    virtual void OnOneFingerDelta(Sanitizer& sanitizer, CraftingTouchState& state, float dx, float dy,
                                  gfx::Point ptDocument) = 0;
    virtual void InitCanvasViewDrawCoordToDocument(Sanitizer& sanitizer) = 0;
    virtual void OnTwoFingerPan(Sanitizer& sanitizer, geometry::XY step) = 0;
    virtual void OnTwoFingerPinch(Sanitizer& sanitizer, float scale, gfx::Point pivotView) = 0;
    virtual void OnOneFingerEnd(Sanitizer& sanitizer, CraftingTouchState& state) = 0;
    virtual void OnReleasedOrCancel(Sanitizer& sanitizer, CraftingTouchState& state) = 0;
    virtual void OnFirstTouchMovedEvent(Sanitizer& sanitizer, CraftingTouchState& state,
                                        const std::vector<geometry::TouchPointsVector>& points) = 0;

    // Expires with the delegate: what the handler holds.
    std::weak_ptr<ITouchCanvasViewHandlerDelegate* const> WeakReference() const { return m_anchor; }

private:
    std::shared_ptr<ITouchCanvasViewHandlerDelegate* const> m_anchor =
        std::make_shared<ITouchCanvasViewHandlerDelegate* const>(this);
};

class TouchCanvasViewHandler {
public:
    using WeakHandler = std::weak_ptr<TouchCanvasViewHandler* const>;

    TouchCanvasViewHandler();
    ~TouchCanvasViewHandler();
    TouchCanvasViewHandler(const TouchCanvasViewHandler&) = delete;
    TouchCanvasViewHandler& operator=(const TouchCanvasViewHandler&) = delete;

    // Attaches a view (none detaches): the previous view is unhooked first.
    void SetCanvasView(TouchCanvasView* view);
    TouchCanvasView* CanvasViewRef() const { return _canvasViewRef.data(); }
    // Holds the delegate weakly and lets it install its coordinate mapping.
    void SetDelegate(ITouchCanvasViewHandlerDelegate* delegate);
    ITouchCanvasViewHandlerDelegate* Delegate() const;

    geometry::TouchEventsSanitizer& Sanitizer() { return _touchEventsSanitizer; }
    CraftingTouchState& TouchState() { return _sharedCraftingTouchState; }

    // Expires with the handler: what its sanitizer call-backs hold.
    WeakHandler WeakReference() const { return _self; }
    // Assigns the sanitizer's seven gesture slots to calls on the handler's delegate.
    static void SetupTouchEventHandlers(geometry::TouchEventsSanitizer& sanitizer, CraftingTouchState& state,
                                        WeakHandler handler);
    // Runs the action on the handler's delegate when both are still alive.
    static void ApplyOnDelegate(const WeakHandler& handler,
                                const std::function<void(ITouchCanvasViewHandlerDelegate&)>& action);

private:
    void Hook();
    void HookForMode();
    void Unhook();
    void OnTouch(QObject* sender, TouchCanvasEventArgs& args);
    void OnPaintSurface(QObject* sender, PaintSurfaceEventArgs& args);

    geometry::TouchEventsSanitizer _touchEventsSanitizer;
    CraftingTouchState _sharedCraftingTouchState;
    std::weak_ptr<ITouchCanvasViewHandlerDelegate* const> DelegateRef;
    bool _hasDelegate = false;
    QPointer<TouchCanvasView> _canvasViewRef;
    int _paintSubscription = 0;
    int _touchSubscription = 0;
    std::shared_ptr<TouchCanvasViewHandler* const> _self;
};

} // namespace editor
