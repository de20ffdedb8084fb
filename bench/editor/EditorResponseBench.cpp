// The whole editor page on a big design, driven as a user drives it: Ctrl+A,
// one drag step of the whole selection and its release, Ctrl+Z and Ctrl+Shift+Z,
// Open… of a small and of a big kyx, and the film strip filling. Each is
// timed from the input until the page has settled: no tile or thumbnail
// drawing under way and no frame for 200 ms after the last one, which is when
// the last change reached the screen. Counters: the CPU time of every thread,
// the peak and the retained resident memory, and the longest time the GUI
// thread was held (the longest late turn of a 1 ms timer). With
// STITCHWORK_BENCH_HOLDS set, every hold over 10 ms is printed with the
// monotonic time it ended, to line up with `perf record -k CLOCK_MONOTONIC`.
#include "EditorBenchSupport.h"
#include "Waits.h"
#include "PageBenchWindow.h"
#include "PageItems.h"
#include "../support/PeakMemory.h"

#include "document/CraftingDocument.h"
#include "editor/canvas/EditorCanvasItem.h"
#include "editor/canvas/render/TileRenderer.h"
#include "editor/filmstrip/CraftingFilmstrip.h"
#include "shell/events/EventAggregator.h"
#include "shell/events/MessageCenter.h"
#include "shell/platform/IOpenFilePicker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <numbers>

Q_IMPORT_QML_PLUGIN(Stitchwork_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_EditorPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_PagesPlugin)

namespace {

// 3,600 twelve-point stars 4.8 mm across on a 300 mm sheet.
std::shared_ptr<document::CraftingDocument> Stars(int count) {
    auto doc = std::make_shared<document::CraftingDocument>();
    doc->SetupEmptyDocument(300, 300);
    auto& root = dynamic_cast<document::RootElement&>(*doc->RootElement());
    for (int i = 0; i < count; ++i) {
        const double cx = (i % 60) * 5 + 2.5, cy = (i / 60) * 5 + 2.5;
        std::string d;
        for (int k = 0; k < 24; ++k) {
            const double r = k % 2 ? 1.1 : 2.4, a = k * std::numbers::pi / 12;
            d += (k ? " L" : "M") + core::formatFloat(float(cx + r * std::cos(a))) + " " +
                 core::formatFloat(float(cy + r * std::sin(a)));
        }
        auto path = std::make_unique<document::PathElement>();
        path->SetPathD(d + " Z");
        path->SetPathType(document::CraftingPathType::cut);
        root.Add(std::move(path));
    }
    return doc;
}

std::shared_ptr<document::CraftingDocument> Made(int count, bool stars) {
    return stars ? Stars(count) : editor_bench::Design(count);
}

struct AnsweringPicker final : shell::IOpenFilePicker {
    QString answer;
    std::optional<QString> PickOpenFile(const QString&, const QStringList&) override { return answer; }
};

double CpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

void ResetPeakMemory() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

struct Measured {
    double settledMs = 0, cpuMs = 0, heldMs = 0, peakMiB = 0, retainedMiB = 0;
    int frames = 0;
    bool settled = false;
};

class EditorWindow {
public:
    EditorWindow()
        : page([this](shell::ServiceRegistry& r) {
              editor_bench::AddEditorPageServices(r, dir);
              r.addInstance<shell::IOpenFilePicker>(picker);
          }) {
        page.registry.resolve<core::IPreferences>()->Set(QStringLiteral("HelpInfoPopupShown"), true);
    }

    bool Open(std::shared_ptr<document::ICraftingDocument> design) {
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("CraftingDocument"), QVariant::fromValue(std::move(design)));
        bool navigated = false;
        const Measured shown = Measure(
            [&] {
                navigated = benchsupport::Await(page.Navigation().NavigateAsync(QStringLiteral("/CraftingMachineCanvasPage"),
                                                                           parameters), "NavigateAsync")
                                .Success;
            },
            [&] { return Canvas() != nullptr; }, 120000);
        return navigated && shown.settled;
    }

    QQuickItem* Find(const QString& name) const { return editor_bench::FindShownItem(page.window.contentItem(), name); }
    // The page on top is the last one built; it is looked up again at most
    // every 100 ms, as walking thousands of cells costs.
    editor::EditorCanvasItem* Canvas() {
        Refresh();
        return m_canvas;
    }
    editor::CraftingMachineCanvasPageViewModel* Vm() { return Canvas() ? Canvas()->ViewModel() : nullptr; }
    editor::CraftingFilmstrip* Strip() {
        Refresh();
        return m_strip;
    }

