// The tiled editor canvas in a real offscreen window (software scene graph)
// on the 4,950-path design at 1920 x 1080: pan and zoom-step frames with
// cached tiles (polish and sync apart), a drag step with ~500 paths selected,
// the re-render of the view after one edit against one thread drawing the
// whole view, with the longest GUI-thread stall meanwhile, and the GUI-thread
// cost of a generation with the cache's size.
#include "document/CraftingExtensions.h"
#include "editor/canvas/EditorCanvasContent.h"
#include "editor/canvas/EditorCanvasItem.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"

#include "../document/BenchDocuments.h"
#include "Waits.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace {

constexpr int Width = 1920, Height = 1080;

struct Window {
    Window() {
        static const bool software = [] {
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
            return true;
        }();
        Q_UNUSED(software);
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("CraftingDocument"),
                       QVariant::fromValue(std::shared_ptr<document::ICraftingDocument>(bench::wideDocument())));
        vm.Initialize(parameters);
        window.resize(Width, Height);
        canvas = new editor::EditorCanvasItem(window.contentItem());
        canvas->setSize(QSizeF(Width, Height));
        canvas->SetViewModel(&vm);
        window.show();
        Settle();
    }
    ~Window() { delete canvas; }
    // Until the view and its ring are drawn and shown.
    bool Settle(int timeoutMs = 60000) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            window.grabWindow();
            if (canvas->LandedRenders() > 0 && !canvas->IsRendering() && canvas->Renderer().Idle())
                return true;
        }
        return false;
    }
    editor::CraftingMachineCanvasPageViewModel vm{editor::EditorServices{}};
    QQuickWindow window;
    editor::EditorCanvasItem* canvas = nullptr;
};

double Median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Each frame: one step of the view, then grabWindow (polish, sync, render).
template <class Step>
void Frames(benchmark::State& state, Window& w, Step step) {
    std::vector<double> frames, polish, sync;
    int i = 0;
    for (auto _ : state) {
        step(i++);
        const auto start = std::chrono::steady_clock::now();
        w.window.grabWindow();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(ms / 1000);
        frames.push_back(ms);
        polish.push_back(static_cast<double>(w.canvas->LastPolishNanoseconds()) / 1e6);
        sync.push_back(static_cast<double>(w.canvas->LastSyncNanoseconds()) / 1e6);
    }
    state.counters["frame_median_ms"] = Median(frames);
    state.counters["polish_median_ms"] = Median(polish);
    state.counters["sync_median_ms"] = Median(sync);
}

