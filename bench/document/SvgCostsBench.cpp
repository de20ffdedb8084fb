// The SVG cost check over pictures at its limits: it must cost far less than
// the drawing it spares.
#include "geometry/svg/SvgCosts.h"

#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <string>

namespace {

const std::string kCostsHead = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                               "width=\"100\" height=\"50\" viewBox=\"0 0 100 50\">";

std::string manyElements() {
    std::string svg = kCostsHead;
    for (int i = 0; i < 1'000'000; ++i) svg += "<g/>";
    return svg + "</svg>";
}

// 49,000 dashed segments in 49 paths, with a style sheet of 500 rules over them.
std::string dashedPaths() {
    std::string svg = kCostsHead + "<style>";
    for (int i = 0; i < 500; ++i) svg += ".s" + std::to_string(i) + "{stroke:#102030;stroke-width:0.2}";
    svg += "</style><g stroke-dasharray=\"2 1\">";
    for (int p = 0; p < 49; ++p) {
        svg += "<path class=\"s" + std::to_string(p) + "\" fill=\"none\" d=\"M0 0";
        for (int i = 1; i <= 1000; ++i) svg += " L" + std::to_string(i * 37 % 100) + "." + std::to_string(i % 10) + " " +
                                              std::to_string(i * 53 % 50);
        svg += "\"/>";
    }
    return svg + "</g></svg>";
}

void checkCosts(benchmark::State& state, const std::string& svg) {
    pugi::xml_document document;
    document.load_buffer(svg.data(), svg.size());
    for (auto _ : state) benchmark::DoNotOptimize(geometry::svg::TooSlowToDraw(document.document_element()));
    state.counters["MB"] = double(svg.size()) / 1e6;
}

void BM_CostCheckOfAMillionElements(benchmark::State& state) {
    static const std::string svg = manyElements();
    checkCosts(state, svg);
}
BENCHMARK(BM_CostCheckOfAMillionElements)->Unit(benchmark::kMillisecond);

void BM_CostCheckOf49000DashedSegments(benchmark::State& state) {
    static const std::string svg = dashedPaths();
    checkCosts(state, svg);
}
BENCHMARK(BM_CostCheckOf49000DashedSegments)->Unit(benchmark::kMillisecond);

} // namespace