    // Whether the page on top draws nothing.
    bool Idle() {
        Refresh();
        return m_canvas && !m_canvas->IsRendering() && m_canvas->Renderer().Idle() &&
               (!m_strip || m_strip->Thumbnails()->Idle());
    }

    // Runs the input and waits until the page settles (at most `limitMs`);
    // `until` must hold as well.
    Measured Measure(const std::function<void()>& input, const std::function<bool()>& until = {},
                     qint64 limitMs = 30000) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ResetPeakMemory();
        const double residentBefore = benchsupport::ResidentMiB();
        const double cpuBefore = CpuMs();
        static const bool printHolds = qEnvironmentVariableIsSet("STITCHWORK_BENCH_HOLDS");
        QElapsedTimer clock;
        clock.start();
        qint64 lastFrame = 0, lastTick = 0, held = 0;
        int frameCount = 0;
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        probe.setInterval(1);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            if (now - lastTick > 10 && printHolds) {
                timespec at{};
                clock_gettime(CLOCK_MONOTONIC, &at);
                std::fprintf(stderr, "hold %lld ms, ended at %.4f\n", now - lastTick, double(at.tv_sec) + at.tv_nsec / 1e9);
            }
            held = std::max(held, now - lastTick - 1);
            lastTick = now;
        });
        auto frames = QObject::connect(&page.window, &QQuickWindow::frameSwapped, &page.window,
                                       [&] { lastFrame = clock.elapsed(), ++frameCount; });
        probe.start();
        // QTest's input turns the event loop after each event, so the probe
        // also ticks inside it: what holds the thread is the time since the
        // last tick, not the whole input.
        input();
        held = std::max(held, clock.elapsed() - lastTick);
        lastTick = clock.elapsed();
        Measured measured;
        while (clock.elapsed() < limitMs) {
            // Waits for the next event (the 1 ms probe at the latest); a time limit would spin.
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            // This loop is no event loop of its own: what the page let go of is deleted here.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (Idle() && (!until || until()) && clock.elapsed() - lastFrame >= 200) {
                measured.settled = true;
                break;
            }
        }
        probe.stop();
        QObject::disconnect(frames);
        if (!measured.settled) {
            editor::EditorCanvasItem* canvas = Canvas();
            editor::CraftingFilmstrip* strip = Strip();
            qWarning("not settled after %lld ms: canvas %d rendering %d tiles idle %d thumbnails idle %d, condition %d, "
                     "last frame at %lld ms",
                     clock.elapsed(), canvas != nullptr, canvas && canvas->IsRendering(),
                     canvas && canvas->Renderer().Idle(), !strip || strip->Thumbnails()->Idle(), !until || until(),
                     lastFrame);
            // What keeps frames coming: anything running.
            std::function<void(QObject*)> running = [&](QObject* object) {
                if (object->property("running").toBool())
                    qWarning() << "running:" << object << object->parent();
                for (QObject* child : object->children())
                    running(child);
            };
            running(page.window.contentItem());
        }
        measured.settledMs = double(lastFrame);
        measured.frames = frameCount;
        measured.cpuMs = CpuMs() - cpuBefore;
        measured.heldMs = double(held);
        measured.peakMiB = benchsupport::PeakResidentMiB() - residentBefore;
        measured.retainedMiB = benchsupport::ResidentMiB() - residentBefore;
        return measured;
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(&page.window, key, modifiers);
    }
    // The view point of a design point.
    QPoint At(gfx::Point design) {
        editor::EditorCanvasItem* canvas = Canvas();
        const gfx::Point view = canvas->Controller().PaintMatrix().mapPoint(design);
        const qreal ratio = page.window.effectiveDevicePixelRatio();
        return canvas->mapToScene(QPointF(view.x / ratio, view.y / ratio)).toPoint();
    }

    QTemporaryDir dir;
    std::shared_ptr<AnsweringPicker> picker = std::make_shared<AnsweringPicker>();
    editor_bench::PageBenchWindow page;

private:
    QPointer<editor::EditorCanvasItem> m_canvas;
    QPointer<editor::CraftingFilmstrip> m_strip;
    QElapsedTimer m_found;

    void Refresh() {
        if (m_found.isValid() && m_found.elapsed() <= 100 && m_canvas)
            return;
        m_canvas = LastShown<editor::EditorCanvasItem>();
        m_strip = LastShown<editor::CraftingFilmstrip>();
        m_found.start();
    }
    template <class Item>
    Item* LastShown() const {
        return editor_bench::LastShownItem<Item>(page.window.contentItem());
    }
};

