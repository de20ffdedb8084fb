#pragma once
// A themed window for the application's page modules: the controls' Basic
// style set before any QML loads, and a wait for the next frame shown.
#include "../controls/ThemedScene.h"
#include "../support/PeakMemory.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickStyle>

#include <optional>

namespace editor_bench {

class PagesScene : public ThemedScene {
public:
    explicit PagesScene(const char* qml) : ThemedScene(Styled(qml)) {}
    // Waits for the next frame the window shows; false after 5 s without one.
    bool NextFrame() {
        bool shown = false;
        const auto frame = QObject::connect(&Window(), &QQuickWindow::frameSwapped, &Window(), [&] { shown = true; });
        Window().update();
        QElapsedTimer clock;
        clock.start();
        while (!shown && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QObject::disconnect(frame);
        return shown;
    }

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

private:
    static const char* Styled(const char* qml) {
        static const bool styled = [] {
            QQuickStyle::setStyle(QStringLiteral("Basic"));
            return true;
        }();
        Q_UNUSED(styled);
        return qml;
    }
};

} // namespace editor_bench
