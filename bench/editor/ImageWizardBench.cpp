// Background removal under a slider storm: 100 tolerance changes, one every
// 8 ms, on a 12-megapixel photo. Counters: runs started (at most one per
// finished run plus one), the longest stretch the UI thread spent in one
// change or one event-loop pass, and the time from the last change to its
// preview.
#include "pages/insertimage/InsertImagePageViewModel.h"
#include "gfx/Codec.h"
#include "EditorBenchSupport.h"
#include "shell/platform/Analytics.h"
#include "Waits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <algorithm>
#include "TestPaths.h"

namespace {

using editor_bench::NoNavigation;

gfx::Image Photo() {
    QFile file(testing_support::TestDataPath(QStringLiteral("/document/images/picture-4000x3000.png")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return gfx::Codec::decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                        static_cast<std::size_t>(bytes.size())))
        .image;
}

void BM_SliderStorm(benchmark::State& state) {
    const gfx::Image photo = Photo();
    if (photo.isNull()) {
        state.SkipWithError("picture-4000x3000.png missing");
        return;
    }
    NoNavigation navigation;
    double runs = 0, longestStall = 0, lastToPreview = 0;
    for (auto _ : state) {
        editor::InsertImagePageViewModel vm(std::make_shared<shell::Analytics>(), navigation, nullptr, nullptr, nullptr);
        vm.SetImage(photo);
        vm.SetTransformedImage(photo);
        gfx::Image shown;
        vm.SetRedrawImage([&shown](const gfx::Image& image) { shown = image; });
        qint64 stall = 0;
        QElapsedTimer step;
        for (int change = 0; change < 100; ++change) {
            step.start();
            vm.SetToleranceValue(static_cast<float>(change));
            stall = std::max(stall, step.nsecsElapsed());
            QElapsedTimer slot;
            slot.start();
            while (slot.elapsed() < 8) {
                step.start();
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                stall = std::max(stall, step.nsecsElapsed());
            }
        }
        QElapsedTimer tail;
        tail.start();
        step.start();
        // Each call ends one event-loop pass.
        const bool ended = benchsupport::WaitUntil([&] {
            stall = std::max(stall, step.nsecsElapsed());
            step.start();
            return !vm.FilterRunInProgress();
        });
        lastToPreview = double(tail.nsecsElapsed()) / 1e6;
        longestStall = double(stall) / 1e6;
        runs = vm.FilterRunsStarted();
        benchmark::DoNotOptimize(shown);
        if (!ended || !QThreadPool::globalInstance()->waitForDone(benchsupport::kWaitLimitMs)) {
            state.SkipWithError("the last background removal did not end within two minutes");
            break;
        }
    }
    state.counters["runs"] = runs;
    state.counters["longest_ui_stall_ms"] = longestStall;
    state.counters["last_change_to_preview_ms"] = lastToPreview;
}
BENCHMARK(BM_SliderStorm)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
