// The lettering panel and the font dialog: opening the dialog's view model
// over 300 fonts (rows built, no picture drawn until a row asks), and the
// panel's debounced update of a selected 500-character lettering (shaping the
// text twice, uniting the glyphs, the undo entry and the tail).
#include "EditorBenchSupport.h"
#include "ManyFonts.h"
#include "../../tests/editor/LetteringFontsFixture.h"
#include "pages/editor/CraftingFontDialogViewModel.h"
#include "editor/lettering/CraftingLetteringHelper.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/ClickHandler.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kFonts = 300;

using editor_bench::NoNavigation;

using editor_bench::ManyFonts;

void BM_OpenFontDialog300(benchmark::State& state) {
    static ManyFonts fonts(kFonts);
    NoNavigation navigation;
    shell::ClickHandler clicks;
    const std::vector<editor::CraftingFontPtr> list = fonts.provider->GetFonts();
    shell::NavigationParameters parameters{{QStringLiteral("FontItemKey"), QVariant::fromValue(list[list.size() / 2])}};
    int pictures = 0;
    for (auto _ : state) {
        editor::CraftingFontDialogViewModel vm(navigation, clicks, fonts.provider, nullptr);
        vm.OnDialogOpened(parameters);
        benchmark::DoNotOptimize(vm.SelectedFontItem());
        for (int i = 0; i < vm.FontItemsSource()->rowCount(); ++i)
            pictures += vm.Row(i)->HasSamplePicture() ? 1 : 0;
    }
    state.counters["rows"] = double(list.size());
    state.counters["pictures"] = double(pictures);
}
BENCHMARK(BM_OpenFontDialog300)->Unit(benchmark::kMillisecond);

void BM_DebouncedUpdateOf500Characters(benchmark::State& state) {
    LetteringFonts fonts;
    editor::EditorServices services;
    services.fontProvider = fonts.provider;
    services.lettering = std::make_shared<editor::CraftingLetteringHelper>(fonts.provider);
    editor::CraftingMachineCanvasPageViewModel vm(std::move(services));
    const QString line = QStringLiteral("The quick brown fox jumps over the lazy dog 0123\n");
    QString text;
    while (text.size() < 500)
        text += line;
    text.truncate(499);
    vm.OnAddLettering();
    vm.LetteringPanel()->GetCraftingLetteringSettings();
    bool flip = false;
    for (auto _ : state) {
        // A changed last letter each time, so every update really reshapes.
        vm.LetteringPanel()->SetLetteringText(text + (flip ? QStringLiteral("A") : QStringLiteral("B")));
        flip = !flip;
        vm.LetteringPanel()->UpdateCraftingDocumentLetters();
    }
    state.counters["characters"] = 500;
}
BENCHMARK(BM_DebouncedUpdateOf500Characters)->Unit(benchmark::kMillisecond);

} // namespace
