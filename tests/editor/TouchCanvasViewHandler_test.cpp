// The touch canvas view handler between a canvas view and its delegate:
// hooking and unhooking views, the delegate's mapping, touches without a
// delegate, a delegate that is gone, and gestures arriving with the handler's
// own sanitizer and touch state.
#include "editor/canvas/TouchCanvasViewHandler.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using editor::CraftingTouchState;
using editor::PaintSurfaceEventArgs;
using editor::TouchCanvasView;
using editor::TouchCanvasViewHandler;
using geometry::TouchActionType;
using geometry::TouchEventsSanitizer;

// Records every call with the sanitizer and state it came with.
class RecordingDelegate : public editor::ITouchCanvasViewHandlerDelegate {
public:
    std::vector<std::string> calls;
    const TouchEventsSanitizer* lastSanitizer = nullptr;
    const CraftingTouchState* lastState = nullptr;
    gfx::Point lastPoint;
    int mappings = 0;

    void OnPaintSurface(PaintSurfaceEventArgs&) override { calls.push_back("paint"); }
    void OnOneFingerTap(Sanitizer& s, CraftingTouchState& state, const geometry::TouchPointsVector& p) override {
        Record("tap", s, &state);
        lastPoint = p.ptDocument;
    }
    void OnOneFingerDelta(Sanitizer& s, CraftingTouchState& state, float, float, gfx::Point ptDocument) override {
        Record("delta", s, &state);
        lastPoint = ptDocument;
    }
    void InitCanvasViewDrawCoordToDocument(Sanitizer& s) override {
        ++mappings;
        s.CanvasViewDrawCoordToDocument = [](gfx::Point p) { return gfx::Point{p.x / 2, p.y / 2}; };
    }
    void OnTwoFingerPan(Sanitizer& s, geometry::XY) override { Record("pan", s, nullptr); }
    void OnTwoFingerPinch(Sanitizer& s, float, gfx::Point) override { Record("pinch", s, nullptr); }
    void OnOneFingerEnd(Sanitizer& s, CraftingTouchState& state) override { Record("end", s, &state); }
    void OnReleasedOrCancel(Sanitizer& s, CraftingTouchState& state) override { Record("released", s, &state); }
    void OnFirstTouchMovedEvent(Sanitizer& s, CraftingTouchState& state,
                                const std::vector<geometry::TouchPointsVector>&) override {
        Record("first-move", s, &state);
    }

private:
    void Record(const char* name, const Sanitizer& s, const CraftingTouchState* state) {
        if (calls.empty() || calls.back() != name)
            calls.push_back(name); // repeated steps count once
        lastSanitizer = &s;
        lastState = state;
    }
};

geometry::TouchEvent Touch(std::int64_t id, TouchActionType action, float x, float y) {
    return {id, action, {x, y}};
}

// One finger pressed at (x, y) and lifted at once.
void Tap(TouchCanvasView& view, float x, float y) {
    view.RaiseTouch(Touch(1, TouchActionType::Pressed, x, y));
    view.RaiseTouch(Touch(1, TouchActionType::Released, x, y));
}

void Drag(TouchCanvasView& view) {
    view.RaiseTouch(Touch(1, TouchActionType::Pressed, 10, 10));
    for (int i = 1; i <= 4; ++i)
        view.RaiseTouch(Touch(1, TouchActionType::Moved, 10 + 20.0f * i, 10));
    view.RaiseTouch(Touch(1, TouchActionType::Released, 90, 10));
}

TEST(TouchCanvasViewHandler, GesturesReachTheDelegateWithTheHandlersSanitizerAndState) {
    TouchCanvasView view;
    RecordingDelegate delegate;
    TouchCanvasViewHandler handler;
    handler.SetCanvasView(&view);
    handler.SetDelegate(&delegate);

    Tap(view, 40, 60);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"tap", "released"}));
    EXPECT_EQ(delegate.lastSanitizer, &handler.Sanitizer());
    EXPECT_EQ(delegate.lastState, &handler.TouchState());
    EXPECT_EQ(delegate.lastPoint, (gfx::Point{20, 30})) << "the delegate's mapping";
    delegate.lastPoint = {};

    delegate.calls.clear();
    Drag(view);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"first-move", "delta", "end", "released"}));
    EXPECT_EQ(delegate.lastState, &handler.TouchState());

    // A two-finger gesture's release carries the sanitizer and the touch state only.
    delegate.calls.clear();
    view.RaiseTouch(Touch(1, TouchActionType::Pressed, 100, 100));
    view.RaiseTouch(Touch(2, TouchActionType::Pressed, 200, 100));
    view.RaiseTouch(Touch(2, TouchActionType::Moved, 260, 100));
    view.RaiseTouch(Touch(2, TouchActionType::Moved, 320, 100));
    view.RaiseTouch(Touch(2, TouchActionType::Released, 320, 100));
    view.RaiseTouch(Touch(1, TouchActionType::Released, 100, 100));
    ASSERT_FALSE(delegate.calls.empty());
    EXPECT_EQ(delegate.calls.back(), "released");
    EXPECT_EQ(delegate.lastSanitizer, &handler.Sanitizer());
    EXPECT_EQ(delegate.lastState, &handler.TouchState());

    PaintSurfaceEventArgs args;
    view.PaintSurface.Raise(&view, args);
    EXPECT_EQ(delegate.calls.back(), "paint");
}

