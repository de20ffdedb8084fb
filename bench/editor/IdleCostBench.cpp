// What a big design costs the whole editor page while nothing changes, and
// what memory an editing session keeps: a design of 3,130 stars and three
// letterings (about the size of one made with Multiply and Duplicate).
// - The processor time of every thread over 3 s of an idle page with the keys
//   on the canvas (range 0) or in the lettering's text box (range 1), from 6 s
//   after the click (a caret blinks for the first 5 s); counters: processor
//   percent, frames, the canvas's scene-graph syncs.
// - The processor time of every thread while the caret blinks in the
//   lettering's text box (the 5 s after a key moved it), over 4 s from 300 ms
//   after the key; counters as above. A blink draws the caret alone, so
//   over xcb (the OpenGL scene graph) it costs no frame of the page.
// - The processor time while the Save As dialog is open over the design: the
//   picker holds a modal loop of its own for 3 s, as the desktop's does, then
//   is cancelled.
// - The resident memory over repeated edit passes (Select All, arrows, Undo,
//   Redo, Duplicate, Delete, zoom in and out, Save; every third pass the
//   design is opened again, a fresh page and history), each measured once
//   the page has rested: the resident memory and the heap's bytes in use after
//   the first pass, after the last, and the growth per pass over whole cycles.
// Window figures as a user sees them come from QT_QPA_PLATFORM=xcb on Xvfb.
#include "EditorBenchSupport.h"
#include "PageBenchWindow.h"
#include "PageItems.h"
#include "Waits.h"
#include "../support/PeakMemory.h"
#include "../../tests/editor/LetteringFontsFixture.h"

#include "document/CraftingDocument.h"
#include "editor/canvas/EditorCanvasItem.h"
#include "editor/canvas/render/TileRenderer.h"
#include "editor/filmstrip/CraftingFilmstrip.h"
#include "editor/viewmodel/CraftingProjectFiles.h"
#include "shell/events/EventAggregator.h"
#include "shell/events/MessageCenter.h"
#include "shell/platform/AppFileService.h"
#include "shell/platform/IOpenFilePicker.h"
#include "shell/platform/ISaveFilePicker.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <numbers>
#include <sstream>

Q_IMPORT_QML_PLUGIN(Stitchwork_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_EditorPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_PagesPlugin)

