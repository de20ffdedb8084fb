// Tracing plus curve fitting of two generated 4000 x 3000 bitmaps (a scanned
// drawing and a thresholded photo): in this process, and as whole processes
// side by side with the potrace program on a PBM of the same pixels when it is
// installed. "ours/potrace" is the time ratio and "mem_ours/potrace" the peak
// memory ratio of one run each.
#include "document/CraftingDocument.h"
#include "document/PathElement.h"
#include "document/RootElement.h"
#include "geometry/border/CraftingBorderAlgorithm.h"
#include "geometry/tracing/BorderTracerAlgorithm.h"
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "gfx/Paint.h"
#include "gfx/Path.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "TestPaths.h"
#include "ChildProcess.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

struct Bits {
    std::vector<std::uint8_t> bytes; // one byte per pixel, 1 = ink
    QByteArray pbm;                  // the same pixels for potrace
};

struct Random {
    std::uint32_t seed;
    float next() { // 0 .. 1
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }
};

QByteArray toPbm(const std::vector<std::uint8_t>& bytes) {
    QByteArray pbm = "P4\n" + QByteArray::number(kWidth) + " " + QByteArray::number(kHeight) + "\n";
    const int rowBytes = (kWidth + 7) / 8;
    const qsizetype header = pbm.size();
    pbm.resize(header + static_cast<qsizetype>(rowBytes) * kHeight, '\0');
    auto* out = reinterpret_cast<std::uint8_t*>(pbm.data() + header);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (bytes[static_cast<std::size_t>(y) * kWidth + x])
                out[static_cast<std::size_t>(y) * rowBytes + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    return pbm;
}

Bits finish(std::vector<std::uint8_t> bytes) {
    Bits bits;
    bits.pbm = toPbm(bytes);
    bits.bytes = std::move(bytes);
    return bits;
}

// Ink drawings on a page: pen curves of several widths, circles, filled
// shapes, hatching, rows of letter-like marks and scanner specks.
Bits makeScannedDrawing() {
    gfx::Bitmap bitmap = gfx::Bitmap::make(kWidth, kHeight, gfx::ColorType::Alpha8);
    gfx::Canvas canvas(bitmap);
    Random r{2024};
    gfx::Paint pen;
    pen.setAntiAlias(true);
    pen.setStyle(gfx::Paint::Style::Stroke);
    pen.setStrokeCap(gfx::Paint::Cap::Round);
    pen.setStrokeJoin(gfx::Paint::Join::Round);
    for (int i = 0; i < 260; ++i) {
        gfx::Path curve;
        float x = r.range(0, kWidth), y = r.range(0, kHeight);
        curve.moveTo(x, y);
        for (int k = 0; k < 4; ++k) {
            const float x3 = x + r.range(-500, 500), y3 = y + r.range(-400, 400);
            curve.cubicTo(x + r.range(-300, 300), y + r.range(-300, 300), x3 + r.range(-300, 300),
                          y3 + r.range(-300, 300), x3, y3);
            x = x3, y = y3;
        }
        pen.setStrokeWidth(r.range(2, 14));
        canvas.drawPath(curve, pen);
    }
    for (int i = 0; i < 120; ++i) {
        gfx::Path circle;
        const float cx = r.range(0, kWidth), cy = r.range(0, kHeight), radius = r.range(20, 260);
        circle.moveTo(cx + radius, cy);
        circle.arcTo(radius, radius, 0, false, true, cx - radius, cy);
        circle.arcTo(radius, radius, 0, false, true, cx + radius, cy);
        circle.close();
        pen.setStrokeWidth(r.range(3, 10));
        canvas.drawPath(circle, pen);
    }
    gfx::Paint fill;
    fill.setAntiAlias(true);
    for (int i = 0; i < 60; ++i) {
        gfx::Path blob;
        const float cx = r.range(0, kWidth), cy = r.range(0, kHeight);
        blob.moveTo(cx, cy);
        for (int k = 0; k < 5; ++k)
            blob.quadTo(cx + r.range(-200, 200), cy + r.range(-200, 200), cx + r.range(-150, 150),
                        cy + r.range(-150, 150));
        blob.close();
        canvas.drawPath(blob, fill);
    }
    pen.setStrokeWidth(3);
    for (int i = 0; i < 40; ++i) { // hatched patches
        const float x0 = r.range(0, kWidth - 300), y0 = r.range(0, kHeight - 300);
        for (int k = 0; k < 20; ++k) {
            gfx::Path line;
            line.moveTo(x0 + k * 14, y0);
            line.lineTo(x0 + k * 14 + 80, y0 + 280);
            canvas.drawPath(line, pen);
        }
    }
    for (int row = 0; row < 30; ++row) { // handwriting-like marks
        const float y0 = 80 + row * 95;
        for (int k = 0; k < 90; ++k) {
            if (r.next() < 0.2f) continue;
            gfx::Path mark;
            const float x0 = 60 + k * 43;
            mark.moveTo(x0, y0 + r.range(0, 30));
            mark.cubicTo(x0 + r.range(-10, 30), y0 - 20, x0 + r.range(0, 40), y0 + 60, x0 + 30, y0 + r.range(0, 40));
            pen.setStrokeWidth(r.range(2, 5));
            canvas.drawPath(mark, pen);
        }
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        const std::uint8_t* row = bitmap.pixels() + static_cast<std::size_t>(y) * bitmap.rowBytes();
        for (int x = 0; x < kWidth; ++x) bytes[static_cast<std::size_t>(y) * kWidth + x] = row[x] > 127 ? 1 : 0;
    }
    for (int i = 0; i < 3000; ++i) { // specks
        const int x = static_cast<int>(r.range(0, kWidth - 3)), y = static_cast<int>(r.range(0, kHeight - 3));
        const int size = 1 + static_cast<int>(r.next() * 3);
        for (int dy = 0; dy < size; ++dy)
            for (int dx = 0; dx < size; ++dx) bytes[static_cast<std::size_t>(y + dy) * kWidth + x + dx] ^= 1;
    }
    return finish(std::move(bytes));
}

// Smooth value noise of several octaves and a light gradient, thresholded at
// its middle grey, as a photo thresholded to black and white looks.
Bits makeThresholdedPhoto() {
    struct Octave {
        int cell;
        float weight;
    };
    const Octave octaves[] = {{480, 0.5f}, {160, 0.25f}, {48, 0.15f}, {12, 0.1f}};
    Random r{777};
    std::vector<float> value(static_cast<std::size_t>(kWidth) * kHeight, 0.0f);
    for (const Octave& o : octaves) {
        const int gw = kWidth / o.cell + 2, gh = kHeight / o.cell + 2;
        std::vector<float> grid(static_cast<std::size_t>(gw) * gh);
        for (float& g : grid) g = r.next();
        for (int y = 0; y < kHeight; ++y) {
            const int gy = y / o.cell;
            const float fy = static_cast<float>(y % o.cell) / o.cell, sy = fy * fy * (3 - 2 * fy);
            for (int x = 0; x < kWidth; ++x) {
                const int gx = x / o.cell;
                const float fx = static_cast<float>(x % o.cell) / o.cell, sx = fx * fx * (3 - 2 * fx);
                const float* g0 = &grid[static_cast<std::size_t>(gy) * gw + gx];
                const float* g1 = g0 + gw;
                const float top = g0[0] + (g0[1] - g0[0]) * sx, bottom = g1[0] + (g1[1] - g1[0]) * sx;
                value[static_cast<std::size_t>(y) * kWidth + x] += o.weight * (top + (bottom - top) * sy);
            }
        }
    }
    std::vector<std::uint8_t> bytes(value.size());
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * kWidth + x;
            bytes[i] = value[i] + 0.08f * (static_cast<float>(x) / kWidth - 0.5f) > 0.5f ? 1 : 0;
        }
    return finish(std::move(bytes));
}

