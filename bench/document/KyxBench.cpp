// Saving and opening a large design, and the thumbnail alone.
#include "document/CraftingDocument.h"
#include "document/CraftingExtensions.h"
#include "document/GroupElement.h"
#include "document/KyxThumbnailHelper.h"
#include "document/PathElement.h"
#include "document/image/RasterImageElement.h"
#include "document/kyx/Base64.h"
#include "document/kyx/ICraftingDocumentExtensions.h"

#include "BenchShapes.h"
#include "Millis.h"
#include "NoiseImage.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <pugixml.hpp>

#include <random>
#include <sstream>
#include <string>

using namespace document;

namespace {

using bench::kShapes;

// Noise barely compresses, so about 10 MB of JPEG file.
std::vector<std::uint8_t> noiseJpeg() { return benchsupport::NoiseImageFile(2400, 2000, "JPG", 97, 7); }

// 2,000 paths in 20 groups and one large JPEG.
std::unique_ptr<ICraftingDocument> largeDocument() {
    auto doc = CraftingDocument::Create();
    doc->SetupEmptyDocument(300, 300);
    auto& root = dynamic_cast<RootElement&>(*doc->RootElement());
    for (int g = 0; g < 20; ++g) {
        auto* group = dynamic_cast<GroupElement*>(root.Add(std::make_unique<GroupElement>()));
        group->SetName("group " + std::to_string(g));
        for (int i = 0; i < 100; ++i) {
            auto path = std::make_unique<PathElement>();
            path->SetPathD(kShapes[i % 3]);
            path->SetFill(CraftingDocumentRGB{200, 30, 30});
            path->SetStroke(CraftingDocumentRGB{0, 0, 0});
            path->SetStrokeWidth(0.3f);
            path->SetName("path " + std::to_string(i));
            path->SetTransform(CraftingMatrix{1, 0, 0, 1, float(i % 10) * 20, float(g) * 14});
            group->Add(std::move(path));
        }
    }
    root.Add(RasterImageElement::CreateFromImageFileBytes(noiseJpeg()));
    return doc;
}

const std::string& savedLargeDocument() {
    static const std::string text = [] {
        auto doc = largeDocument();
        return ICraftingDocumentExtensions::SaveKYX(*doc, false);
    }();
    return text;
}

// The document does not change between saves: the thumbnail from the first is kept.
void BM_SaveKyx2000PathsAndJpeg(benchmark::State& state) {
    auto doc = largeDocument();
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string text = ICraftingDocumentExtensions::SaveKYX(*doc, false);
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["MB"] = double(size) / 1e6;
}
BENCHMARK(BM_SaveKyx2000PathsAndJpeg)->Unit(benchmark::kMillisecond);

// The part of saving that draws and encodes the thumbnail (as saving draws it:
// every drawable, 256 px, default encoder); saving minus this is the text.
void BM_SaveKyxThumbnailPart(benchmark::State& state) {
    auto doc = largeDocument();
    std::vector<KyxThumbnailHelper::ElementAndDrawable> pairs;
    for (ICraftingDocumentElement* e : CraftingExtensions::Enumerate(doc->RootElement()))
        if (auto* d = dynamic_cast<const ICraftingElementDrawable*>(e)) pairs.emplace_back(e, d);
    for (auto _ : state) {
        auto result = KyxThumbnailHelper::GetPngThumbnailFileBytesForElements(pairs, {256, 256}, [](auto, auto) {});
        benchmark::DoNotOptimize(result.bytes);
    }
}
BENCHMARK(BM_SaveKyxThumbnailPart)->Unit(benchmark::kMillisecond);

// Peer of saving: the same bytes written into a new string stream at once.
void BM_WriteKyxBytes(benchmark::State& state) {
    const std::string& text = savedLargeDocument();
    for (auto _ : state) {
        std::ostringstream stream(std::ios::binary);
        stream.write(text.data(), std::streamsize(text.size()));
        const std::string written = std::move(stream).str();
        benchmark::DoNotOptimize(written.data());
    }
}
BENCHMARK(BM_WriteKyxBytes)->Unit(benchmark::kMillisecond);

void BM_OpenKyx2000PathsAndJpeg(benchmark::State& state) {
    const std::string& text = savedLargeDocument();
    auto doc = CraftingDocument::Create();
    for (auto _ : state) {
        ICraftingDocumentExtensions::OpenKYX(*doc, text);
        benchmark::DoNotOptimize(doc->RootElement());
    }
}
BENCHMARK(BM_OpenKyx2000PathsAndJpeg)->Unit(benchmark::kMillisecond);

// Opening into a document that holds the same design already (the old tree
// is cleared) against opening into a new one (created and opened; its end
// is not timed). Iteration time: the reused document's open.
void BM_OpenKyxReusedVsNewDocument(benchmark::State& state) {
    const std::string& text = savedLargeDocument();
    auto reused = CraftingDocument::Create();
    ICraftingDocumentExtensions::OpenKYX(*reused, text);
    double reusedMs = 0, newMs = 0;
    for (auto _ : state) {
        const double ms = benchsupport::Millis([&] { ICraftingDocumentExtensions::OpenKYX(*reused, text); });
        reusedMs += ms;
        std::unique_ptr<ICraftingDocument> fresh;
        newMs += benchsupport::Millis([&] {
            fresh = CraftingDocument::Create();
            ICraftingDocumentExtensions::OpenKYX(*fresh, text);
        });
        fresh.reset();
        state.SetIterationTime(ms / 1000);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["reused_ms"] = reusedMs / n;
    state.counters["new_ms"] = newMs / n;
    state.counters["reused/new"] = reusedMs / newMs;
}
BENCHMARK(BM_OpenKyxReusedVsNewDocument)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Peer of opening: the bare pugixml parse of the same text, plus the check
// that the picture's data starts as a decodable image.
void BM_PugixmlParseAndHeaderCheck(benchmark::State& state) {
    const std::string& text = savedLargeDocument();
    constexpr std::string_view label = RasterImageElement::jpgDataHeaderUri;
    for (auto _ : state) {
        pugi::xml_document xml;
        benchmark::DoNotOptimize(xml.load_buffer(text.data(), text.size()).status);
        const std::string_view href = xml.document_element().last_child().attribute("xlink:href").value();
        if (!EncodedPicture::HeaderIsDecodable(href.substr(label.size()))) state.SkipWithError("no picture");
    }
}
BENCHMARK(BM_PugixmlParseAndHeaderCheck)->Unit(benchmark::kMillisecond);

// Both goals in one run: save against writing the same bytes, open against the
// bare parse plus header check. Iteration time: the save. Counters: means and
// the ratios of the sums. With changed:1 one path moves before each save (not
// timed), so every save draws the thumbnail; with changed:0 only the first does.
void BM_SaveAndOpenVsPeers(benchmark::State& state) {
    auto doc = largeDocument();
    const bool changed = state.range(0) != 0;
    ICraftingDocumentElement* moved = doc->RootElement()->Children()[0]->Children()[0].get();
    float x = 0;
    const std::string& text = savedLargeDocument();
    auto opened = CraftingDocument::Create();
    constexpr std::string_view label = RasterImageElement::jpgDataHeaderUri;
    double save = 0, write = 0, open = 0, parse = 0;
    for (auto _ : state) {
        if (changed) moved->SetTransform(CraftingMatrix{1, 0, 0, 1, x += 0.5f, 0});
        const double ms = benchsupport::Millis([&] {
            const std::string saved = ICraftingDocumentExtensions::SaveKYX(*doc, false);
            benchmark::DoNotOptimize(saved.data());
        });
        save += ms;
        write += benchsupport::Millis([&] {
            std::ostringstream stream(std::ios::binary);
            stream.write(text.data(), std::streamsize(text.size()));
            const std::string written = std::move(stream).str();
            benchmark::DoNotOptimize(written.data());
        });
        open += benchsupport::Millis([&] { ICraftingDocumentExtensions::OpenKYX(*opened, text); });
        parse += benchsupport::Millis([&] {
            pugi::xml_document xml;
            benchmark::DoNotOptimize(xml.load_buffer(text.data(), text.size()).status);
            const std::string_view href = xml.document_element().last_child().attribute("xlink:href").value();
            benchmark::DoNotOptimize(EncodedPicture::HeaderIsDecodable(href.substr(label.size())));
        });
        state.SetIterationTime(ms / 1000);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["save_ms"] = save / n;
    state.counters["write_ms"] = write / n;
    state.counters["open_ms"] = open / n;
    state.counters["parse_ms"] = parse / n;
    state.counters["save/write"] = save / write;
    state.counters["open/parse"] = open / parse;
}
BENCHMARK(BM_SaveAndOpenVsPeers)->ArgName("changed")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A picture's data decoded at its first draw: our decoder (qt:0) against Qt's
// strict one (qt:1), which is why the kyx keeps its own.
void BM_DecodePictureData(benchmark::State& state) {
    const std::string text = Base64::Encode(noiseJpeg());
    const bool qt = state.range(0) != 0;
    for (auto _ : state) {
        if (qt) {
            const auto raw = QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size()));
            const auto result = QByteArray::fromBase64Encoding(raw, QByteArray::AbortOnBase64DecodingErrors);
            benchmark::DoNotOptimize(result.decoded.data());
        } else {
            const auto bytes = Base64::Decode(text);
            benchmark::DoNotOptimize(bytes->data());
        }
    }
    state.counters["MB"] = double(text.size()) / 1e6;
}
BENCHMARK(BM_DecodePictureData)->ArgName("qt")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first save after opening, which settles the file's kept thumbnail:
// with changed:0 the design is as read, with changed:1 one path moved first
// (neither the open nor the move is timed).
void BM_FirstSaveAfterOpen(benchmark::State& state) {
    const std::string& text = savedLargeDocument();
    auto doc = CraftingDocument::Create();
    for (auto _ : state) {
        state.PauseTiming();
        ICraftingDocumentExtensions::OpenKYX(*doc, text);
        if (state.range(0) != 0) doc->RootElement()->Children()[0]->Children()[0]->SetTransform(CraftingMatrix{1, 0, 0, 1, 3, 0});
        state.ResumeTiming();
        const std::string saved = ICraftingDocumentExtensions::SaveKYX(*doc, false);
        benchmark::DoNotOptimize(saved.data());
    }
}
BENCHMARK(BM_FirstSaveAfterOpen)->ArgName("changed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Stored thumbnail (256 px, default encoder) and preview (64 px, fast encoder) of 2,000 paths.
void BM_ThumbnailRenderAndEncode(benchmark::State& state) {
    auto doc = largeDocument();
    auto& root = *doc->RootElement();
    dynamic_cast<RootElement&>(root).GetChildList().pop_back(); // paths only
    std::vector<KyxThumbnailHelper::ElementAndDrawable> pairs;
    for (ICraftingDocumentElement* e : CraftingExtensions::Enumerate(&root))
        if (auto* d = dynamic_cast<const ICraftingElementDrawable*>(e)) pairs.emplace_back(e, d);
    const int size = static_cast<int>(state.range(0));
    const auto options = size == 256 ? KyxThumbnailHelper::MakePngDefaultEncoder() : KyxThumbnailHelper::MakePngFastEncoder();
    for (auto _ : state) {
        auto result = KyxThumbnailHelper::GetPngThumbnailFileBytesForElements(pairs, {size, size}, {}, options);
        benchmark::DoNotOptimize(result.bytes);
    }
}
BENCHMARK(BM_ThumbnailRenderAndEncode)->Arg(256)->Arg(64)->Unit(benchmark::kMillisecond);

} // namespace