namespace {

double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

LetteringFonts& IdleFonts() {
    static LetteringFonts fonts;
    return fonts;
}

// 3,130 ten-point stars on a 5 mm grid and three letterings "TEXT" below them.
std::string IdleDesignKyx() {
    const editor::CraftingFontPtr sans = IdleFonts().Named(QStringLiteral("DejaVu Sans"));
    const std::string family = sans ? sans->font_family_key : std::string();
    const std::string style =
        sans && !sans->FontStyles2.empty() ? sans->FontStyles2.front()->ActiveFontStyle().value_or("") : "";
    const std::string cut =
        "crafting-type=\"cut\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0.5\" material-color=\"#ffffff\" ";
    std::ostringstream kyx;
    kyx << "<kyx version=\"1.0\" width=\"310mm\" height=\"310mm\" viewBox=\"0 0 310 310\" "
           "xmlns=\"http://www.w3.org/2000/svg\">";
    for (int i = 0; i < 3130; ++i) {
        const double cx = (i % 60) * 5 + 3, cy = (i / 60) * 5 + 3;
        kyx << "<path " << cut << "d=\"";
        for (int k = 0; k < 10; ++k) {
            const double r = k % 2 ? 1.0 : 2.2, a = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
            kyx << (k ? " L" : "M") << core::formatFloat(float(cx + r * std::cos(a))) << ' '
                << core::formatFloat(float(cy + r * std::sin(a)));
        }
        kyx << " Z\" />";
    }
    for (int j = 0; j < 3; ++j) {
        const int x = 20 + j * 80;
        kyx << "<lettering name=\"Text " << j << "\" " << cut << "font-family-key=\"" << family
            << "\" font-style-key=\"" << style
            << "\" letters=\"TEXT\" letters-size=\"21.2\" letters-gap=\"0\" line-height=\"1.2\" "
               "letter-alignment=\"left\" d=\"M"
            << x << " 280 L" << x + 60 << " 280 L" << x + 60 << " 295 L" << x << " 295 Z\" />";
    }
    kyx << "</kyx>";
    return kyx.str();
}

std::shared_ptr<document::ICraftingDocument> IdleDesign() {
    static const std::string text = IdleDesignKyx();
    std::istringstream stream(text);
    auto doc = std::make_shared<document::CraftingDocument>();
    doc->OpenKYX(stream);
    return doc;
}

// Save As answers this file, or holds a modal loop of its own for holdMs and
// cancels, measuring the processor time meanwhile.
struct HoldingSavePicker final : shell::ISaveFilePicker {
    QString answer;
    int holdMs = 0;
    double heldCpuMs = 0;
    std::optional<QString> PickSaveFile(const QString&, const QString&, const QStringList&) override {
        if (holdMs <= 0)
            return answer;
        QEventLoop loop;
        QTimer::singleShot(holdMs, &loop, &QEventLoop::quit);
        const double before = ProcessCpuMs();
        benchsupport::Exec(loop, "the held save dialog");
        heldCpuMs = ProcessCpuMs() - before;
        return std::nullopt;
    }
};

struct AnsweringOpenPicker final : shell::IOpenFilePicker {
    QString answer;
    std::optional<QString> PickOpenFile(const QString&, const QStringList&) override { return answer; }
};

class IdleEditor {
public:
    IdleEditor()
        : page([this](shell::ServiceRegistry& r) {
              editor_bench::AddEditorPageServices(r, dir);
              r.addInstance<editor::ICraftingFontProvider>(IdleFonts().provider);
              r.addInstance<shell::IAppFileService>(std::make_shared<shell::AppFileService>(savePicker));
              r.addInstance<shell::IOpenFilePicker>(openPicker);
          }) {
        page.registry.resolve<core::IPreferences>()->Set(QStringLiteral("HelpInfoPopupShown"), true);
        QObject::connect(&page.window, &QQuickWindow::frameSwapped, [this] { ++frames; });
    }

    bool Open(std::shared_ptr<document::ICraftingDocument> design) {
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("CraftingDocument"), QVariant::fromValue(std::move(design)));
        if (!benchsupport::Await(page.Navigation().NavigateAsync(QStringLiteral("/CraftingMachineCanvasPage"), parameters),
                                 "NavigateAsync")
                 .Success)
            return false;
        return Settle();
    }
    // Until the page draws nothing more and no frame came for 300 ms.
    bool Settle(int limitMs = 120000) {
        QElapsedTimer clock;
        clock.start();
        int seen = frames;
        qint64 lastFrame = 0;
        return benchsupport::WaitUntil(
            [&] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                if (frames != seen)
                    seen = frames, lastFrame = clock.elapsed();
                editor::EditorCanvasItem* canvas = Canvas();
                editor::CraftingFilmstrip* strip = Last<editor::CraftingFilmstrip>();
                return canvas && canvas->LandedRenders() > 0 && !canvas->IsRendering() && canvas->Renderer().Idle() &&
                       (!strip || strip->Thumbnails()->Idle()) && clock.elapsed() - lastFrame >= 300;
            },
            limitMs);
    }

    editor::EditorCanvasItem* Canvas() { return Last<editor::EditorCanvasItem>(); }
    editor::CraftingMachineCanvasPageViewModel* Vm() { return Canvas() ? Canvas()->ViewModel() : nullptr; }
    QQuickItem* Find(const QString& name, QQuickItem* under = nullptr) const {
        return editor_bench::FindShownItem(under ? under : page.window.contentItem(), name);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(&page.window, key, modifiers);
    }
    void Click(QQuickItem* item) {
        QTest::mouseClick(&page.window, Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }

    QTemporaryDir dir;
    std::shared_ptr<HoldingSavePicker> savePicker = std::make_shared<HoldingSavePicker>();
    std::shared_ptr<AnsweringOpenPicker> openPicker = std::make_shared<AnsweringOpenPicker>();
    editor_bench::PageBenchWindow page;
    int frames = 0;

private:
    template <class Item>
    Item* Last() const {
        return editor_bench::LastShownItem<Item>(page.window.contentItem());
    }
};

