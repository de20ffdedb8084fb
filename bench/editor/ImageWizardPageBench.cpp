// The insert-image wizard's page open offscreen on a 3000 x 2000 PNG at the
// background-removal step: from a tolerance change to the first frame that
// shows the picture filtered again. And on an SVG of one path of 10,000
// segments: a zoom step's first frame, the raster at the new scale, and
// the longest the window's thread was held meanwhile, beside that raster
// made on the calling thread (what a zoom once held the window for).
#include "PageBenchWindow.h"

#include "editor/canvas/InsertImagePreviewItem.h"
#include "geometry/svg/EmbeddedSvgElement.h"
#include "pages/insertimage/InsertImagePageViewModel.h"
#include "editor/imagewizard/InsertImageParameters.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

Q_IMPORT_QML_PLUGIN(Stitchwork_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_EditorPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_PagesPlugin)

namespace {

// A flat background with a few shapes on it.
QByteArray Picture() {
    QImage image(3000, 2000, QImage::Format_ARGB32);
    image.fill(QColor(250, 250, 250));
    QPainter painter(&image);
    painter.setBrush(QColor(30, 90, 200));
    painter.drawEllipse(400, 300, 1400, 1400);
    painter.setBrush(QColor(240, 240, 240));
    painter.drawEllipse(900, 800, 400, 400);
    painter.setBrush(QColor(200, 40, 60));
    painter.drawRect(2000, 500, 700, 1000);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Processes events until done() holds, at most 60 s.
bool Until(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

void BM_ToleranceChangeToRedrawnPreview(benchmark::State& state) {
    editor_bench::PageBenchWindow page;
    namespace P = editor::InsertImageParameters;
    using editor::InsertImageFileType;
    using editor::SelectedInsertImageEnum;
    const shell::NavigationParameters parameters{
        {QString::fromLatin1(P::Type), QVariant::fromValue(InsertImageFileType::PNG)},
        {QString::fromLatin1(P::FileName), QStringLiteral("photo")},
        {QString::fromLatin1(P::FileBytes), Picture()},
        {QString::fromLatin1(P::SelectedInsertImageEnum), QVariant::fromValue(SelectedInsertImageEnum::PrintAndCut)}};
    if (!page.NavigateUntilShown(QStringLiteral("InsertImageWizardPage"), parameters)) {
        state.SkipWithError("the wizard was not shown");
        return;
    }
    auto* vm = qobject_cast<editor::InsertImagePageViewModel*>(page.Navigation().TopViewModel());
    auto* preview = page.window.contentItem()->findChild<editor::InsertImagePreviewItem*>(QStringLiteral("canvasViewImage"));
    if (!vm || !preview || !Until([&] { return preview->HasInitializedImage(); })) {
        state.SkipWithError("the preview has no picture");
        return;
    }
    vm->ApplyInsertImage();
    vm->RemoveBackgroundCommand();
    Until([&] { return !vm->FilterRunInProgress() && !preview->IsRendering(); });
    float tolerance = 20;
    for (auto _ : state) {
        tolerance = tolerance == 20 ? 40 : 20;
        const int frames = preview->RenderedFrames();
        const bool shown = page.UntilNextFrame([&] {
            vm->SetToleranceValue(tolerance);
            return Until([&] { return !vm->FilterRunInProgress() && preview->RenderedFrames() > frames &&
                                      !preview->IsRendering(); });
        });
        if (!shown) {
            state.SkipWithError("the preview was not redrawn");
            break;
        }
    }
    page.GoBack();
}
BENCHMARK(BM_ToleranceChangeToRedrawnPreview)->Unit(benchmark::kMillisecond)->Iterations(10);

// One filled path of 10,000 segments, a random walk of steps up to 20 mm over a 100 mm box.
QByteArray TangledSvg() {
    QByteArray d = "M50 50";
    QRandomGenerator random(5);
    double x = 50, y = 50;
    for (int i = 0; i < 10000; ++i) {
        x = std::clamp(x + random.bounded(40.0) - 20, 0.0, 100.0);
        y = std::clamp(y + random.bounded(40.0) - 20, 0.0, 100.0);
        d += " L" + QByteArray::number(x, 'f', 2) + ' ' + QByteArray::number(y, 'f', 2);
    }
    return "<svg xmlns='http://www.w3.org/2000/svg' width='100mm' height='100mm' viewBox='0 0 100 100'>"
           "<path fill='#2040d0' d='" + d + " Z'/></svg>";
}

void BM_SvgZoomStepWhileTheRasterIsMade(benchmark::State& state) {
    editor_bench::PageBenchWindow page;
    namespace P = editor::InsertImageParameters;
    using editor::InsertImageFileType;
    const shell::NavigationParameters parameters{
        {QString::fromLatin1(P::Type), QVariant::fromValue(InsertImageFileType::SVG)},
        {QString::fromLatin1(P::FileName), QStringLiteral("tangle")},
        {QString::fromLatin1(P::FileBytes), TangledSvg()}};
    if (!page.NavigateUntilShown(QStringLiteral("InsertImageWizardPage"), parameters)) {
        state.SkipWithError("the wizard was not shown");
        return;
    }
    auto* vm = qobject_cast<editor::InsertImagePageViewModel*>(page.Navigation().TopViewModel());
    auto* preview = page.window.contentItem()->findChild<editor::InsertImagePreviewItem*>(QStringLiteral("canvasViewImage"));
    if (!vm || !preview ||
        !Until([&] { return preview->HasInitializedImage() && !preview->Busy() && !preview->IsRendering(); })) {
        state.SkipWithError("the preview has no picture");
        return;
    }
    // The longest gap between the window's 5 ms ticks while a zoom step is under way.
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0, longest = 0;
    bool watching = false;
    QTimer ticks;
    ticks.setInterval(5);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        if (watching)
            longest = std::max(longest, now - lastTick);
        lastTick = now;
    });
    ticks.start();
    double firstFrameMs = 0, sharpMs = 0;
    for (auto _ : state) {
        if (preview->CurrentScaleLevel() >= 2.0f) {
            state.PauseTiming();
            vm->ZoomToFitImage();
            Until([&] { return !preview->Busy() && !preview->IsRendering(); });
            state.ResumeTiming();
        }
        const int frames = preview->RenderedFrames();
        QElapsedTimer step;
        step.start();
        lastTick = clock.elapsed();
        watching = true;
        vm->ZoomInImage();
        const bool framed = Until([&] { return preview->RenderedFrames() > frames && !preview->IsRendering(); });
        firstFrameMs += double(step.nsecsElapsed()) / 1e6;
        const bool sharp = Until([&] { return !preview->Busy() && !preview->IsRendering(); });
        sharpMs += double(step.nsecsElapsed()) / 1e6;
        watching = false;
        if (!framed || !sharp) {
            state.SkipWithError("the zoom step was not drawn");
            break;
        }
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["first_frame_ms"] = firstFrameMs / n;
    state.counters["sharp_raster_ms"] = sharpMs / n;
    state.counters["longest_window_hold_ms"] = double(longest);
    state.counters["raster_px_per_mm"] = preview->RasterDensity();
    page.GoBack();
}
BENCHMARK(BM_SvgZoomStepWhileTheRasterIsMade)->Unit(benchmark::kMillisecond)->Iterations(6);

// The raster of one zoom step of the drawing above (8.6 pixels a millimetre in the 1280 x 800 window) made here.
void BM_SvgZoomRasterOnTheCallingThread(benchmark::State& state) {
    const QByteArray svg = TangledSvg();
    const std::unique_ptr<geometry::EmbeddedSvgElement> element =
        geometry::EmbeddedSvgElement::Create(std::string_view(svg.constData(), std::size_t(svg.size())), 96);
    if (!element) {
        state.SkipWithError("the drawing was not read");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(element->GetPictureAt(8.6f));
}
BENCHMARK(BM_SvgZoomRasterOnTheCallingThread)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
