// The send dialog's costs on the GUI thread: splitting a large material into
// passes, and Continue's join and white-space pass over a 2 MB plot.
#include "document/CraftingDocument.h"
#include "editor/catalogue/CraftingMaterialsService.h"
#include "editor/sendtocutter/SendToCutterPasses.h"
#include "editor/sendtocutter/SendToCutterPopupPageViewModel.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

const char* const kTypes[] = {"cut", "pen", "score", "deboss", "engrave", "print"};

// count small paths of every kind on one white material, pens in four types.
std::shared_ptr<document::CraftingDocument> Material(int count) {
    std::ostringstream kyx;
    kyx << R"(<kyx version="1.0" width="300mm" height="300mm" viewBox="0 0 300 300" xmlns="http://www.w3.org/2000/svg">)";
    for (int i = 0; i < count; ++i) {
        const int x = i % 100 * 3, y = i / 100 % 100 * 3;
        kyx << R"(<path crafting-type=")" << kTypes[i % 6] << R"(" pen-type="pen-)" << i % 4
            << R"(" fill="none" stroke="#000000" stroke-width="0.5" material-color="#ffffff" d="M )" << x << ' ' << y
            << " l 2 0 l 0 2 z\" />";
    }
    kyx << "</kyx>";
    std::istringstream stream(kyx.str());
    auto doc = std::make_shared<document::CraftingDocument>();
    doc->OpenKYX(stream);
    return doc;
}

void PassPlanning(benchmark::State& state) {
    auto config = std::make_shared<shell::RemoteConfigStatic>();
    auto i18n = std::make_shared<shell::I18n>(*config, nullptr);
    editor::CraftingMaterialsService catalogue(config, i18n);
    const auto doc = Material(int(state.range(0)));
    editor::SendToCutterSettings settings;
    settings.BladeKey = QStringLiteral("cut60");
    for (auto _ : state) {
        auto plan = editor::SendToCutterPasses::Plan(doc.get(), QColor(255, 255, 255), settings, catalogue, *i18n);
        benchmark::DoNotOptimize(plan.Passes.data());
    }
}
BENCHMARK(PassPlanning)->Arg(10000)->Unit(benchmark::kMillisecond);

// Two plots of about 1 MB each, with the seam between them.
void JoinAndFoldTwoMegabytes(benchmark::State& state) {
    std::string pen = ";IN;T1,500,500,0;";
    while (pen.size() < 1'000'000) pen += "U100,200;\nD300,400;\n ";
    pen += "@;";
    std::string blade = ";IN;T1,300,200,1;";
    while (blade.size() < 1'000'000) blade += "U150,250;\r\nD350,450;\t";
    blade += "@;";
    for (auto _ : state) {
        auto text = editor::SendToCutterPopupPageViewModel::JoinPlots(pen, blade);
        benchmark::DoNotOptimize(text->data());
    }
}
BENCHMARK(JoinAndFoldTwoMegabytes)->Unit(benchmark::kMillisecond);

} // namespace
