// The preview canvases and the rulers: a project preview frame of 500 pieces
// (print and cut passes; what the GUI thread prepares, then what the worker
// draws), the insert-image border trace of a 4000 x 3000 picture, and one
// ruler redraw (both band images) at the smallest and the largest zoom.
#include "EditorBenchSupport.h"

#include "editor/canvas/CraftingCanvasRuler.h"
#include "editor/canvas/ProjectPreviewItem.h"
#include "geometry/border/CraftingBorderAlgorithm.h"
#include "geometry/tracing/BorderTracerAlgorithm.h"
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "gfx/Codec.h"
#include "shell/viewmodels/BindableBase.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <climits>
#include "TestPaths.h"

namespace {

// The project page's view model as far as the preview reads it.
class PreviewModel : public shell::BindableBase, public editor::ICraftingProjectPreviewViewModel {
public:
    std::shared_ptr<document::ICraftingDocument> document;
    gfx::Matrix draw = gfx::Matrix::makeAll(0, 0, 0, 0, 0, 0, 0, 0, 0);
    shell::BindableBase* Notifier() override { return this; }
    std::shared_ptr<document::ICraftingDocument> CurrentCraftingDocument() override { return document; }
    gfx::Matrix DrawMatrix() const override { return draw; }
    void SetDrawMatrix(const gfx::Matrix& matrix) override { draw = matrix; }
    float CraftingMatWidthInMm() const override { return 304.8f; }
    float CraftingMatHeightInMm() const override { return 304.8f; }
    QString CraftingMatImage() const override { return QStringLiteral("Mat_12x12"); }
    QColor SelectedMaterialColor() const override { return QColor(255, 255, 255); }
    std::optional<QString> SelectedMaterialSizeKey() const override { return QStringLiteral("12-inch-by-12-inch"); }
    float MaterialSizeWidthInMm() const override { return 304.8f; }
    float MaterialSizeHeightInMm() const override { return 304.8f; }
    bool CanPrint() const override { return true; }
    void SetHasSelection(bool) override {}
    bool ManualSwitch() const override { return false; }
    int ArrangeCutPieces() const override { return 0; }
    float ZoomByPercentage() const override { return 100; }
    void IncrementPreviewRedrawCounter() override {}
    void IncrementPreviewResetSelectionCounter() override {}
    void BumpPrintElements() override {}
};

struct ProjectPreview {
    PreviewModel vm;
    editor::ProjectPreviewItem item;
    ProjectPreview() {
        vm.document = editor_bench::Design(500);
        item.setSize(QSizeF(1280, 800));
        item.SetViewModel(&vm, &vm);
        item.ZoomToCanvas();
    }
};

void BM_ProjectPreviewPrepare(benchmark::State& state) {
    ProjectPreview preview;
    gfx::Matrix full;
    for (auto _ : state)
        benchmark::DoNotOptimize(preview.item.MakePainter(1280, 800, full));
}
BENCHMARK(BM_ProjectPreviewPrepare)->Unit(benchmark::kMillisecond);

void BM_ProjectPreviewRender(benchmark::State& state) {
    ProjectPreview preview;
    gfx::Matrix full;
    const std::function<void(gfx::Canvas&)> painter = preview.item.MakePainter(1280, 800, full);
    gfx::Bitmap surface;
    surface.allocate(1280, 800, gfx::ColorType::ARGB32Premul);
    for (auto _ : state) {
        gfx::Canvas canvas(surface);
        painter(canvas);
        canvas.flush();
    }
}
BENCHMARK(BM_ProjectPreviewRender)->Unit(benchmark::kMillisecond);

void BM_BorderTrace(benchmark::State& state) {
    QFile file(testing_support::TestDataPath(QStringLiteral("/document/images/picture-4000x3000.png")));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("picture-4000x3000.png missing");
        return;
    }
    const QByteArray bytes = file.readAll();
    const gfx::DecodeResult decoded = gfx::Codec::decode(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())));
    for (auto _ : state) {
        const auto bitmap = geometry::CraftingBorderAlgorithm::CreateBitmapForBorderImage(decoded.image, 3, false, false);
        geometry::BorderTracerAlgorithm tracer;
        benchmark::DoNotOptimize(
            tracer.Convert01BitmapToPathEdges(bitmap->bytes, bitmap->finalWidth, bitmap->finalHeight, INT_MAX));
    }
}
BENCHMARK(BM_BorderTrace)->Unit(benchmark::kMillisecond);

// Both band images of a 1920 x 1080 view at 0.01 and 1000 pixels per millimetre.
void BM_RulerRedraw(benchmark::State& state) {
    const float scale = state.range(0) == 0 ? 0.01f : 1000.0f;
    editor::CraftingCanvasRuler ruler;
    ruler.SurfaceWidth = 1920;
    ruler.SurfaceHeight = 1080;
    ruler.DocumentTransform = gfx::Matrix::then(gfx::Matrix::scale(scale, scale), gfx::Matrix::translate(300, 200));
    const gfx::Rect top = ruler.HorizontalBand();
    const gfx::Rect left = gfx::Rect::fromLTRB(68, 100, 100, ruler.VerticalBand().bottom);
    gfx::Bitmap topImage, leftImage;
    topImage.allocate(static_cast<int>(top.width()), static_cast<int>(top.height()), gfx::ColorType::ARGB32Premul);
    leftImage.allocate(static_cast<int>(left.width()), static_cast<int>(left.height()), gfx::ColorType::ARGB32Premul);
    for (auto _ : state) {
        for (auto [bitmap, area] : {std::pair{&topImage, top}, std::pair{&leftImage, left}}) {
            bitmap->eraseColor(0);
            gfx::Canvas canvas(*bitmap);
            canvas.translate(-area.left, -area.top);
            ruler.Canvas = &canvas;
            ruler.VisibleArea = area;
            ruler.Draw(300, 200, gfx::Rect::fromLTRB(50, 30, 120, 60));
        }
    }
}
BENCHMARK(BM_RulerRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
