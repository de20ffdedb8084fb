// The sample and shape gallery on screen with 300 shapes: from the
// navigation call to the first frame with its cards (their thumbnails are
// made on a worker and land later), and one scroll step of the grid until
// the next frame.
#include "PageBenchWindow.h"

#include "core/IPreferences.h"
#include "editor/packages/CraftingSamplesOrShapesService.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

Q_IMPORT_QML_PLUGIN(Stitchwork_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_EditorPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_PagesPlugin)

namespace {

using editor_bench::PageBenchWindow;

// A window whose samples folder lists 300 shapes, each a star of its own size.
struct GalleryWindow {
    QTemporaryDir data;
    PageBenchWindow page{[this](shell::ServiceRegistry& r) {
        editor::PackageServiceContext context;
        context.preferences = r.resolve<core::IPreferences>();
        context.localDataFolder = data.path();
        auto samples = std::make_shared<editor::CraftingSamplesOrShapesService>(context);
        QByteArray list = "[";
        for (int i = 0; i < 300; ++i)
            list += QByteArray(i ? "," : "") + R"({"type": 1, "shape_paths_data": ["M50 5 L61 39 L97 39 L68 61 L79 )" +
                    QByteArray::number(60 + i % 40) + R"( L50 74 L21 95 L32 61 L3 39 L39 39 Z"]})";
        QDir().mkpath(samples->FolderPath());
        QFile file(QDir(samples->FolderPath()).filePath(QStringLiteral("shapes-samples-list.json")));
        if (file.open(QIODevice::WriteOnly))
            file.write(list + "]");
        r.addInstance<editor::ICraftingSamplesOrShapesService>(samples);
    }};
};

const shell::NavigationParameters kShapes{{QStringLiteral("InsertShapeClicked"), true}};

void BM_GalleryOf300ShapesUntilItsFirstFrame(benchmark::State& state) {
    GalleryWindow gallery;
    for (auto _ : state) {
        const bool shown = gallery.page.NavigateUntilShown(QStringLiteral("DesignsAndShapesPopUp"), kShapes);
        state.PauseTiming();
        if (!shown) {
            state.SkipWithError("the gallery was not shown");
            break;
        }
        gallery.page.GoBack();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GalleryOf300ShapesUntilItsFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_GalleryScrollStep(benchmark::State& state) {
    GalleryWindow gallery;
    if (!gallery.page.NavigateUntilShown(QStringLiteral("DesignsAndShapesPopUp"), kShapes)) {
        state.SkipWithError("the gallery was not shown");
        return;
    }
    auto* grid = gallery.page.window.contentItem()->findChild<QQuickItem*>(QStringLiteral("galleryGrid"));
    if (!grid) {
        state.SkipWithError("no grid");
        return;
    }
    double y = 0;
    for (auto _ : state) {
        const double end = grid->property("contentHeight").toDouble() - grid->height();
        y = y + 120 > end ? 0 : y + 120;
        if (!gallery.page.UntilNextFrame([&] { return grid->setProperty("contentY", y); })) {
            state.SkipWithError("no frame after the scroll");
            break;
        }
    }
}
BENCHMARK(BM_GalleryScrollStep)->Unit(benchmark::kMillisecond);

} // namespace
