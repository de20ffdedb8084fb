// The colour triangle: one 400 x 400 paint (256-stop sweep ring, triangle
// clip, sweep and linear gradients, markers) into a raster bitmap, and one
// drag step from the mouse event to the repainted window frame.
#include "controls/colorpicker/ColorTriangle.h"
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <benchmark/benchmark.h>

namespace {

using controls::colorpicker::ColorF;
using controls::colorpicker::ColorTriangle;

void BM_PaintTriangle400(benchmark::State& state) {
    ColorTriangle triangle;
    triangle.setSize({400, 400});
    triangle.SetSelectedColor(ColorF::FromRgba(0.2f, 0.45f, 0.85f));
    gfx::Bitmap bitmap = gfx::Bitmap::make(400, 400, gfx::ColorType::ARGB32Premul);
    gfx::Canvas canvas(bitmap);
    for (auto _ : state) {
        triangle.RenderSurface(canvas);
        canvas.flush();
    }
}
BENCHMARK(BM_PaintTriangle400)->Unit(benchmark::kMillisecond);

void sendMouse(QQuickWindow& window, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, window.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
}

// A drag step in the triangle: the move event, the new colour, the polish,
// the repaint and the window's next frame (software renderer, read back).
void BM_DragStepToFrame(benchmark::State& state) {
    static const bool software = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();
    benchmark::DoNotOptimize(software);
    QQuickWindow window;
    window.resize(420, 420);
    ColorTriangle triangle;
    triangle.setSize({400, 400});
    triangle.setParentItem(window.contentItem());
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
    triangle.setParentItem(nullptr);
}
BENCHMARK(BM_DragStepToFrame)->Unit(benchmark::kMillisecond);

} // namespace