// Medians, and the worst GUI hold of the measured iterations beside the
// median of each iteration's worst, as counters.
class Figures {
public:
    void Add(const char* name, const Measured& m) {
        auto& f = m_figures[name];
        f.settled.push_back(m.settledMs);
        f.cpu.push_back(m.cpuMs);
        f.peak.push_back(m.peakMiB);
        f.retained.push_back(m.retainedMiB);
        f.held = std::max(f.held, m.heldMs);
        f.holds.push_back(m.heldMs);
        f.frames.push_back(m.frames);
    }
    void Report(benchmark::State& state) {
        for (auto& [name, f] : m_figures) {
            state.counters[name + "SettledMs"] = Median(f.settled);
            // The worst round: the first ones after opening are the slow ones.
            state.counters[name + "WorstSettledMs"] = *std::max_element(f.settled.begin(), f.settled.end());
            state.counters[name + "CpuMs"] = Median(f.cpu);
            state.counters[name + "PeakMiB"] = Median(f.peak);
            state.counters[name + "RetainedMiB"] = Median(f.retained);
            state.counters[name + "HeldMs"] = f.held;
            state.counters[name + "HeldMedianMs"] = Median(f.holds);
            state.counters[name + "Frames"] = Median(f.frames);
        }
    }

private:
    struct Figure {
        std::vector<double> settled, cpu, peak, retained, holds, frames;
        double held = 0;
    };
    static double Median(std::vector<double> v) {
        if (v.empty())
            return 0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    std::map<std::string, Figure> m_figures;
};

bool SelectedAll(EditorWindow& editor, bool all) {
    auto* vm = editor.Vm();
    return vm && vm->CraftingDocument()->SelectedObjects().toVector().empty() != all;
}

// Ctrl+A on a design of range(0) paths (range(1): stars), then one drag step
// of the whole selection, its release, Ctrl+Z and Ctrl+Shift+Z.
void BM_EditOnTheWholePage(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    EditorWindow editor;
    if (!editor.Open(Made(count, state.range(1) != 0))) {
        state.SkipWithError("the editor did not settle on the design");
        return;
    }
    Figures figures;
    int step = 0;
    for (auto _ : state) {
        const Measured all = editor.Measure([&] { editor.Key(Qt::Key_A); }, [&] { return SelectedAll(editor, true); });
        // Press on an element clear of the bars floating over the view's edges and
        // of the rotation axis amid the selection, and pass the drag threshold.
        const QPoint from = editor.At(state.range(1) != 0 ? gfx::Point{102.5f, 102.5f} : gfx::Point{63, 33});
        // The move's undo step goes in with its first step.
        const int undos = editor.Vm()->CraftingDocument()->UndoRedoManager().UndoCount();
        QTest::mousePress(&editor.page.window, Qt::LeftButton, {}, from);
        QTest::mouseMove(&editor.page.window, from + QPoint(8, 0));
        editor.Measure([] {});
        const QPoint to = from + QPoint(8 + 10 + (step++ % 2), 6);
        const Measured drag = editor.Measure([&] { QTest::mouseMove(&editor.page.window, to); });
        const Measured release = editor.Measure([&] { QTest::mouseRelease(&editor.page.window, Qt::LeftButton, {}, to); },
                                                [&] { return editor.Vm()->CraftingDocument()->UndoRedoManager().UndoCount() > undos; });
        const Measured undo = editor.Measure([&] { editor.Key(Qt::Key_Z); });
        const Measured redo = editor.Measure([&] { editor.Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); });
        std::string unsettled;
        for (const auto& [name, m] : {std::pair{"select all", &all}, {"drag", &drag}, {"release", &release},
                                      {"undo", &undo}, {"redo", &redo}})
            if (!m->settled)
                unsettled += std::string(unsettled.empty() ? "" : ", ") + name;
        if (!unsettled.empty()) {
            state.SkipWithError(("the page did not settle: " + unsettled).c_str());
            break;
        }
        state.SetIterationTime((all.settledMs + drag.settledMs + undo.settledMs + redo.settledMs) / 1e3);
        figures.Add("selectAll", all);
        figures.Add("dragStep", drag);
        figures.Add("release", release);
        figures.Add("undo", undo);
        figures.Add("redo", redo);
        state.PauseTiming();
        editor.Measure([&] { editor.Key(Qt::Key_Escape, {}); editor.Vm()->OnSelectNone(); });
        state.ResumeTiming();
    }
    figures.Report(state);
}
BENCHMARK(BM_EditOnTheWholePage)
    ->Args({5000, 0})
    ->Args({3600, 1})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Open… of a kyx of range(0) paths from an untouched editor: the picker