document::ICraftingDocumentElement* FirstLettering(document::ICraftingDocument& doc) {
    for (document::ICraftingDocumentElement* element : doc.Elements())
        if (element->Name() && element->Name()->starts_with("Text"))
            return element;
    return nullptr;
}

// The processor time, frames and canvas syncs of the page over waits.
struct PageCost {
    double cpuMs = 0, seconds = 0;
    int frames = 0, syncs = 0;

    void Measure(IdleEditor& editor, benchmark::State& state, int waitMs) {
        const int framesBefore = editor.frames, syncsBefore = editor.Canvas()->Syncs();
        const double before = ProcessCpuMs();
        QElapsedTimer clock;
        clock.start();
        QTest::qWait(waitMs);
        cpuMs += ProcessCpuMs() - before;
        seconds += double(clock.elapsed()) / 1e3;
        frames += editor.frames - framesBefore;
        syncs += editor.Canvas()->Syncs() - syncsBefore;
        state.SetIterationTime(double(clock.elapsed()) / 1e3);
    }
    void Report(benchmark::State& state) const {
        state.counters["cpuPercent"] = seconds > 0 ? cpuMs / seconds / 10 : 0;
        state.counters["framesPerSecond"] = seconds > 0 ? frames / seconds : 0;
        state.counters["canvasSyncsPerSecond"] = seconds > 0 ? syncs / seconds : 0;
    }
};

// The design open, its first lettering's panel shown; its text box, else null (the state says why).
QQuickItem* LetteringBoxOverTheDesign(IdleEditor& editor, benchmark::State& state) {
    if (!editor.Open(IdleDesign())) {
        state.SkipWithError("the editor did not settle on the design");
        return nullptr;
    }
    editor.Vm()->SetSelectedElement(FirstLettering(*editor.Vm()->CraftingDocument()), false);
    if (QQuickItem* tab = editor.Find(QStringLiteral("bar_EditButton")))
        editor.Click(tab);
    editor.Settle();
    QQuickItem* text = editor.Find(QStringLiteral("Text"), editor.Find(QStringLiteral("letteringEditPanel")));
    if (!text)
        state.SkipWithError("no lettering text box");
    return text;
}

