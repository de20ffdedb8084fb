// Layout for cutting of a large design.
#include "document/CraftingDocument.h"
#include "document/GroupElement.h"
#include "document/PathElement.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace document;

namespace {

// 1,000 pieces of two material colours, some in attached groups of four.
std::unique_ptr<CraftingDocument> piecesDocument() {
    auto doc = std::make_unique<CraftingDocument>();
    doc->SetupEmptyDocument(300, 300);
    auto& root = dynamic_cast<RootElement&>(*doc->RootElement());
    GroupElement* group = nullptr;
    for (int i = 0; i < 1000; ++i) {
        auto path = std::make_unique<PathElement>();
        const float w = 5 + float(i % 7) * 3;
        const float h = 4 + float(i % 5) * 4;
        const std::string ws = std::to_string(w);
        const std::string hs = std::to_string(h);
        path->SetPathD("M0 0 L" + ws + " 0 L" + ws + " " + hs + " L0 " + hs + " Z");
        path->SetPathType(i % 9 == 0 ? CraftingPathType::print : CraftingPathType::cut);
        path->SetMaterialColor(i % 2 ? CraftingDocumentRGB{255, 0, 0} : CraftingDocumentRGB{255, 255, 255});
        path->SetTransform(CraftingMatrix{1, 0, 0, 1, float(i % 40) * 7, float(i / 40) * 9});
        if (i % 40 < 8) {
            if (i % 4 == 0) {
                group = dynamic_cast<GroupElement*>(root.Add(std::make_unique<GroupElement>()));
                group->SetIsAttached(true);
            }
            group->Add(std::move(path));
        } else {
            root.Add(std::move(path));
        }
    }
    return doc;
}

void BM_LayoutForCutting1000Pieces(benchmark::State& state) {
    const auto original = piecesDocument();
    const bool autoArrange = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto copy = original->Clone();
        state.ResumeTiming();
        auto result = copy->ApplyLayoutForCutting(autoArrange, true, true, 304.8f, 609.6f, true, 280.0f);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_LayoutForCutting1000Pieces)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