TEST(TouchCanvasViewHandler, ASecondViewUnhooksTheFirstAndNoneHooksNothing) {
    TouchCanvasView first, second;
    RecordingDelegate delegate;
    TouchCanvasViewHandler handler;
    handler.SetCanvasView(&first);
    handler.SetDelegate(&delegate);
    EXPECT_EQ(first.Touch.Count(), 1);
    EXPECT_EQ(first.PaintSurface.Count(), 1);

    handler.SetCanvasView(&second);
    EXPECT_EQ(first.Touch.Count(), 0);
    EXPECT_EQ(first.PaintSurface.Count(), 0);
    EXPECT_EQ(second.Touch.Count(), 1);
    EXPECT_EQ(handler.CanvasViewRef(), &second);
    EXPECT_FALSE(first.RaiseTouch(Touch(1, TouchActionType::Pressed, 5, 5)));
    first.RaiseTouch(Touch(1, TouchActionType::Released, 5, 5));
    EXPECT_TRUE(delegate.calls.empty());
    Tap(second, 5, 5);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"tap", "released"}));

    handler.SetCanvasView(nullptr);
    EXPECT_EQ(second.Touch.Count(), 0);
    EXPECT_EQ(second.PaintSurface.Count(), 0);
    EXPECT_EQ(handler.CanvasViewRef(), nullptr);
    EXPECT_FALSE(handler.Sanitizer().OnOneFingerTap);
    EXPECT_FALSE(handler.Sanitizer().OnOneFingerDelta);
    EXPECT_TRUE(handler.Sanitizer().OnTwoFingerPinch) << "only tap and drag are emptied";

    // A view that is gone hooks nothing either.
    auto gone = std::make_unique<TouchCanvasView>();
    handler.SetCanvasView(gone.get());
    gone.reset();
    handler.SetCanvasView(nullptr);
    EXPECT_FALSE(handler.Sanitizer().OnOneFingerTap);
    handler.SetCanvasView(&first);
    EXPECT_TRUE(handler.Sanitizer().OnOneFingerTap);
}

TEST(TouchCanvasViewHandler, TheDelegateInstallsItsMappingOnceWhenSet) {
    TouchCanvasView view;
    RecordingDelegate delegate;
    TouchCanvasViewHandler handler;
    handler.SetCanvasView(&view);
    handler.SetDelegate(&delegate);
    EXPECT_EQ(delegate.mappings, 1);
    Tap(view, 10, 10);
    Drag(view);
    handler.SetCanvasView(&view);
    EXPECT_EQ(delegate.mappings, 1);

    handler.SetDelegate(nullptr);
    EXPECT_EQ(handler.Delegate(), nullptr);
    EXPECT_EQ(delegate.mappings, 1);
    EXPECT_TRUE(handler.Sanitizer().OnOneFingerTap) << "the slots stay as they were";
}

TEST(TouchCanvasViewHandler, TouchesWithoutALiveDelegateAreHandledAndDropped) {
    TouchCanvasView view;
    TouchCanvasViewHandler handler;
    handler.SetCanvasView(&view);

    // Before any delegate: marked handled, the sanitizer never sees it.
    EXPECT_TRUE(view.RaiseTouch(Touch(1, TouchActionType::Pressed, 10, 10)));
    EXPECT_EQ(handler.Sanitizer().LastTouchEvents(5), "");

    // After the delegate is gone: gestures and paints call nothing.
    auto delegate = std::make_unique<RecordingDelegate>();
    handler.SetDelegate(delegate.get());
    Tap(view, 10, 10);
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"tap", "released"}));
    delegate.reset();
    EXPECT_EQ(handler.Delegate(), nullptr);
    EXPECT_TRUE(view.RaiseTouch(Touch(1, TouchActionType::Pressed, 10, 10)));
    view.RaiseTouch(Touch(1, TouchActionType::Released, 10, 10));
    Drag(view);
    PaintSurfaceEventArgs args;
    view.PaintSurface.Raise(&view, args);
    EXPECT_FALSE(args.Painter);

    // Slots fired directly after the delegate is gone do nothing either.
    geometry::TouchPointsVector point;
    handler.Sanitizer().OnOneFingerTap(handler.Sanitizer(), point);
}

TEST(TouchCanvasViewHandler, SlotsOutlivingTheHandlerCallNothing) {
    TouchEventsSanitizer sanitizer;
    CraftingTouchState state;
    RecordingDelegate delegate;
    {
        TouchCanvasViewHandler handler;
        handler.SetDelegate(&delegate);
        TouchCanvasViewHandler::SetupTouchEventHandlers(sanitizer, state, handler.WeakReference());
        geometry::TouchPointsVector point;
        sanitizer.OnOneFingerTap(sanitizer, point);
        EXPECT_EQ(delegate.calls, std::vector<std::string>{"tap"});
        delegate.calls.clear();
    }
    geometry::TouchPointsVector point;
    sanitizer.OnOneFingerTap(sanitizer, point);
    sanitizer.OnReleasedOrCancel(sanitizer, 2, true);
    EXPECT_TRUE(delegate.calls.empty());
}

} // namespace
