// The project page on screen: from the navigation call to the first frame of
// the page for a design of 40 materials and 2,000 cut paths.
#include "PageBenchWindow.h"

#include "cutter/machines/CraftingMachinesItem.h"
#include "document/CraftingDocument.h"
#include "editor/catalogue/CraftingMaterialColorSettings.h"

#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>

Q_IMPORT_QML_PLUGIN(Stitchwork_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_EditorPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_PagesPlugin)

namespace {

// count small cut squares on a 300 mm sheet, their material colours cycling through materials.
std::shared_ptr<document::ICraftingDocument> Squares(int count, int materials) {
    std::string kyx = R"(<kyx version="1.0" width="300mm" height="300mm" viewBox="0 0 300 300" xmlns="http://www.w3.org/2000/svg">)";
    char path[256];
    for (int i = 0; i < count; ++i) {
        const int x = 2 + (i % 48) * 6, y = 2 + (i / 48) * 6, m = i % materials;
        std::snprintf(path, sizeof path,
                      R"(<path crafting-type="cut" fill="none" stroke="#000000" stroke-width="0.5" )"
                      R"(material-color="#%02x%02x80" d="M %d %d L %d %d L %d %d Z" />)",
                      40 + m * 5, 250 - m * 5, x, y, x + 4, y, x + 4, y + 4);
        kyx += path;
    }
    kyx += "</kyx>";
    std::istringstream stream(kyx);
    auto doc = std::make_shared<document::CraftingDocument>();
    doc->OpenKYX(stream);
    return doc;
}

void BM_OpenProjectPageFirstFrame(benchmark::State& state) {
    editor_bench::PageBenchWindow page;
    const auto doc = Squares(2000, 40);
    auto machine = std::make_shared<cutter::CraftingMachinesItem>();
    machine->SetMachineSize(cutter::CraftingMachineSize::_12inch);
    editor::CraftingMaterialColorSettings settings(QStringLiteral("12-inch-by-12-inch"));
    settings.CraftingMat = QStringLiteral("12-inch-by-12-inch");
    shell::NavigationParameters parameters{{QStringLiteral("OriginalCraftingDocument"), QVariant::fromValue(doc)},
                                           {QStringLiteral("CraftingMachineKey"), QVariant::fromValue(machine)},
                                           {QStringLiteral("CraftingMaterialColorSettings"), QVariant::fromValue(settings)}};
    for (auto _ : state) {
        const bool shown = page.NavigateUntilShown(QStringLiteral("CraftingProject"), parameters);
        state.PauseTiming();
        if (!shown) {
            state.SkipWithError("the page was not shown");
            break;
        }
        page.GoBack();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenProjectPageFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
