#pragma once
// One drag step on a colour picker per iteration: the mouse move, the new
// colour, the polish, the repaint and the window's next frame (software
// renderer, read back). The picker is placed at the window's top-left corner.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <benchmark/benchmark.h>

namespace bench_support {

inline void sendMouse(QQuickWindow& window, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, window.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
}

// Presses at (200, 200), then moves between (150, 220) and (250, 220).
inline void runDragSteps(benchmark::State& state, QQuickItem& picker, QSize windowSize) {
    static const bool software = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();
    benchmark::DoNotOptimize(software);
    QQuickWindow window;
    window.resize(windowSize);
    picker.setParentItem(window.contentItem());
    window.show();
    window.grabWindow();
    sendMouse(window, QEvent::MouseButtonPress, {200, 200}, Qt::LeftButton);
    bool left = false;
    for (auto _ : state) {
        left = !left;
        sendMouse(window, QEvent::MouseMove, {left ? 150.0 : 250.0, 220}, Qt::LeftButton);
        benchmark::DoNotOptimize(window.grabWindow());
    }
    sendMouse(window, QEvent::MouseButtonRelease, {200, 200}, Qt::NoButton);
    picker.setParentItem(nullptr);
}

} // namespace bench_support
