// The first draw of one closed cut path of 300,000 line segments crossing a
// 300 x 200 mm sheet, as the editor's tiles draw it on a 1280 x 752 view
// fitted to the sheet: the time until the sheet shows in every tile of the
// view, and until every tile of the view holds the whole path. Beside it
// Inkscape exports the same path with the same looks to a PNG of the view's
// size (and, for its own start and export, the sheet alone), when installed.
#include "EditorBenchSupport.h"
#include "../support/ChildProcess.h"
#include "../support/Millis.h"
#include "../support/Waits.h"

#include "editor/canvas/EditorCanvasContent.h"
#include "editor/canvas/render/TileRenderer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace {

using editor::render::TileLayer;
using editor::render::TileRange;
using editor::render::TileRenderer;

constexpr int kSegments = 300000;
constexpr int kViewWidth = 1280, kViewHeight = 752;

// x steps by 1 mm and wraps at 300, y by 7 mm and wraps at 200: every segment
// crosses others, the long ones the whole sheet.
std::string BigPathData() {
    std::string d = "M0 0";
    d.reserve(std::size_t(kSegments) * 9);
    for (int k = 0; k < kSegments; ++k)
        d += " L" + std::to_string(k % 300) + " " + std::to_string(7 * k % 200);
    return d + " Z";
}

std::shared_ptr<document::ICraftingDocument> BigPathDesign() {
    static const std::string kyx = "<kyx version=\"1.0\" width=\"300mm\" height=\"200mm\" viewBox=\"0 0 300 200\" "
                                   "xmlns=\"http://www.w3.org/2000/svg\"><path crafting-type=\"cut\" fill=\"none\" "
                                   "stroke=\"#000000\" d=\"" +
                                   BigPathData() + "\"/></kyx>";
    std::istringstream stream(kyx);
    auto doc = std::make_shared<document::CraftingDocument>();
    doc->OpenKYX(stream);
    return doc;
}

// The editor on the design, fitted to the view as the page's first zoom does.
struct BigPathEditor {
    BigPathEditor() : vm(editor::EditorServices{}) {
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("CraftingDocument"), QVariant::fromValue(BigPathDesign()));
        vm.Initialize(parameters);
        controller.SetViewModel(&vm);
        controller.SetViewSize(QSizeF(kViewWidth, kViewHeight));
        controller.ZoomToCanvas();
    }
    float Level() const { return controller.PaintMatrix().getScaleX(); }
    // The view in level pixels, on whole pixels as the canvas places its tiles.
    gfx::Rect Visible() const {
        const gfx::Matrix paint = controller.PaintMatrix();
        return gfx::Rect::fromXYWH(-std::round(paint.getTranslateX()), -std::round(paint.getTranslateY()),
                                   static_cast<float>(controller.SurfaceWidth()),
                                   static_cast<float>(controller.SurfaceHeight()));
    }
    editor::CraftingMachineCanvasPageViewModel vm;
    editor::EditorCanvasController controller;
};

// Every tile of the view meeting the sheet holds a picture, whole or not.
bool SheetShows(const TileRenderer& renderer, float level, const gfx::Rect& visible, const gfx::Rect& sheet) {
    const TileRange range = TileRange::Covering(visible);
    for (int row = range.firstRow; row <= range.lastRow; ++row) {
        for (int col = range.firstCol; col <= range.lastCol; ++col) {
            const editor::render::TileIndex index{col, row};
            if (!index.LevelRect().intersects(sheet))
                continue;
            const TileRenderer::Tile* tile = renderer.Find({level, TileLayer::Full, index});
            if (!tile || tile->image.isNull())
                return false;
        }
    }
    return true;
}

struct FirstDraw {
    double matMs = 0, drawnMs = 0;
    int tiles = 0;
    bool done = false;
};

// A fresh design, nothing of it prepared before, drawn by a fresh renderer.
FirstDraw DrawBigPathOnce() {
    FirstDraw result;
    auto editor = std::make_unique<BigPathEditor>();
    const auto content = std::make_shared<const editor::EditorCanvasContent>(editor->controller.Content(true));
    const float level = editor->Level();
    const gfx::Rect visible = editor->Visible();
    const gfx::Rect sheet = gfx::Rect::fromLTRB(0, 0, 300 * level, 200 * level);
    result.tiles = TileRange::Covering(visible).Count();
    TileRenderer renderer;
    QElapsedTimer clock;
    clock.start();
    renderer.SetContent(content);
    renderer.Request({TileRenderer::Wanted{level, visible, {TileLayer::Full}, true}});
    if (!benchsupport::WaitUntil([&] { return SheetShows(renderer, level, visible, sheet); }, 600000, 1))
        return result;
    result.matMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    if (!benchsupport::WaitUntil([&] { return renderer.Covered(level, visible, TileLayer::Full); }, 600000, 1))
        return result;
    result.drawnMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    result.done = true;
    renderer.WaitForDone();
    return result;
}