// answers the file, and the new editor page comes up with the design.
void BM_OpenThroughTheEditor(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    EditorWindow editor;
    const QString file = editor.dir.filePath(QStringLiteral("design.kyx"));
    {
        std::ofstream out(file.toStdString());
        Made(count, false)->SaveKYX(out, false);
    }
    editor.picker->answer = file;
    if (!editor.Open(Made(1, false))) {
        state.SkipWithError("the editor did not settle");
        return;
    }
    state.counters["fileKiB"] = double(QFileInfo(file).size()) / 1024;
    Figures figures;
    double firstFrameMs = 0;
    std::vector<double> firstFrames;
    for (auto _ : state) {
        editor::CraftingMachineCanvasPageViewModel* before = editor.Vm();
        QElapsedTimer clock;
        auto shown = QObject::connect(&editor.page.window, &QQuickWindow::frameSwapped, &editor.page.window, [&] {
            if (firstFrameMs < 0 && editor.Vm() && editor.Vm() != before)
                firstFrameMs = double(clock.elapsed());
        });
        firstFrameMs = -1;
        clock.start();
        const Measured open = editor.Measure([&] { editor.Vm()->Files()->OpenClickCommand(); },
                                             [&] { return editor.Vm() && editor.Vm() != before; });
        QObject::disconnect(shown);
        if (!open.settled) {
            state.SkipWithError("the opened design did not settle");
            break;
        }
        state.SetIterationTime(open.settledMs / 1e3);
        figures.Add("open", open);
        firstFrames.push_back(firstFrameMs);
    }
    std::sort(firstFrames.begin(), firstFrames.end());
    if (!firstFrames.empty())
        state.counters["firstFrameMs"] = firstFrames[firstFrames.size() / 2];
    figures.Report(state);
}
BENCHMARK(BM_OpenThroughTheEditor)->Arg(100)->Arg(5000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Showing the film strip on a design of range(0) paths until every entry is
// in (one entry per 50 ms): the CPU share of the fill, the memory the full
// strip holds, and what hiding it gives back (resident, and the heap's bytes
// in use: freed memory stays resident for reuse).
void BM_FilmStripFill(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    EditorWindow editor;
    if (!editor.Open(Made(count, false))) {
        state.SkipWithError("the editor did not settle");
        return;
    }
    for (auto _ : state) {
        const double before = benchsupport::ResidentMiB();
        const double heapBefore = benchsupport::HeapInUseMiB();
        const Measured fill = editor.Measure(
            [&] { QTest::mouseClick(&editor.page.window, Qt::LeftButton, {}, editor.Find(QStringLiteral("showFilmStrip"))->mapToScene(QPointF(22, 22)).toPoint()); },
            [&] { return editor.Vm()->Filmstrip()->FilmStrip()->count() == count + 2 && !editor.Vm()->Filmstrip()->IsFilmstripSpinnerVisible(); },
            count * 200 + 60000);
        if (!fill.settled) {
            qWarning("%d of %d entries in", editor.Vm()->Filmstrip()->FilmStrip()->count(), count + 2);
            state.SkipWithError("the strip did not fill");
            break;
        }
        const double heapFull = benchsupport::HeapInUseMiB();
        const Measured hide = editor.Measure([&] {
            QTest::mouseClick(&editor.page.window, Qt::LeftButton, {},
                              editor.Find(QStringLiteral("hideFilmStrip"))->mapToScene(QPointF(22, 22)).toPoint());
        });
        state.SetIterationTime(fill.settledMs / 1e3);
        state.counters["fillCores"] = fill.cpuMs / std::max(1.0, fill.settledMs);
        state.counters["fillFramesPerS"] = fill.frames * 1e3 / std::max(1.0, fill.settledMs);
        state.counters["fillHeldMs"] = fill.heldMs;
        state.counters["fullAddedMiB"] = fill.retainedMiB;
        state.counters["afterHideAddedMiB"] = benchsupport::ResidentMiB() - before;
        state.counters["fullHeapAddedMiB"] = heapFull - heapBefore;
        state.counters["afterHideHeapAddedMiB"] = benchsupport::HeapInUseMiB() - heapBefore;
        state.counters["hideHeldMs"] = hide.heldMs;
    }
}
BENCHMARK(BM_FilmStripFill)->Arg(1000)->Arg(5000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
