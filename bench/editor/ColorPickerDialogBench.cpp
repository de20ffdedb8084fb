// The colour picker on screen: from a swatch's request to the first frame that
// shows the dialog (view model, the layout with its 48 swatches, the sizer),
// and one drag step in its triangle on the HSL tab from the mouse move to the
// repainted frame (the triangle, the linked sliders, the preview and the
// channel texts all follow each move).
#include "PageBenchWindow.h"

#include "shell/colours/CraftingLastUsedColors.h"
#include "shell/dialogs/DialogService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

Q_IMPORT_QML_PLUGIN(Stitchwork_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_EditorPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_PagesPlugin)

namespace {

void WithLastUsedColours(shell::ServiceRegistry& r) {
    r.addSingleton<shell::ICraftingLastUsedColors, shell::CraftingLastUsedColors>(
        [](shell::ServiceRegistry&) { return std::make_shared<shell::CraftingLastUsedColors>(); });
}

const shell::NavigationParameters kOpening{{QStringLiteral("Color"), QVariant::fromValue(QColor(51, 102, 153))}};

// Opens the dialog and runs the event loop until a frame has shown it.
bool OpenToFirstFrame(editor_bench::PageBenchWindow& scene) {
    bool shown = false;
    auto frame = QObject::connect(&scene.window, &QQuickWindow::frameSwapped, &scene.window, [&] { shown = true; });
    scene.Services().Dialogs().ShowDialogAsync(QStringLiteral("ColorPickerDialog"), kOpening);
    QElapsedTimer clock;
    clock.start();
    while (!shown && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(frame);
    return shown && scene.Services().Dialogs().TopView();
}

void BM_ColorPickerRequestToFirstFrame(benchmark::State& state) {
    editor_bench::PageBenchWindow scene(WithLastUsedColours);
    for (auto _ : state) {
        if (!OpenToFirstFrame(scene)) {
            state.SkipWithError("the dialog was not shown");
            break;
        }
        state.PauseTiming();
        scene.DismissDialogs();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColorPickerRequestToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void Send(QQuickWindow& window, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, window.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
}

QQuickItem* Named(QQuickItem* root, const QString& name) {
    if (!root || root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = Named(child, name))
            return found;
    }
    return nullptr;
}

void BM_ColorPickerTriangleDragStepToFrame(benchmark::State& state) {
    editor_bench::PageBenchWindow scene(WithLastUsedColours);
    if (!OpenToFirstFrame(scene)) {
        state.SkipWithError("the dialog was not shown");
        return;
    }
    QQuickItem* view = scene.Services().Dialogs().TopView();
    QQuickItem* tab = Named(view, QStringLiteral("hslVisibility"));
    QQuickItem* triangle = Named(view, QStringLiteral("colorTraingle"));
    if (!tab || !triangle) {
        state.SkipWithError("no HSL tab or triangle");
        return;
    }
    tab->setProperty("checked", true);
    scene.window.grabWindow();
    // Inside the triangle, left and right of its middle.
    const QPointF centre = triangle->mapToScene({triangle->width() / 2, triangle->height() / 2});
    const double reach = 15;
    Send(scene.window, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    bool left = false;
    for (auto _ : state) {
        left = !left;
        Send(scene.window, QEvent::MouseMove, centre + QPointF(left ? -reach : reach, 4), Qt::LeftButton);
        benchmark::DoNotOptimize(scene.window.grabWindow());
    }
    Send(scene.window, QEvent::MouseButtonRelease, centre, Qt::NoButton);
}
BENCHMARK(BM_ColorPickerTriangleDragStepToFrame)->Unit(benchmark::kMillisecond);

} // namespace