void BM_BigPathFirstDraw(benchmark::State& state) {
    FirstDraw drawn;
    for (auto _ : state) {
        drawn = DrawBigPathOnce();
        if (!drawn.done) {
            state.SkipWithError("the view was not drawn");
            break;
        }
        state.SetIterationTime(drawn.drawnMs / 1000.0);
    }
    state.counters["mat_ms"] = drawn.matMs;
    state.counters["drawn_ms"] = drawn.drawnMs;
    state.counters["tiles"] = drawn.tiles;
}
BENCHMARK(BM_BigPathFirstDraw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The sheet and the path with the canvas's looks for a cut path (its material
// fill, the material edge, the white edging and the black line, widths in view
// pixels), on the view's area of the document.
QByteArray PeerSvg(const gfx::Rect& viewInMm, float pixelsPerMm, bool withPath) {
    const auto mm = [](double v) { return QByteArray::number(v, 'f', 4); };
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
                     QByteArray::number(kViewWidth) + "\" height=\"" + QByteArray::number(kViewHeight) +
                     "\" viewBox=\"" + mm(viewInMm.left) + " " + mm(viewInMm.top) + " " + mm(viewInMm.width()) + " " +
                     mm(viewInMm.height()) + "\"><rect x=\"0\" y=\"0\" width=\"300\" height=\"200\" fill=\"#ffffff\"/>";
    if (withPath) {
        const double px = 1.0 / pixelsPerMm;
        svg += "<defs><path id=\"p\" d=\"" + QByteArray::fromStdString(BigPathData()) + "\"/></defs>";
        svg += "<use xlink:href=\"#p\" fill=\"#ffffff\" stroke=\"#ffffff\" stroke-width=\"" + mm(px) + "\"/>";
        svg += "<use xlink:href=\"#p\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"" + mm(3 * px) + "\"/>";
        svg += "<use xlink:href=\"#p\" fill=\"none\" stroke=\"#000000\" stroke-width=\"" + mm(px) + "\"/>";
    }
    return svg + "</svg>";
}

// Inkscape's whole export, start to end: the path, then the sheet alone.
void BM_BigPathInkscapeExport(benchmark::State& state) {
    const QString inkscape = QStandardPaths::findExecutable(QStringLiteral("inkscape"));
    if (inkscape.isEmpty()) {
        state.SkipWithError("Inkscape is not installed");
        return;
    }
    const BigPathEditor editor;
    const float level = editor.Level();
    const gfx::Rect visible = editor.Visible();
    const gfx::Rect viewInMm = gfx::Matrix::scale(1 / level, 1 / level).mapRect(visible);
    QTemporaryDir dir;
    const auto write = [&](const QString& name, bool withPath) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(PeerSvg(viewInMm, level, withPath)) > 0;
    };
    if (!write(QStringLiteral("path.svg"), true) || !write(QStringLiteral("sheet.svg"), false)) {
        state.SkipWithError("the SVG files could not be written");
        return;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    env.insert("XDG_DATA_HOME", dir.filePath("data"));
    env.insert("XDG_CACHE_HOME", dir.filePath("cache"));
    const auto exportPng = [&](const QString& name) {
        QProcess process;
        process.setProcessEnvironment(env);
        benchsupport::TieToThisProcess(process);
        process.start(inkscape, {QStringLiteral("--export-type=png"),
                                 QStringLiteral("--export-filename=") + dir.filePath(name + ".png"),
                                 QStringLiteral("--export-area-page"), QStringLiteral("-w"),
                                 QString::number(kViewWidth), QStringLiteral("-h"), QString::number(kViewHeight),
                                 dir.filePath(name + ".svg")});
        return process.waitForFinished(600000) && process.exitCode() == 0 &&
               QFile::exists(dir.filePath(name + ".png"));
    };
    // Its first start makes its profile.
    if (!exportPng(QStringLiteral("sheet"))) {
        state.SkipWithError("Inkscape did not export");
        return;
    }
    double pathMs = 0, sheetMs = 0;
    FirstDraw ours;
    bool exported = true;
    for (auto _ : state) {
        pathMs = benchsupport::Millis([&] { exported = exportPng(QStringLiteral("path")) && exported; });
        sheetMs = benchsupport::Millis([&] { exported = exportPng(QStringLiteral("sheet")) && exported; });
        ours = DrawBigPathOnce();
        state.SetIterationTime(pathMs / 1000.0);
    }
    if (!exported || !ours.done) {
        state.SkipWithError(exported ? "the view was not drawn" : "Inkscape did not export");
        return;
    }
    state.counters["inkscape_ms"] = pathMs;
    state.counters["inkscape_sheet_ms"] = sheetMs;
    state.counters["ours_ms"] = ours.drawnMs;
    // Ours against its whole export, and against what the path itself cost
    // it (its start and the sheet's export left out).
    state.counters["ours_per_inkscape"] = ours.drawnMs / pathMs;
    state.counters["ours_per_inkscape_drawing"] = ours.drawnMs / std::max(pathMs - sheetMs, 1.0);
}
BENCHMARK(BM_BigPathInkscapeExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace
