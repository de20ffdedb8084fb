#include "geometry/svg/ConvertSvgToCuttingPathExtension.h"
#include "geometry/svg/EmbeddedSvgElement.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace document;

namespace {

std::string svgOfSize(const std::string& size, const std::string& viewBox, const std::string& content) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size + "\" height=\"" + size + "\" viewBox=\"" + viewBox +
           "\">" + content + "</svg>";
}

// A 1000 x 1000 mm image with a drawing in one corner.
const std::string kLargeSvg =
    svgOfSize("1000mm", "0 0 1000 1000", "<circle cx=\"800\" cy=\"700\" r=\"150\" fill=\"#336699\"/>");

void BM_CreateSvg1000mm(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(geometry::EmbeddedSvgElement::Create(kLargeSvg));
}
BENCHMARK(BM_CreateSvg1000mm)->Unit(benchmark::kMillisecond);

// Creating plus the bounds scan; the scan alone is the difference to the above.
void BM_CreateAndBoundsScanSvg1000mm(benchmark::State& state) {
    for (auto _ : state) {
        auto element = geometry::EmbeddedSvgElement::Create(kLargeSvg);
        benchmark::DoNotOptimize(element->TightTransformedBoundingRect());
    }
}
BENCHMARK(BM_CreateAndBoundsScanSvg1000mm)->Unit(benchmark::kMillisecond);

std::string fiveThousandShapes() {
    std::string content;
    for (int i = 0; i < 5000; ++i) {
        const std::string x = std::to_string(i % 100 * 10), y = std::to_string(i / 100 * 10);
        switch (i % 4) {
        case 0:
            content += "<rect x=\"" + x + "\" y=\"" + y + "\" width=\"8\" height=\"6\" rx=\"1\" fill=\"red\"/>";
            break;
        case 1:
            content += "<circle cx=\"" + x + "\" cy=\"" + y + "\" r=\"4\" stroke=\"black\"/>";
            break;
        case 2:
            content += "<path transform=\"translate(" + x + " " + y + ")\" d=\"M0 0 Q4 -4 8 0 T16 0 L8 8 Z\"/>";
            break;
        default:
            content += "<polygon points=\"" + x + "," + y + " 5,5 0,8\" fill=\"#00f\"/>";
        }
    }
    return svgOfSize("1000mm", "0 0 1000 500", "<g stroke-width=\"0.5\">" + content + "</g>");
}

void BM_ConvertSvgWith5000Shapes(benchmark::State& state) {
    auto element = geometry::EmbeddedSvgElement::Create(fiveThousandShapes());
    for (auto _ : state) {
        auto paths = geometry::ConvertSvgToCuttingPathExtension::ExtractPaths(*element, CraftingPathType::cut).toVector();
        benchmark::DoNotOptimize(paths.size());
    }
}
BENCHMARK(BM_ConvertSvgWith5000Shapes)->Unit(benchmark::kMillisecond);

} // namespace
