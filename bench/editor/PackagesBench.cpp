// Downloaded packages: unpacking a 20 MB package (time, and the process's
// peak memory, which must stay well below the package's size since entries
// stream from the file), the samples list served from its cache, and the
// gallery's thumbnails for 100 sample designs.
#include "../support/PeakMemory.h"
#include "pages/editor/GalleryThumbnails.h"
#include "editor/packages/CraftingSamplesOrShapesService.h"
#include "editor/packages/PackageExtractor.h"
#include "editor/packages/PackageServiceContext.h"
#include "shell/preferences/SettingsPreferences.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zip.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kEntries = 40;
constexpr int kEntryBytes = 512 * 1024; // 40 x 512 KiB of noise: a 20 MiB package

// Writes the entries as files in chunks and zips them from there, so making
// the package never holds it in memory.
QString MakePackage(const QTemporaryDir& dir) {
    std::uint32_t state = 2463534242u;
    std::vector<char> chunk(64 * 1024);
    const QString package = dir.filePath("package.zip");
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(package).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (int i = 0; i < kEntries; ++i) {
        const QString name = QStringLiteral("design-%1.kyx").arg(i);
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        for (int written = 0; written < kEntryBytes; written += int(chunk.size())) {
            for (char& c : chunk) {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                c = char(state);
            }
            file.write(chunk.data(), qint64(chunk.size()));
        }
        file.close();
        zip_source_t* source = zip_source_file(archive, QFile::encodeName(file.fileName()).constData(), 0, -1);
        zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    }
    const QByteArray list = "[]";
    zip_source_t* listSource = zip_source_buffer(archive, list.constData(), zip_uint64_t(list.size()), 0);
    zip_file_add(archive, "shapes-samples-list.json", listSource, 0);
    zip_close(archive);
    return package;
}

void BM_UnpackPackage20MB(benchmark::State& state) {
    const QTemporaryDir dir;
    const QString package = MakePackage(dir);
    const double before = benchsupport::PeakResidentMiB();
    int round = 0;
    for (auto _ : state) {
        const QString folder = dir.filePath(QStringLiteral("samples-%1").arg(round++));
        const editor::ExtractResult result = editor::PackageExtractor::Extract(
            package, folder, [](const QString& name) { return name == "shapes-samples-list.json"; },
            editor::PackageZipLimits());
        if (!result.installed)
            state.SkipWithError(result.error.toStdString().c_str());
        state.PauseTiming();
        QDir(folder).removeRecursively();
        state.ResumeTiming();
    }
    state.counters["package_MiB"] = double(QFileInfo(package).size()) / (1024 * 1024);
    state.counters["peak_MiB_before"] = before;
    state.counters["peak_MiB_after"] = benchsupport::PeakResidentMiB();
}
BENCHMARK(BM_UnpackPackage20MB)->Unit(benchmark::kMillisecond);

void BM_EnumerateItemsFromCache(benchmark::State& state) {
    const QTemporaryDir dir;
    editor::PackageServiceContext context;
    context.preferences = std::make_shared<shell::SettingsPreferences>(dir.filePath("settings.ini"));
    context.localDataFolder = dir.path();
    editor::CraftingSamplesOrShapesService service(context);
    QByteArray list = "[";
    for (int i = 0; i < 500; ++i)
        list += QByteArray(i ? "," : "") + R"({"type":1,"name":"shape","shape_paths_data":["M0 0 H40 V40 H0 Z","M5 5 H10 V10 Z"]})";
    list += "]";
    QFile file(QDir(service.FolderPath()).filePath("shapes-samples-list.json"));
    file.open(QIODevice::WriteOnly);
    file.write(list);
    file.close();
    service.EnumerateItems(); // fills the cache
    for (auto _ : state)
        benchmark::DoNotOptimize(service.EnumerateItems());
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_EnumerateItemsFromCache)->Unit(benchmark::kMicrosecond);

void BM_Thumbnails100Samples(benchmark::State& state) {
    const QTemporaryDir dir;
    std::vector<QString> files;
    for (int i = 0; i < 100; ++i) {
        QByteArray paths;
        for (int j = 0; j < 20; ++j) {
            const QByteArray x = QByteArray::number(5 + (i + j * 7) % 80);
            const QByteArray y = QByteArray::number(5 + (i * 3 + j * 11) % 80);
            paths += "<path crafting-type=\"cut\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1\" "
                     "material-color=\"#3366cc\" d=\"M" + x + " " + y + " C" + x + " 0 100 " + y + " 90 90 Z\" />";
        }
        files.push_back(dir.filePath(QStringLiteral("s%1.kyx").arg(i)));
        QFile file(files.back());
        file.open(QIODevice::WriteOnly);
        file.write("<kyx version=\"1.0\" width=\"100mm\" height=\"100mm\" viewBox=\"0 0 100 100\" "
                   "xmlns=\"http://www.w3.org/2000/svg\">" + paths + "</kyx>");
    }
    for (auto _ : state) {
        for (const QString& path : files)
            benchmark::DoNotOptimize(editor::GalleryThumbnails::RenderSample(path));
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Thumbnails100Samples)->Unit(benchmark::kMillisecond);

} // namespace