const Bits& scannedDrawing() {
    static const Bits bits = makeScannedDrawing();
    return bits;
}

const Bits& thresholdedPhoto() {
    static const Bits bits = makeThresholdedPhoto();
    return bits;
}

// One run of a program to its end under run-measured: wall and processor
// time (user plus system) and peak resident memory.
struct Run {
    double wall = -1;
    double cpu = 0;
    double peakMiB = 0;
};

Run runProgram(const QString& program, const QStringList& args) {
    QProcess process;
    benchsupport::TieToThisProcess(process);
    process.start(testing_support::ProgramPath("run-measured"), QStringList{program} + args);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    const QList<QByteArray> fields = process.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 4) return {};
    return {fields[0].toDouble(), fields[1].toDouble() + fields[2].toDouble(), fields[3].toDouble() / 1024.0};
}

std::uint64_t fnv1a(const QByteArray& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (const char c : bytes) h = (h ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
    return h;
}

// Both programs as whole processes on the same PBM file, each writing an SVG
// file: ours (trace-pbm, built beside this benchmark) and potrace. One run of
// each per iteration, so the ratios come from one machine state. The time is
// processor time (both are single-threaded; on a shared machine wall time
// mostly measures the neighbours), wall time is a counter. The label carries
// a hash of our SVG, which stays the same while the output does.
void compareWithPotrace(benchmark::State& state, const Bits& bits) {
    static const QString potrace = QStandardPaths::findExecutable(QStringLiteral("potrace"));
    // TRACE_PBM names another build of trace-pbm, to compare two versions.
    const QString ourProgram = qEnvironmentVariableIsEmpty("TRACE_PBM") ? testing_support::ProgramPath("trace-pbm")
                                                                          : qEnvironmentVariable("TRACE_PBM");
    QTemporaryDir dir;
    const QString pbm = dir.filePath(QStringLiteral("in.pbm"));
    const QString ourSvg = dir.filePath(QStringLiteral("ours.svg"));
    QFile file(pbm);
    if (!file.open(QIODevice::WriteOnly) || file.write(bits.pbm) != bits.pbm.size()) {
        state.SkipWithError("cannot write the PBM");
        return;
    }
    file.close();
    double ours = 0, ourWall = 0, theirs = 0, theirWall = 0, ourPeak = 0, theirPeak = 0;
    for (auto _ : state) {
        const Run run = runProgram(ourProgram, {pbm, ourSvg});
        if (run.wall < 0) {
            state.SkipWithError("trace-pbm failed");
            return;
        }
        state.SetIterationTime(run.cpu);
        ours += run.cpu;
        ourWall += run.wall;
        ourPeak = std::max(ourPeak, run.peakMiB);
        if (!potrace.isEmpty()) {
            const Run peer = runProgram(potrace, {QStringLiteral("-b"), QStringLiteral("svg"), QStringLiteral("-o"),
                                                  dir.filePath(QStringLiteral("potrace.svg")), pbm});
            theirs += peer.cpu;
            theirWall += peer.wall;
            theirPeak = std::max(theirPeak, peer.peakMiB);
        }
    }
    QFile svg(ourSvg);
    const QByteArray written = svg.open(QIODevice::ReadOnly) ? svg.readAll() : QByteArray();
    state.SetLabel("svg " + QByteArray::number(static_cast<qulonglong>(fnv1a(written)), 16).toStdString() +
                   (potrace.isEmpty() ? ", potrace not installed" : ""));
    const auto n = static_cast<double>(state.iterations());
    state.counters["wall_ms"] = ourWall / n * 1e3;
    state.counters["ours_MiB"] = ourPeak;
    if (theirs > 0) {
        state.counters["potrace_ms"] = theirs / n * 1e3;
        state.counters["potrace_wall_ms"] = theirWall / n * 1e3;
        state.counters["potrace_MiB"] = theirPeak;
        state.counters["ours/potrace"] = ours / theirs;
        state.counters["mem_ours/potrace"] = ourPeak / theirPeak;
    }
}

// The tracer alone, in this process, on bytes already in memory.
void traceInProcess(benchmark::State& state, const Bits& bits) {
    std::size_t shapes = 0;
    for (auto _ : state) {
        geometry::BorderTracerAlgorithm tracer;
        const auto result = tracer.Convert01BitmapToPathEdges(bits.bytes, kWidth, kHeight, 1);
        benchmark::DoNotOptimize(result.data());
        shapes = result.size();
    }
    state.counters["shapes"] = static_cast<double>(shapes);
}

void BM_TraceScannedDrawing(benchmark::State& state) { traceInProcess(state, scannedDrawing()); }
void BM_TraceThresholdedPhoto(benchmark::State& state) { traceInProcess(state, thresholdedPhoto()); }
void BM_ScannedDrawingProcessVsPotrace(benchmark::State& state) { compareWithPotrace(state, scannedDrawing()); }
void BM_ThresholdedPhotoProcessVsPotrace(benchmark::State& state) { compareWithPotrace(state, thresholdedPhoto()); }

// A border round a 600 x 400 mm selection of filled blobs and rings: the
// bitmap hits the 2000-pixel cap.
std::unique_ptr<document::ICraftingDocument> makeLargeSelection() {
    auto doc = document::CraftingDocument::Create();
    doc->SetupEmptyDocument(700, 500);
    auto& root = dynamic_cast<document::RootElement&>(*doc->RootElement());
    Random r{31};
    for (int i = 0; i < 40; ++i) {
        auto path = std::make_unique<document::PathElement>();
        const float cx = r.range(40, 560), cy = r.range(40, 360), radius = r.range(10, 40);
        std::string d = "M" + std::to_string(cx + radius) + "," + std::to_string(cy);
        for (int k = 1; k <= 12; ++k) {
            const float a = static_cast<float>(k) * 3.14159265f / 6, rr = radius * r.range(0.7f, 1.3f);
            d += " Q" + std::to_string(cx + rr * std::cos(a - 0.26f)) + "," + std::to_string(cy + rr * std::sin(a - 0.26f)) +
                 " " + std::to_string(cx + radius * std::cos(a)) + "," + std::to_string(cy + radius * std::sin(a));
        }
        d += " Z M" + std::to_string(cx + radius * 0.4f) + "," + std::to_string(cy) + " h-" +
             std::to_string(radius * 0.8f) + " v" + std::to_string(radius * 0.3f) + " h" + std::to_string(radius * 0.8f) + " Z";
        path->SetPathD(d);
        path->SetPathType(document::CraftingPathType::print);
        path->SetFill(document::CraftingDocumentRGB{0, 0, 0});
        path->SetFillRule(document::FillRule::evenodd);
        path->SetIsSelected(true);
        root.Add(std::move(path));
    }
    auto frame = std::make_unique<document::PathElement>();
    frame->SetPathD("M0,0 H600 V400 H0 Z");
    frame->SetIsSelected(true);
    root.Add(std::move(frame));
    return doc;
}

void BM_CreateBorderAtTheCap(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = makeLargeSelection();
        geometry::CraftingBorderAlgorithm border;
        border.MaterialColorAsHexString = "#ff0000";
        border.AddBorderMarginInMm = 3;
        border.ExcludeHolesSwitch = true;
        border.IsRoundCorner = true;
        border.Document = doc.get();
        state.ResumeTiming();
        benchmark::DoNotOptimize(border.CreateBorder([](std::pair<std::function<void()>, bool>) {}));
    }
}

BENCHMARK(BM_CreateBorderAtTheCap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceScannedDrawing)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TraceThresholdedPhoto)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ScannedDrawingProcessVsPotrace)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ThresholdedPhotoProcessVsPotrace)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
