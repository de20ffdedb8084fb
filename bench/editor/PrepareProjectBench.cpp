// The prepare-project popup on the UI thread: opening it (the catalogue read,
// the mats, families and the material list) and the re-filter after one
// keystroke in its search box. Both must stay well inside a frame.
#include "EditorBenchSupport.h"
#include "editor/catalogue/CraftingMaterialsService.h"
#include "pages/prepareproject/PrepareProjectViewModel.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"
#include "shell/navigation/INavigationService.h"
#include "shell/preferences/SettingsPreferences.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using editor_bench::NoNavigation;

struct Services {
    QTemporaryDir dir;
    std::shared_ptr<shell::RemoteConfigStatic> config = std::make_shared<shell::RemoteConfigStatic>();
    std::shared_ptr<shell::SettingsPreferences> preferences =
        std::make_shared<shell::SettingsPreferences>(dir.filePath(QStringLiteral("settings.ini")));
    std::shared_ptr<shell::I18n> i18n = std::make_shared<shell::I18n>(*config, preferences.get());
    std::shared_ptr<editor::CraftingMaterialsService> materials =
        std::make_shared<editor::CraftingMaterialsService>(config, i18n);
    std::shared_ptr<NoNavigation> navigation = std::make_shared<NoNavigation>();
    shell::ClickHandler clicks;

    std::unique_ptr<editor::PrepareProjectViewModel> Open() {
        auto vm = std::make_unique<editor::PrepareProjectViewModel>(navigation, preferences, materials, i18n, clicks);
        vm->Initialize({});
        return vm;
    }
};

void BM_OpenPrepareProjectPopup(benchmark::State& state) {
    Services services;
    services.Open();  // the language tables are parsed once per process
    for (auto _ : state) {
        auto vm = services.Open();
        benchmark::DoNotOptimize(vm->CraftingMaterialItems()->rowCount());
    }
}
BENCHMARK(BM_OpenPrepareProjectPopup)->Unit(benchmark::kMicrosecond);

void BM_SearchKeystroke(benchmark::State& state) {
    Services services;
    auto vm = services.Open();
    // Alternates between "vi" and "vin", as typing and deleting one letter does.
    bool longer = false;
    for (auto _ : state) {
        vm->SetMaterialSearchText(longer ? QStringLiteral("vin") : QStringLiteral("vi"));
        vm->MaterialSearchTextChanged();
        longer = !longer;
        benchmark::DoNotOptimize(vm->CraftingMaterialItems()->rowCount());
    }
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMicrosecond);

} // namespace
