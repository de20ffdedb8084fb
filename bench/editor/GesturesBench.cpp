// Gesture costs on the GUI thread with 5,000 elements: a rubber-band
// selection, one two-finger pinch step with its scroll bars and their
// drawing (the frame's share beyond the tiles, which only move), the scroll
// bars' geometry per view change, and raw events through the sanitizer.
#include "EditorBenchSupport.h"
#include "geometry/canvas/TouchEventsSanitizer.h"
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using editor_bench::Editor;

// Half the sheet by a band, then nothing again: both change the selection.
void BM_RubberBandSelect(benchmark::State& state) {
    Editor editor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(editor.vm.SelectByRectangle(0, 0, 300, 150));
        state.PauseTiming();
        editor.vm.OnSelectNone();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RubberBandSelect)->Arg(5000)->Unit(benchmark::kMillisecond);

// In and out by 2 % about a finger: the matrix, the thumbs' positions, the
// coming pass's scroll-bar geometry and the bars drawn.
void BM_PinchStep(benchmark::State& state) {
    Editor editor(static_cast<int>(state.range(0)));
    editor.vm.OnSelectAll();
    editor.controller.OnZoom(400); // both bars show
    gfx::Bitmap surface;
    surface.allocate(editor.controller.SurfaceWidth(), editor.controller.SurfaceHeight(),
                     gfx::ColorType::ARGB32Premul);
    const gfx::Point pivot{500, 400};
    bool in = true;
    for (auto _ : state) {
        editor.controller.PinchStep(in ? 1.02f : 1 / 1.02f, pivot);
        in = !in;
        editor.controller.BeginPaintPass();
        gfx::Canvas canvas(surface);
        editor.controller.DrawScrollbars(canvas);
        benchmark::DoNotOptimize(editor.controller.OverlayShapes().data());
    }
}
BENCHMARK(BM_PinchStep)->Arg(5000)->Unit(benchmark::kMillisecond);

// A pan step's scroll-bar work: geometry from the paint matrix and the thumb positions.
void BM_ScrollbarGeometry(benchmark::State& state) {
    Editor editor(5000);
    editor.controller.OnZoom(400);
    float dx = 3;
    for (auto _ : state) {
        editor.vm.SetDrawMatrix(gfx::Matrix::then(editor.vm.DrawMatrix(), gfx::Matrix::translate(dx, 0)));
        dx = -dx;
        const editor::CraftingScrollbar bar = editor.controller.MakeScrollbar(editor.controller.PaintMatrix());
        benchmark::DoNotOptimize(editor.controller.MakeScrollbarMapper(editor.controller.PaintMatrix(), bar));
        benchmark::DoNotOptimize(editor.controller.UpdateScrollbarPosition());
    }
}
BENCHMARK(BM_ScrollbarGeometry)->Unit(benchmark::kMicrosecond);

// Presses, moves and releases of one and two fingers with every slot filled
// by an empty handler: the sanitizer's own cost per event.
void BM_SanitizerEvents(benchmark::State& state) {
    long long now = 0;
    geometry::TouchEventsSanitizer sanitizer(1, [&now] { return std::chrono::milliseconds(now); });
    sanitizer.CanvasViewDrawCoordToDocument = [](gfx::Point p) { return gfx::Point{p.x * 0.5f, p.y * 0.5f}; };
    sanitizer.OnOneFingerTap = [](auto&, const auto&) {};
    sanitizer.OnFirstTouchMovedEvent = [](auto&, const auto&) {};
    sanitizer.OnOneFingerDelta = [](auto&, float, float, gfx::Point) {};
    sanitizer.OnOneFingerEnd = [](auto&) {};
    sanitizer.OnTwoFingerPan = [](auto&, geometry::XY) {};
    sanitizer.OnTwoFingerPinch = [](auto&, float, gfx::Point) {};
    sanitizer.OnReleasedOrCancel = [](auto&, int, bool) {};
    using A = geometry::TouchActionType;
    long long events = 0;
    for (auto _ : state) {
        now += 16;
        sanitizer.OnTouch({0, A::Pressed, {100, 100}});
        for (int i = 1; i <= 20; ++i)
            sanitizer.OnTouch({0, A::Moved, {100.0f + 3 * i, 100}});
        sanitizer.OnTouch({0, A::Released, {160, 100}});
        sanitizer.OnTouch({1, A::Pressed, {100, 100}});
        sanitizer.OnTouch({2, A::Pressed, {200, 100}});
        for (int i = 1; i <= 20; ++i)
            sanitizer.OnTouch({2, A::Moved, {200.0f + 3 * i, 100}});
        sanitizer.OnTouch({1, A::Released, {100, 100}});
        sanitizer.OnTouch({2, A::Released, {260, 100}});
        events += 46;
    }
    state.SetItemsProcessed(events);
}
BENCHMARK(BM_SanitizerEvents)->Unit(benchmark::kMicrosecond);

} // namespace
