// Colour reduction and background removal of a 12-megapixel photo-like
// picture. The reduction runs side by side with ImageMagick's
// `convert -colors 8` on the same pixels when that program is installed.
#include "geometry/imaging/ImageWizard.h"
#include "geometry/imaging/RemoveBackgroundFilter.h"

#include "ChildProcess.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// A light, slightly noisy backdrop with a textured, shaded motif in the middle
// and a few specks: smooth gradients and sensor-like noise, as in a photo.
gfx::Image makePhotoLike() {
    gfx::Bitmap bitmap = gfx::Bitmap::make(kWidth, kHeight, gfx::ColorType::RGBA8888Premul);
    std::uint32_t seed = 12345;
    auto noise = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>(seed >> 29) - 4; // -4..3
    };
    auto clamp = [](int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    for (int y = 0; y < kHeight; ++y) {
        std::uint8_t* row = bitmap.pixels() + static_cast<std::size_t>(y) * bitmap.rowBytes();
        for (int x = 0; x < kWidth; ++x) {
            const double dx = (x - kWidth / 2) / 1200.0, dy = (y - kHeight / 2) / 900.0;
            const double r2 = dx * dx + dy * dy;
            int r, g, b;
            if (r2 < 1.0) {
                const double shade = 1.0 - 0.5 * r2;
                const double wave = std::sin(x * 0.013) * std::cos(y * 0.017);
                r = static_cast<int>(200 * shade + 40 * wave);
                g = static_cast<int>(90 * shade + 60 * std::sin(r2 * 9));
                b = static_cast<int>(60 + 50 * wave);
            } else {
                r = g = b = 240 + (x + y) * 10 / (kWidth + kHeight);
            }
            if ((x / 40) % 50 == 7 && (y / 40) % 40 == 3) r = g = b = 20; // specks
            std::uint8_t* p = row + 4 * x;
            p[0] = clamp(r + noise()), p[1] = clamp(g + noise()), p[2] = clamp(b + noise()), p[3] = 255;
        }
    }
    return gfx::Image::fromBitmap(std::move(bitmap));
}

const gfx::Image& photo() {
    static const gfx::Image image = makePhotoLike();
    return image;
}

bool writePpm(const gfx::Image& image, const QString& path) {
    std::ofstream out(path.toStdString(), std::ios::binary);
    out << "P6\n" << image.width() << ' ' << image.height() << "\n255\n";
    std::string row(static_cast<std::size_t>(image.width()) * 3, '\0');
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* p = image.pixels() + static_cast<std::size_t>(y) * image.rowBytes();
        for (int x = 0; x < image.width(); ++x)
            for (int c = 0; c < 3; ++c) row[static_cast<std::size_t>(x) * 3 + c] = static_cast<char>(p[4 * x + c]);
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    return static_cast<bool>(out);
}

// The real program first; a wrapper earlier on PATH would add its own start-up.
QString findConvert() {
    QString program = QStandardPaths::findExecutable("convert", {"/usr/bin"});
    return program.isEmpty() ? QStandardPaths::findExecutable("convert") : program;
}

// Milliseconds of one run, or a negative value when it failed.
double timeConvert(const QString& program, const QStringList& arguments) {
    QProcess process;
    benchsupport::TieToThisProcess(process);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1;
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// FNV-1a of the pixel bytes, row by row.
std::uint64_t pixelHash(const gfx::Image& image) {
    std::uint64_t h = 1469598103934665603ull;
    const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* p = image.pixels() + static_cast<std::size_t>(y) * image.rowBytes();
        for (std::size_t i = 0; i < rowBytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    return h;
}

void BM_ColourReductionVsImageMagick(benchmark::State& state) {
    const gfx::Image& image = photo();
    const QString convert = findConvert();
    QTemporaryDir dir;
    const QString input = dir.filePath("photo.ppm"), output = dir.filePath("reduced.ppm");
    const bool compare = !convert.isEmpty() && dir.isValid() && writePpm(image, input);
    if (!compare) {
        std::fprintf(stderr, "convert (ImageMagick) not found: timing our colour reduction alone\n");
    }
    double oursMs = 0, theirsMs = 0, theirsCopyMs = 0;
    std::uint64_t hash = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        gfx::Image reduced = geometry::ImageWizard::CreateReducedColoursImage(image, 8);
        const double ours = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        benchmark::DoNotOptimize(reduced);
        hash = pixelHash(reduced);
        state.SetIterationTime(ours / 1000);
        oursMs += ours;
        if (!compare) continue;
        const double theirs = timeConvert(convert, {input, "-colors", "8", output});
        const double copy = timeConvert(convert, {input, output}); // reading and writing alone
        if (theirs < 0 || copy < 0) {
            state.SkipWithError("convert failed");
            return;
        }
        theirsMs += theirs, theirsCopyMs += copy;
    }
    const auto n = static_cast<double>(state.iterations());
    // The same while the result stays the same.
    state.SetLabel("pixels " + QByteArray::number(static_cast<qulonglong>(hash), 16).toStdString() +
                   (compare ? "" : ", ImageMagick absent"));
    state.counters["ours_ms"] = oursMs / n;
    if (!compare) return;
    state.counters["imagemagick_ms"] = theirsMs / n;
    state.counters["ratio"] = oursMs / theirsMs;
    // Against the quantising alone: ImageMagick's file reading and writing left out.
    state.counters["ratio_no_io"] = oursMs / std::max(1e-9, theirsMs - theirsCopyMs);
}
BENCHMARK(BM_ColourReductionVsImageMagick)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

long statusKiB(const char* field) {
    QFile file("/proc/self/status");
    if (!file.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(static_cast<int>(std::strlen(field))).trimmed().split(' ')[0].toLong();
    return -1;
}

void resetPeakRss() {
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

void BM_BackgroundRemoval(benchmark::State& state) {
    const gfx::Image& image = photo();
    const bool removeInner = state.range(0) != 0;
    double peakExtraMiB = 0;
    for (auto _ : state) {
        resetPeakRss();
        const long before = statusKiB("VmRSS:");
        gfx::Image result;
        geometry::RemoveBackgroundFilter::Process(image, {245, 245, 245}, 10, removeInner, 30,
                                                  [&](gfx::Image out) { result = std::move(out); });
        benchmark::DoNotOptimize(result);
        peakExtraMiB = std::max(peakExtraMiB, static_cast<double>(statusKiB("VmHWM:") - before) / 1024);
    }
    state.counters["peak_extra_MiB"] = peakExtraMiB;
    state.counters["megapixels"] = static_cast<double>(kWidth) * kHeight / 1e6;
}
BENCHMARK(BM_BackgroundRemoval)->Arg(0)->Arg(1)->ArgName("removeInner")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
