// The insert-image wizard's page open offscreen on a 3000 x 2000 PNG at the
// background-removal step: from a tolerance change to the first frame that
// shows the picture filtered again.
#include "PageBenchWindow.h"

#include "editor/canvas/InsertImagePreviewItem.h"
#include "pages/insertimage/InsertImagePageViewModel.h"
#include "editor/imagewizard/InsertImageParameters.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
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

} // namespace
