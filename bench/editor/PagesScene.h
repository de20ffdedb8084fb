#pragma once
// A themed window for the application's page modules, with a timed build
// until the first frame.
#include "../controls/ThemedScene.h"
#include "../support/PeakMemory.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <optional>

namespace editor_bench {

class PagesScene : public ThemedScene {
public:
    explicit PagesScene(const char* qml) : ThemedScene(Styled(qml)) {}
    // One timed build on a cleared window until its first frame (clearing is
    // not timed); the resident memory it added in MiB, or none without a frame.
    std::optional<double> TimedBuild(benchmark::State& state, const QVariantMap& initial) {
        state.PauseTiming();
        Clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        NextFrame();
        const double before = benchsupport::ResidentMiB();
        state.ResumeTiming();
        Build(initial);
        const bool shown = NextFrame();
        state.PauseTiming();
        const double built = benchsupport::ResidentMiB() - before;
        state.ResumeTiming();
        if (!shown)
            return std::nullopt;
        return built;
    }

};

} // namespace editor_bench
