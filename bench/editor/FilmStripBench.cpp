// The film strip: how long a design takes to fill the shown strip (one entry
// per 50 ms tick by design), the work of one population (building the
// entries on every edit, appending one entry per tick), and thumbnails for
// 200 visible cells (the worker's drawing, the GUI thread's share per cell).
#include "EditorBenchSupport.h"

#include "editor/filmstrip/CraftingFilmstrip.h"
#include "editor/filmstrip/CraftingFilmstripElementTemplateBase.h"
#include "editor/filmstrip/FilmStripCollection.h"
#include "editor/filmstrip/FilmstripThumbnail.h"
#include "Waits.h"
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"

#include <QElapsedTimer>
#include <QQuickWindow>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <time.h>

namespace {

using editor_bench::Editor;

double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// From the edit to the last entry in the strip, in real time.
void BM_FillTheStrip(benchmark::State& state) {
    const int leaves = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Editor editor(leaves);
        editor.vm.Filmstrip()->SetShowFilmStrip(true);
        QElapsedTimer clock;
        clock.start();
        editor.vm.Update_PopulateFilmstrip_SaveKYX();
        const int rows = leaves + 2;
        if (!benchsupport::WaitUntil([&] { return editor.vm.Filmstrip()->FilmStrip()->count() == rows; }, 120000, 10))
            state.SkipWithError("the strip did not fill");
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_FillTheStrip)->Arg(100)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// What every edit costs at once: the entries for the whole design.
void BM_BuildEntries(benchmark::State& state) {
    Editor editor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        editor::CraftingFilmstripRegion::FilmStripItems list;
        std::shared_ptr<editor::FilmStripCraftingStartItem> start;
        editor.vm.Filmstrip()->CalculateFilmstripItemsForPopulate(list, start, *editor.vm.CraftingDocument());
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_BuildEntries)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// One tick of a population: one entry appended (with its template chosen).
void BM_PopulationStep(benchmark::State& state) {
    Editor editor(1000);
    editor::CraftingFilmstripRegion::FilmStripItems list;
    std::shared_ptr<editor::FilmStripCraftingStartItem> start;
    editor.vm.Filmstrip()->CalculateFilmstripItemsForPopulate(list, start, *editor.vm.CraftingDocument());
    editor::FilmStripCollection strip;
    std::size_t next = 0;
    for (auto _ : state) {
        strip.append(list[next]);
        if (++next == list.size()) {
            state.PauseTiming();
            strip.clear();
            next = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PopulationStep)->Unit(benchmark::kMicrosecond);

// The worker's drawing of 200 thumbnails of 76 x 68 pixels from a clone.
void BM_ThumbnailsWorker(benchmark::State& state) {
    auto doc = editor_bench::Design(5000);
    const std::unique_ptr<document::ICraftingDocument> clone = doc->Clone();
    const std::vector<document::ICraftingDocumentElement*> elements = clone->Elements().toVector();
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i) {
            gfx::Bitmap bitmap = gfx::Bitmap::make(76, 68, gfx::ColorType::ARGB32Premul);
            gfx::Canvas canvas(bitmap);
            editor::CraftingFilmstripElementTemplateBase::SKCanvasViewPaintSurfaceForFilmstripItem(
                canvas, *elements[static_cast<std::size_t>(i * 25)], 76, 68, 2);
        }
    }
}
BENCHMARK(BM_ThumbnailsWorker)->Unit(benchmark::kMillisecond);

// 200 cells of a shown window ask, their images land and one frame uploads
// them: the GUI thread's processor time divided by the cells.
void BM_ThumbnailsGuiThreadPerCell(benchmark::State& state) {
    Editor editor(5000);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQuickWindow window;
    window.resize(1600, 200);
    window.show();
    if (!benchsupport::WaitUntil([&] { return window.isExposed(); }, 5000, 10))
        state.SkipWithError("no window");
    editor::CraftingFilmstrip strip(window.contentItem());
    strip.SetViewModel(&editor.vm);
    std::vector<std::unique_ptr<editor::FilmstripThumbnail>> cells;
    editor::CraftingFilmstripRegion::FilmStripItems list;
    std::shared_ptr<editor::FilmStripCraftingStartItem> start;
    editor.vm.Filmstrip()->CalculateFilmstripItemsForPopulate(list, start, *editor.vm.CraftingDocument());
    for (auto _ : state) {
        state.PauseTiming();
        cells.clear();
        editor.vm.BumpSvgElementCounter(); // a new generation
        state.ResumeTiming();
        const double before = ThreadCpuMs();
        for (int i = 0; i < 200; ++i) {
            auto cell = std::make_unique<editor::FilmstripThumbnail>(window.contentItem());
            cell->setSize(QSizeF(38, 34));
            cell->setPosition(QPointF((i % 40) * 40, (i / 40) * 36));
            cell->SetStrip(&strip);
            cell->SetEntry(list[static_cast<std::size_t>(1 + i * 25)].get());
            cells.push_back(std::move(cell));
        }
        double gui = ThreadCpuMs() - before;
        // Each call ends one event-loop pass.
        double pass = ThreadCpuMs();
        const bool idle = benchsupport::WaitUntil([&] {
            gui += ThreadCpuMs() - pass;
            pass = ThreadCpuMs();
            return strip.Thumbnails()->Idle();
        });
        if (!idle) {
            state.SkipWithError("the thumbnails were not drawn within two minutes");
            break;
        }
        const double t = ThreadCpuMs();
        window.grabWindow();
        gui += ThreadCpuMs() - t;
        state.counters["gui_ms_per_cell"] = benchmark::Counter(gui / 200);
    }
    cells.clear();
    window.grabWindow();
}
BENCHMARK(BM_ThumbnailsGuiThreadPerCell)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
