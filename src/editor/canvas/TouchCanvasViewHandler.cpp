#include "editor/canvas/TouchCanvasViewHandler.h"

namespace editor {

TouchCanvasViewHandler::TouchCanvasViewHandler()
    : _self(std::make_shared<TouchCanvasViewHandler* const>(this)) {}

TouchCanvasViewHandler::~TouchCanvasViewHandler() {
    if (TouchCanvasView* view = _canvasViewRef.data()) {
        view->PaintSurface.Unsubscribe(_paintSubscription);
        view->Touch.Unsubscribe(_touchSubscription);
    }
}

void TouchCanvasViewHandler::SetCanvasView(TouchCanvasView* view) {
    QPointer<TouchCanvasView> reference(view);
    if (_canvasViewRef || _paintSubscription)
        Unhook();
    _canvasViewRef = reference;
    Hook();
}

void TouchCanvasViewHandler::SetDelegate(ITouchCanvasViewHandlerDelegate* delegate) {
    DelegateRef = delegate ? delegate->WeakReference() : std::weak_ptr<ITouchCanvasViewHandlerDelegate* const>();
    _hasDelegate = delegate != nullptr;
    if (ITouchCanvasViewHandlerDelegate* alive = Delegate())
        alive->InitCanvasViewDrawCoordToDocument(_touchEventsSanitizer);
}

ITouchCanvasViewHandlerDelegate* TouchCanvasViewHandler::Delegate() const {
    if (!_hasDelegate)
        return nullptr;
    const auto locked = DelegateRef.lock();
    return locked ? *locked : nullptr;
}

void TouchCanvasViewHandler::Hook() {
    TouchCanvasView* view = _canvasViewRef.data();
    if (!view)
        return;
    _paintSubscription =
        view->PaintSurface.Subscribe([this](QObject* sender, PaintSurfaceEventArgs& args) { OnPaintSurface(sender, args); });
    _touchSubscription =
        view->Touch.Subscribe([this](QObject* sender, TouchCanvasEventArgs& args) { OnTouch(sender, args); });
    HookForMode();
}

void TouchCanvasViewHandler::HookForMode() {
    SetupTouchEventHandlers(_touchEventsSanitizer, _sharedCraftingTouchState, WeakHandler(_self));
}

void TouchCanvasViewHandler::Unhook() {
    if (TouchCanvasView* view = _canvasViewRef.data()) {
        view->PaintSurface.Unsubscribe(_paintSubscription);
        view->Touch.Unsubscribe(_touchSubscription);
    }
    _paintSubscription = _touchSubscription = 0;
    _touchEventsSanitizer.OnOneFingerTap = nullptr;
    _touchEventsSanitizer.OnOneFingerDelta = nullptr;
    _canvasViewRef.clear();
}

void TouchCanvasViewHandler::ApplyOnDelegate(const WeakHandler& handler,
                                             const std::function<void(ITouchCanvasViewHandlerDelegate&)>& action) {
    const auto locked = handler.lock();
    if (!locked)
        return;
    if (ITouchCanvasViewHandlerDelegate* delegate = (*locked)->Delegate())
        action(*delegate);
}

void TouchCanvasViewHandler::SetupTouchEventHandlers(geometry::TouchEventsSanitizer& sanitizer,
                                                     CraftingTouchState& state, WeakHandler handler) {
    using geometry::TouchEventsSanitizer;
    using geometry::TouchPointsVector;
    using Delegate = ITouchCanvasViewHandlerDelegate;
    // The handler owns sanitizer and state, so the slots never outlive them.
    TouchEventsSanitizer* given = &sanitizer;
    CraftingTouchState* touchState = &state;
    sanitizer.OnReleasedOrCancel = [given, touchState, handler](TouchEventsSanitizer&, int, bool) {
        ApplyOnDelegate(handler, [&](Delegate& d) { d.OnReleasedOrCancel(*given, *touchState); });
    };
    sanitizer.OnFirstTouchMovedEvent = [touchState, handler](TouchEventsSanitizer& s,
                                                             const std::vector<TouchPointsVector>& points) {
        ApplyOnDelegate(handler, [&](Delegate& d) { d.OnFirstTouchMovedEvent(s, *touchState, points); });
    };
    sanitizer.OnTwoFingerPan = [handler](TouchEventsSanitizer& s, geometry::XY step) {
        ApplyOnDelegate(handler, [&](Delegate& d) { d.OnTwoFingerPan(s, step); });
    };
    sanitizer.OnTwoFingerPinch = [handler](TouchEventsSanitizer& s, float scale, gfx::Point pivot) {
        ApplyOnDelegate(handler, [&](Delegate& d) { d.OnTwoFingerPinch(s, scale, pivot); });
    };
    sanitizer.OnOneFingerEnd = [touchState, handler](TouchEventsSanitizer& s) {
        ApplyOnDelegate(handler, [&](Delegate& d) { d.OnOneFingerEnd(s, *touchState); });
    };
    sanitizer.OnOneFingerTap = [touchState, handler](TouchEventsSanitizer& s, const TouchPointsVector& point) {
        ApplyOnDelegate(handler, [&](Delegate& d) { d.OnOneFingerTap(s, *touchState, point); });
    };
    sanitizer.OnOneFingerDelta = [touchState, handler](TouchEventsSanitizer& s, float dx, float dy,
                                                       gfx::Point ptDocument) {
        ApplyOnDelegate(handler, [&](Delegate& d) { d.OnOneFingerDelta(s, *touchState, dx, dy, ptDocument); });
    };
}

void TouchCanvasViewHandler::OnTouch(QObject*, TouchCanvasEventArgs& args) {
    if (Delegate()) {
        try {
            _touchEventsSanitizer.OnTouch(args.Event);
        } catch (...) {
            args.Handled = true;
            throw;
        }
    }
    args.Handled = true;
}

void TouchCanvasViewHandler::OnPaintSurface(QObject*, PaintSurfaceEventArgs& args) {
    if (ITouchCanvasViewHandlerDelegate* delegate = Delegate())
        delegate->OnPaintSurface(args);
}

} // namespace editor