void BM_IdlePageOverABigDesign(benchmark::State& state) {
    const bool caret = state.range(0) != 0;
    IdleEditor editor;
    QQuickItem* text = LetteringBoxOverTheDesign(editor, state);
    if (!text)
        return;
    if (caret)
        editor.Click(text);
    else
        editor.Canvas()->forceActiveFocus();
    if (text->hasActiveFocus() != caret) {
        state.SkipWithError("the keys are not where they should be");
        return;
    }
    // The click's own frames are over, and a caret's blinks after the click (5 s).
    QTest::qWait(6000);
    PageCost cost;
    for (auto _ : state)
        cost.Measure(editor, state, 3000);
    cost.Report(state);
}
BENCHMARK(BM_IdlePageOverABigDesign)->Arg(0)->Arg(1)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BlinkingCaretOverABigDesign(benchmark::State& state) {
    IdleEditor editor;
    QQuickItem* text = LetteringBoxOverTheDesign(editor, state);
    if (!text)
        return;
    editor.Click(text);
    if (!text->hasActiveFocus()) {
        state.SkipWithError("the text box does not have the keys");
        return;
    }
    QTest::qWait(6000);
    PageCost cost;
    for (auto _ : state) {
        // A caret move wakes the blinking for its 5 s.
        editor.Key(text->property("cursorPosition").toInt() > 0 ? Qt::Key_Home : Qt::Key_End, {});
        QTest::qWait(300);
        cost.Measure(editor, state, 4000);
        // Past the blinking, for the next key.
        QTest::qWait(1500);
    }
    cost.Report(state);
}
BENCHMARK(BM_BlinkingCaretOverABigDesign)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenSaveAsDialogOverABigDesign(benchmark::State& state) {
    IdleEditor editor;
    if (!editor.Open(IdleDesign())) {
        state.SkipWithError("the editor did not settle on the design");
        return;
    }
    editor.savePicker->holdMs = 3000;
    double cpuMs = 0;
    int frames = 0;
    for (auto _ : state) {
        const int framesBefore = editor.frames;
        benchmark::DoNotOptimize(benchsupport::Await(editor.Vm()->Files()->OnFileSaveAs(), "OnFileSaveAs"));
        cpuMs += editor.savePicker->heldCpuMs;
        frames += editor.frames - framesBefore;
        state.SetIterationTime(editor.savePicker->holdMs / 1e3);
        editor.Settle();
    }
    const double seconds = state.iterations() * editor.savePicker->holdMs / 1e3;
    state.counters["cpuPercent"] = cpuMs / seconds / 10;
    state.counters["framesPerSecond"] = frames / seconds;
}
BENCHMARK(BM_OpenSaveAsDialogOverABigDesign)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// One pass of edits over the whole design, each waited out.
bool EditPass(IdleEditor& editor, int pass) {
    editor.Canvas()->forceActiveFocus();
    editor.Key(Qt::Key_A);
    bool settled = editor.Settle();
    for (const Qt::Key arrow : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up}) {
        editor.Key(arrow, {});
        settled = editor.Settle() && settled;
    }
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Z, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                         {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
                                         {Qt::Key_D, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                         {Qt::Key_Delete, Qt::KeyboardModifiers()},
                                         {Qt::Key_Equal, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                         {Qt::Key_Minus, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                         {Qt::Key_S, Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
        editor.Key(key, modifiers);
        settled = editor.Settle() && settled;
    }
    if (pass % 3 == 2) {
        // The saved design opened again: a fresh page and history.
        editor.openPicker->answer = editor.savePicker->answer;
        editor::CraftingMachineCanvasPageViewModel* before = editor.Vm();
        editor.Vm()->Files()->OpenClickCommand();
        settled = benchsupport::WaitUntil([&] { return editor.Vm() && editor.Vm() != before; }) && editor.Settle() &&
                  settled;
    }
    return settled;
}

void BM_MemoryOverEditPasses(benchmark::State& state) {
    const int passes = static_cast<int>(state.range(0));
    IdleEditor editor;
    editor.savePicker->answer = editor.dir.filePath(QStringLiteral("idle.kyx"));
    if (!editor.Open(IdleDesign())) {
        state.SkipWithError("the editor did not settle on the design");
        return;
    }
    std::vector<double> resident, heap;
    for (auto _ : state) {
        resident.clear();
        heap.clear();
        for (int pass = 0; pass < passes; ++pass) {
            if (!EditPass(editor, pass)) {
                state.SkipWithError("a pass did not settle");
                return;
            }
            // What the page keeps once it has rested, as a user's idle window does.
            QTest::qWait(editor::EditorCanvasItem::MemoryRestMs + 1000);
            resident.push_back(benchsupport::ResidentMiB());
            heap.push_back(benchsupport::HeapInUseMiB());
        }
    }
    if (std::getenv("STITCHWORK_BENCH_PASSES"))
        for (std::size_t i = 0; i < resident.size(); ++i)
            std::fprintf(stderr, "pass %zu: resident %.1f MiB, heap %.1f MiB\n", i + 1, resident[i], heap[i]);
    // Over whole cycles of three passes, which end with the design opened again.
    const std::size_t cycles = (resident.size() - 1) / 3;
    const std::size_t from = resident.size() - 1 - 3 * cycles;
    const double span = double(3 * cycles);
    state.counters["firstPassMiB"] = resident.front();
    state.counters["lastPassMiB"] = resident.back();
    state.counters["growthPerPassMiB"] = span > 0 ? (resident.back() - resident[from]) / span : 0;
    state.counters["heapFirstPassMiB"] = heap.front();
    state.counters["heapLastPassMiB"] = heap.back();
    state.counters["heapGrowthPerPassMiB"] = span > 0 ? (heap.back() - heap[from]) / span : 0;
}
BENCHMARK(BM_MemoryOverEditPasses)->Arg(12)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
