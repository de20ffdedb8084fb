#include "document/CraftingDocument.h"
#include "document/CraftingElementTypeExtension.h"
#include "document/GroupElement.h"
#include "document/PathElement.h"

#include "gfx/Path.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

using namespace document;

namespace {

RootElement& rootOf(CraftingDocument& doc) {
    return dynamic_cast<RootElement&>(*doc.RootElement());
}

std::unique_ptr<PathElement> pathOf(const std::string& data) {
    auto path = std::make_unique<PathElement>();
    path->SetPathD(data);
    return path;
}

// A 10 by 10 grid of 2 mm squares, each overlapping the neighbouring path's.
std::string squareGrid(float originX, float originY) {
    std::string data;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            const float x = originX + column * 3.0f;
            const float y = originY + row * 3.0f;
            data += "M" + std::to_string(x) + " " + std::to_string(y) + " h2 v2 h-2 Z ";
        }
    }
    return data;
}

// Area (by the straight lines between the points) and contour count of the
// document's path elements: what any way of welding must give alike.
std::pair<double, int> areaAndContours(const CraftingDocument& doc) {
    double area = 0;
    int contours = 0;
    for (ICraftingDocumentElement* element : doc.Elements()) {
        const ICraftingDocumentPathElement* path = CraftingElementTypeExtension::AsPathElement(element);
        if (!path || !path->SvgPathData()) continue;
        const std::optional<gfx::Path> parsed = gfx::Path::fromSvgString(*path->SvgPathData());
        if (!parsed) continue;
        // Points each verb adds, in PathVerb order; a contour closes to its move.
        constexpr int kPoints[] = {1, 1, 2, 2, 3, 0, 0};
        const auto& points = parsed->points();
        double twice = 0;
        std::size_t at = 0, first = 0;
        auto edge = [&](gfx::Point a, gfx::Point b) { twice += double(a.x) * b.y - double(b.x) * a.y; };
        for (const gfx::PathVerb verb : parsed->verbs()) {
            if (verb == gfx::PathVerb::Move) {
                if (at > first) edge(points[at - 1], points[first]);
                first = at++;
                ++contours;
                continue;
            }
            for (int k = 0; k < kPoints[int(verb)]; ++k, ++at) edge(points[at - 1], points[at]);
        }
        if (at > first) edge(points[at - 1], points[first]);
        area += twice / 2;
    }
    return {area, contours};
}

void BM_WeldFiftyPathsOfHundredContours(benchmark::State& state) {
    std::pair<double, int> welded{0, 0};
    for (auto _ : state) {
        state.PauseTiming();
        CraftingDocument doc;
        doc.SetupEmptyDocument(300, 300);
        for (int i = 0; i < 50; ++i) {
            auto path = pathOf(squareGrid(float(i % 10) * 1.5f, float(i / 10) * 1.5f));
            path->SetIsSelected(true);
            rootOf(doc).Add(std::move(path));
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(doc.WeldSelectedPaths());
        state.PauseTiming();
        welded = areaAndContours(doc);
        state.ResumeTiming();
    }
    state.counters["area"] = std::abs(welded.first);
    state.SetLabel("area " + std::to_string(std::abs(welded.first)));
    state.counters["contours"] = welded.second;
}
BENCHMARK(BM_WeldFiftyPathsOfHundredContours)->Unit(benchmark::kMillisecond);

// 50 groups of 99 paths: 5,000 elements; every tenth element moves to the front.
void BM_ReorderElementsOf5000(benchmark::State& state) {
    std::vector<int> indices;
    for (int i = 0; i < 5000; i += 10) indices.push_back(i + 1);
    for (auto _ : state) {
        state.PauseTiming();
        CraftingDocument doc;
        for (int g = 0; g < 50; ++g) {
            auto group = std::make_unique<GroupElement>();
            group->SetTransform(CraftingMatrix{0.5f, 0, 0, 0.5f, 1, 1});
            for (int p = 0; p < 99; ++p) group->Add(pathOf("M0 0 h4 v4 h-4 Z"));
            rootOf(doc).Add(std::move(group));
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(doc.ReorderElements(-1, indices, InsertPosition::end));
    }
}
BENCHMARK(BM_ReorderElementsOf5000)->Unit(benchmark::kMillisecond);

void BM_ApplyMultiplyTwentyByTwentyTiles(benchmark::State& state) {
    MultiplyProperties settings;
    settings.MultiplyEnabled = true;
    settings.MultiplySelectionState = MultiplySelectionEnum::Tiles;
    settings.HorizontalRepeats = 20;
    settings.VerticalRepeats = 20;
    settings.HorizontalSize = 12;
    settings.VerticalSize = 12;
    settings.HorizontalMirrorOn = true;
    for (auto _ : state) {
        state.PauseTiming();
        CraftingDocument doc;
        auto path = pathOf("M0 0 C 2 -3 6 -3 8 0 S 14 3 16 0 L 16 8 Q 8 12 0 8 Z");
        path->SetForMultiply(true);
        rootOf(doc).Add(std::move(path));
        doc.SetMultiplyProperties(settings);
        state.ResumeTiming();
        benchmark::DoNotOptimize(doc.ApplyMultiply());
    }
}
BENCHMARK(BM_ApplyMultiplyTwentyByTwentyTiles)->Unit(benchmark::kMillisecond);

} // namespace
