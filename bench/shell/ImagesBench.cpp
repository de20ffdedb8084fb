#include "gfx/PdfDocument.h"
#include "Waits.h"
#include "shell/images/SvgUtility.h"
#include "shell/platform/PdfFilePrintDialogs.h"
#include "shell/platform/PrintService.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace shell;

namespace {

// An icon of the usual kind: a 24-unit grid with a few curved paths.
const QByteArray kIcon = R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
<path d="M12 2C6.48 2 2 6.48 2 12s4.48 10 10 10 10-4.48 10-10S17.52 2 12 2zm0 18c-4.41 0-8-3.59-8-8s3.59-8 8-8 8 3.59 8 8-3.59 8-8 8z"/>
<path d="M11 7h2v6h-2zm0 8h2v2h-2z" fill="#c00"/></svg>)";

// Miss: the SVG read, drawn and encoded.
void BM_SvgToPngMiss(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SvgUtility::SvgStreamToPng(kIcon));
}
BENCHMARK(BM_SvgToPngMiss)->Unit(benchmark::kMicrosecond);

// Hit: the cached bytes of an embedded icon.
void BM_SvgToPngHit(benchmark::State& state) {
    SvgUtility svg;
    svg.LoadPngFromResourceName("icon-a.svg");
    for (auto _ : state) benchmark::DoNotOptimize(svg.LoadPngFromResourceName("icon-a.svg"));
}
BENCHMARK(BM_SvgToPngHit)->Unit(benchmark::kMicrosecond);

// One A4 page with print-and-cut marks and a drawing, rendered at 300 dpi and printed to a PDF file.
void BM_PrintA4PageAt300Dpi(benchmark::State& state) {
    constexpr float mm = 72.0f / 25.4f;
    gfx::PdfDocument pdf;
    gfx::Canvas* canvas = pdf.beginPage(210 * mm, 297 * mm);
    for (auto [x, y] : {std::pair{10.f, 10.f}, {190.f, 10.f}, {10.f, 277.f}})
        canvas->drawRect(gfx::Rect::fromXYWH(x * mm, y * mm, 10 * mm, 10 * mm), gfx::Paint(gfx::colorARGB(255, 0, 0, 0)));
    canvas->drawRect(gfx::Rect::fromXYWH(40 * mm, 60 * mm, 130 * mm, 170 * mm), gfx::Paint(gfx::colorARGB(255, 200, 40, 90)));
    pdf.close();
    const QByteArray bytes(reinterpret_cast<const char*>(pdf.bytes().data()), qsizetype(pdf.bytes().size()));
    QTemporaryDir dir;
    auto dialogs = std::make_shared<PdfFilePrintDialogs>(dir.filePath("out.pdf"));
    PrintService service(dialogs);
    for (auto _ : state)
        benchmark::DoNotOptimize(benchsupport::Await(service.Print(bytes, QString("A4"), QString(), QString("A4-portrait")),
                                                     "Print"));
}
BENCHMARK(BM_PrintA4PageAt300Dpi)->Unit(benchmark::kMillisecond);

} // namespace