void BM_PanFrame(benchmark::State& state) {
    Window w;
    if (!w.canvas->LandedRenders())
        state.SkipWithError("the view never settled");
    // Back and forth by fractional pixels: the tiles stay cached.
    Frames(state, w, [&w](int i) {
        const float dx = i % 2 ? -3.25f : 3.25f;
        w.vm.SetDrawMatrix(gfx::Matrix::then(w.vm.DrawMatrix(), gfx::Matrix::translate(dx, 1.5f * (i % 2 ? -1 : 1))));
    });
}
BENCHMARK(BM_PanFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_ZoomStepFrame(benchmark::State& state) {
    Window w;
    // In and out: the rendered level shows scaled; no step waits the 80 ms rest.
    Frames(state, w, [&w](int i) {
        if (i % 2)
            w.vm.ViewPanel()->OnZoomOut();
        else
            w.vm.ViewPanel()->OnZoomIn();
    });
}
BENCHMARK(BM_ZoomStepFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_DragStepWith500Selected(benchmark::State& state) {
    Window w;
    document::ICraftingDocument& doc = *w.vm.CraftingDocument();
    for (int g = 0; g < 5; ++g) // 5 groups of 99 paths
        doc.SetSelectedElement(doc.RootElement()->Children()[static_cast<std::size_t>(g)].get(), true);
    w.vm.BumpSelectedSvgElementCounter();
    w.Settle();
    editor::EditorCanvasController& controller = w.canvas->Controller();
    const gfx::Rect box = controller.SelectionRectangle()->Bounds();
    const gfx::Point start = controller.PaintMatrix().mapPoint(box.center());
    controller.OnTouch({0, geometry::TouchActionType::Pressed, start});
    controller.OnTouch({0, geometry::TouchActionType::Moved, {start.x + 8, start.y}});
    controller.OnTouch({0, geometry::TouchActionType::Moved, {start.x + 16, start.y}});
    if (!controller.IsDraggingSelection())
        state.SkipWithError("the drag did not take the selection");
    w.canvas->Renderer().TakeLog();
    float x = start.x + 16;
    Frames(state, w, [&](int i) {
        x += i % 2 ? -1.5f : 2.0f;
        controller.OnTouch({0, geometry::TouchActionType::Moved, {x, start.y + 0.5f * static_cast<float>(i % 3)}});
    });
    state.counters["tiles_drawn_in_steps"] = static_cast<double>(w.canvas->Renderer().TakeLog().size());
    state.counters["split_shown"] = w.canvas->ShowsSplitTiles() ? 1 : 0;
    controller.OnTouch({0, geometry::TouchActionType::Released, {x, start.y}});
}
BENCHMARK(BM_DragStepWith500Selected)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// One edit (every path of the first group moved) until the last tile of the
// view is shown, against one thread drawing the whole view into one bitmap.
void BM_ReRenderAfterEdit(benchmark::State& state) {
    Window w;
    document::ICraftingDocument& doc = *w.vm.CraftingDocument();
    // The longest time between two turns of the GUI thread's event loop, on
    // the clock and in the thread's own processor time (a loaded machine
    // stretches the first while the thread waits for a core).
    double longestStall = 0;
    double longestStallCpu = 0;
    QElapsedTimer beat;
    double beatCpu = 0;
    const auto threadCpuMs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    QTimer heartbeat;
    heartbeat.setInterval(0);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        longestStall = std::max(longestStall, static_cast<double>(beat.nsecsElapsed()) / 1e6);
        const double cpu = threadCpuMs();
        longestStallCpu = std::max(longestStallCpu, cpu - beatCpu);
        beatCpu = cpu;
        beat.restart();
    });
    std::vector<double> editCalls;
    std::vector<double> tiled;
    int step = 0;
    for (auto _ : state) {
        doc.SetSelectedElement(doc.RootElement()->Children()[0].get(), false);
        const float dx = step++ % 2 ? -20.0f : 20.0f;
        const int landed = w.canvas->LandedRenders();
        const auto start = std::chrono::steady_clock::now();
        w.vm.EditDocument([dx](document::ICraftingDocument& d) {
            bool moved = false;
            for (document::ICraftingDocumentElement* element : d.SelectedObjects())
                moved = document::CraftingExtensions::TranslateElement(element, dx, 0) || moved;
            return moved;
        });
        // The edit itself (copy before the change, the move, the outside check) is the user's step.
        editCalls.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        beat.start();
        beatCpu = threadCpuMs();
        heartbeat.start();
        // Until the view shows the edit: its visible tiles current and on screen
        // (the ring and the drag's layers may still be drawing).
        const bool shown = benchsupport::WaitUntil([&] { return w.canvas->LandedRenders() != landed; }, 10000, 2);
        heartbeat.stop();
        if (!shown) {
            state.SkipWithError("the edit did not reach the screen within 10 s");
            break;
        }
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(ms / 1000);
        tiled.push_back(ms);
        w.Settle();
    }
    // Today's road: one thread drawing a fresh copy (its elements prepare
    // every path anew) of the whole view into one bitmap.
    gfx::Bitmap bitmap;
    bitmap.allocate(w.canvas->Controller().SurfaceWidth(), w.canvas->Controller().SurfaceHeight(),
                    gfx::ColorType::ARGB32Premul);
    std::vector<double> whole;
    for (int i = 0; i < 3; ++i) {
        const editor::EditorCanvasContent content = w.canvas->Controller().Content(true);
        const auto start = std::chrono::steady_clock::now();
        gfx::Canvas canvas(bitmap);
        editor::EditorCanvasLayers::Draw(canvas, content);
        whole.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["tiled_median_ms"] = Median(tiled);
    state.counters["one_thread_whole_view_ms"] = Median(whole);
    state.counters["speedup"] = Median(whole) / std::max(Median(tiled), 1e-6);
    state.counters["longest_gui_stall_ms"] = longestStall;
    state.counters["longest_gui_stall_cpu_ms"] = longestStallCpu;
    state.counters["edit_call_median_ms"] = Median(editCalls);
    state.counters["threads"] = w.canvas->Renderer().ThreadCount();
}
BENCHMARK(BM_ReRenderAfterEdit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

// The outside-the-sheet check every edit runs on the GUI thread: the stroked
// bounds of every element.
void BM_OutsideCheckOnEdit(benchmark::State& state) {
    Window w;
    for (auto _ : state)
        w.canvas->Controller().SetGridElementsOutsideProperties();
}
BENCHMARK(BM_OutsideCheckOnEdit)->Unit(benchmark::kMillisecond)->Iterations(20);

// What the GUI thread pays for a generation: the copy of the document and
// the request with its tile signatures.
void BM_GenerationOnGuiThread(benchmark::State& state) {
    Window w;
    for (auto _ : state) {
        w.vm.BumpSvgElementCounter();
        const auto start = std::chrono::steady_clock::now();
        w.window.grabWindow(); // the polish takes the snapshot
        state.SetIterationTime(static_cast<double>(w.canvas->LastPolishNanoseconds()) / 1e9);
        benchmark::DoNotOptimize(start);
        w.Settle();
    }
    state.counters["cache_MiB"] = static_cast<double>(w.canvas->Renderer().CacheBytes()) / (1 << 20);
    state.counters["cache_limit_MiB"] = static_cast<double>(w.canvas->Renderer().CacheLimit()) / (1 << 20);
}
BENCHMARK(BM_GenerationOnGuiThread)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
