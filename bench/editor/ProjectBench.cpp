// The project page over a 5,000-piece design: laying out a new arrangement,
// switching back to one already laid out (which must not lay out again), the
// material list with the bounds check on opening, and printing an A3 sheet.
#include "EditorBenchSupport.h"

#include "editor/catalogue/CraftingMaterialsService.h"
#include "document/ICraftingElementLeaf.h"
#include "editor/output/PrintAndCutPdf.h"
#include "pages/project/CraftingProjectViewModel.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"
#include "shell/navigation/INavigationService.h"
#include "shell/platform/Analytics.h"
#include "shell/viewmodels/ClickHandler.h"

#include <benchmark/benchmark.h>

namespace {

using Type = editor::CraftingProjectViewModel::EDocumentType;

using editor_bench::NoNavigation;

struct Project {
    std::shared_ptr<shell::RemoteConfigStatic> config = std::make_shared<shell::RemoteConfigStatic>();
    std::shared_ptr<shell::I18n> i18n = std::make_shared<shell::I18n>(*config, nullptr);
    shell::ClickHandler clicks;
    std::unique_ptr<editor::CraftingProjectViewModel> vm;

    explicit Project(int pieces) {
        editor::CraftingProjectServices services;
        services.Analytics = std::make_shared<shell::Analytics>();
        services.I18n = i18n;
        services.Catalogue = std::make_shared<editor::CraftingMaterialsService>(config, i18n);
        services.Navigation = std::make_shared<NoNavigation>();
        services.Clicks = &clicks;
        vm = std::make_unique<editor::CraftingProjectViewModel>(std::move(services));
        auto machine = std::make_shared<cutter::CraftingMachinesItem>();
        machine->SetMachineSize(cutter::CraftingMachineSize::_24inch);
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("OriginalCraftingDocument"),
                       QVariant::fromValue(std::shared_ptr<document::ICraftingDocument>(editor_bench::Design(pieces))));
        parameters.Add(QStringLiteral("CraftingMachineKey"), QVariant::fromValue(machine));
        vm->Initialize(parameters);
    }
};

void BM_CreateDocumentForType(benchmark::State& state) {
    Project project(5000);
    for (auto _ : state)
        benchmark::DoNotOptimize(project.vm->CreateDocumentForType(Type::arrange));
}
BENCHMARK(BM_CreateDocumentForType)->Unit(benchmark::kMillisecond);

// Back and forth between two arrangements laid out before: no layout runs.
void BM_SwitchBackToLaidOutArrangement(benchmark::State& state) {
    Project project(5000);
    project.vm->CutPiecesCommand(0);
    project.vm->CutPiecesCommand(1);
    int arrangement = 0;
    for (auto _ : state) {
        project.vm->CutPiecesCommand(arrangement);
        arrangement = 1 - arrangement;
        benchmark::DoNotOptimize(project.vm->CurrentCraftingDocument());
    }
}
BENCHMARK(BM_SwitchBackToLaidOutArrangement)->Unit(benchmark::kMillisecond);

void BM_PopulateMaterialsAndAnyElementOutside(benchmark::State& state) {
    Project project(5000);
    for (auto _ : state) {
        project.vm->PopulateMaterials();
        benchmark::DoNotOptimize(project.vm->AnyElementOutside());
    }
}
BENCHMARK(BM_PopulateMaterialsAndAnyElementOutside)->Unit(benchmark::kMillisecond);

void BM_CreatePdfAsStreamA3With500PrintParts(benchmark::State& state) {
    const auto doc = editor_bench::Design(1000);
    std::vector<document::ICraftingDocumentElement*> printParts;
    for (auto* element : doc->Elements())
        if (element->ElementKind() == document::CraftingElementType::path && printParts.size() < 500 &&
            dynamic_cast<document::ICraftingElementLeaf*>(element)->Usage() == document::CraftingUsage::printing)
            printParts.push_back(element);
    shell::RemoteConfigStatic config;
    shell::I18n i18n(config, nullptr);
    for (auto _ : state) {
        const auto pdf = editor::PrintAndCutPdf::CreatePdfAsStream(297, 420, true, printParts, i18n);
        benchmark::DoNotOptimize(pdf.stream.size());
    }
}
BENCHMARK(BM_CreatePdfAsStreamA3With500PrintParts)->Unit(benchmark::kMillisecond);

} // namespace
