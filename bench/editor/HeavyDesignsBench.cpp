// Designs whose drawing takes long (one PNG of 1 x 100,000,000 pixels, one
// closed path of 300,000 segments) in the editor canvas of a real offscreen
// window: how long leaving takes once the drawing is under way (the canvas
// ends), and how long after that the drawing threads are free (what a quit
// waits for). And the pictures' own costs, each in a forked child whose peak
// resident memory is its own: decoding the tall picture, and refusing a PNG
// whose text chunk claims 1.9 GB.
#include "document/CraftingDocument.h"
#include "document/CraftingDocumentOpenSaveException.h"
#include "document/image/EncodedPicture.h"
#include "document/image/RasterImageElement.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "editor/canvas/EditorCanvasItem.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include "ChildPeak.h"
#include "TestPaths.h"
#include "Waits.h"

#include <QElapsedTimer>
#include <QFile>
#include <QQuickWindow>
#include <QThreadPool>

#include <benchmark/benchmark.h>


namespace {

const char* const kHeavyDesigns[] = {"tall-png-1x100000000.kyx", "closed-path-300000-segments.kyx"};

std::string HeavyDesignText(const char* file) {
    QFile in(testing_support::TestDataPath(QStringLiteral("/editor/heavy/") + QLatin1String(file)));
    return in.open(QIODevice::ReadOnly) ? in.readAll().toStdString() : std::string();
}

std::string ClaimsDesignText() {
    QFile in(testing_support::TestDataPath(QStringLiteral("/document/claims/png-text-claims-1.9GB.kyx")));
    return in.open(QIODevice::ReadOnly) ? in.readAll().toStdString() : std::string();
}

// Runs the work (0: as expected) in a forked child each iteration; counters
// peak_MiB (the child's peak resident memory above its start) and ms.
void MeasureInChild(benchmark::State& state, const std::function<int()>& work, const char* failure) {
    std::optional<testing_support::ChildPeak> figures;
    for (auto _ : state) {
        figures = testing_support::RunMeasuredInChild(work);
        if (!figures || figures->result != 0) {
            state.SkipWithError(failure);
            return;
        }
    }
    state.counters["peak_MiB"] = figures->peakGrowthMiB;
    state.counters["ms"] = figures->seconds * 1000;
}

// Decoding the 100 million rows.
void BM_DecodeTallPicture(benchmark::State& state) {
    const std::string text = HeavyDesignText(kHeavyDesigns[0]);
    MeasureInChild(
        state,
        [&] {
            auto doc = std::make_shared<document::CraftingDocument>();
            document::ICraftingDocumentExtensions::OpenKYX(*doc, text);
            const auto& image =
                dynamic_cast<const document::RasterImageElement&>(*doc->RootElement()->Children()[0]);
            return image.Picture()->ImageOrNull().height() == 100'000'000 ? 0 : 1;
        },
        "the picture did not decode");
}
BENCHMARK(BM_DecodeTallPicture)->Iterations(1)->Unit(benchmark::kMillisecond);

// Opening the design whose picture claims 1.9 GB: refused.
void BM_RefuseClaimingPicture(benchmark::State& state) {
    const std::string text = ClaimsDesignText();
    MeasureInChild(
        state,
        [&] {
            auto doc = std::make_shared<document::CraftingDocument>();
            try {
                document::ICraftingDocumentExtensions::OpenKYX(*doc, text);
            } catch (const document::CraftingDocumentOpenSaveException&) {
                return 0;
            }
            return 1;
        },
        "the design was not refused");
}
BENCHMARK(BM_RefuseClaimingPicture)->Iterations(3)->Unit(benchmark::kMillisecond);

// Counters: leave_ms (the canvas's end, on the window's thread) and
// threads_free_ms (then until the global pool is idle).
void BM_LeaveWhileDrawing(benchmark::State& state) {
    static const bool software = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();
    Q_UNUSED(software);
    const char* file = kHeavyDesigns[state.range(0)];
    const std::string text = HeavyDesignText(file);
    double leave = 0, free = 0;
    for (auto _ : state) {
        auto doc = std::make_shared<document::CraftingDocument>();
        document::ICraftingDocumentExtensions::OpenKYX(*doc, text);
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("CraftingDocument"),
                       QVariant::fromValue(std::shared_ptr<document::ICraftingDocument>(std::move(doc))));
        editor::CraftingMachineCanvasPageViewModel vm{editor::EditorServices{}};
        vm.Initialize(parameters);
        QQuickWindow window;
        window.resize(1280, 800);
        auto* canvas = new editor::EditorCanvasItem(window.contentItem());
        canvas->setSize(QSizeF(1280, 800));
        canvas->SetViewModel(&vm);
        window.show();
        // The drawing under way.
        benchsupport::WaitUntil([&] { return window.grabWindow(), false; }, 1500);
        if (canvas->Renderer().Idle()) {
            state.SkipWithError("drawn before it was left");
            delete canvas;
            break;
        }
        QElapsedTimer clock;
        clock.start();
        delete canvas;
        leave += double(clock.nsecsElapsed()) / 1e6;
        clock.restart();
        // Fills already under way end on their own: a run that finds the
        // threads still busy says so and reports the limit.
        if (!QThreadPool::globalInstance()->waitForDone(benchsupport::kWaitLimitMs)) {
            state.SetLabel(std::string(file) + ", threads still busy");
            free += benchsupport::kWaitLimitMs;
        } else {
            free += double(clock.nsecsElapsed()) / 1e6;
        }
        QCoreApplication::processEvents();
    }
    const auto n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["leave_ms"] = leave / n;
    state.counters["threads_free_ms"] = free / n;
    if (free < benchsupport::kWaitLimitMs)
        state.SetLabel(file);
}
BENCHMARK(BM_LeaveWhileDrawing)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
