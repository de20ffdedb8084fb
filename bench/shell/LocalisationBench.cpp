#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"
#include "shell/localisation/II18nExtensions.h"

#include <benchmark/benchmark.h>

using namespace shell;

namespace {

const char* kTables[] = {"language_default", "language_dev_default", "language_da", "language_de",
                         "language_es",      "language_fi",          "language_fr", "language_it",
                         "language_nb",      "language_nl",          "language_ru", "language_sv",
                         "language_tr",      "language_zh"};

// Start-up: every embedded table read and parsed once.
void BM_ParseAllLanguageTables(benchmark::State& state) {
    const RemoteConfigStatic config;
    for (auto _ : state) {
        std::size_t keys = 0;
        for (const char* name : kTables) {
            const auto table = I18n::ParseTable(config.GetString(QString::fromLatin1(name)));
            keys += table ? static_cast<std::size_t>(table->size()) : 0;
        }
        benchmark::DoNotOptimize(keys);
    }
}
BENCHMARK(BM_ParseAllLanguageTables)->Unit(benchmark::kMillisecond);

// The hot path of every visible text: a lookup in the current culture.
void BM_GetStringCurrentCulture(benchmark::State& state) {
    QLocale::setDefault(state.range(0) ? QLocale(QLocale::German) : QLocale(QLocale::English));
    const RemoteConfigStatic config;
    const I18n i18n(config, nullptr);
    const QString names[] = {QStringLiteral("ok_button"), QStringLiteral("common_label_menu_group_item_save_as"),
                             QStringLiteral("crafting_machine_send_to_cutter_popup_title_load_mat"),
                             QStringLiteral("no_such_key")};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(i18n.GetString(names[i++ % 4]));
    }
    QLocale::setDefault(QLocale::c());
}
BENCHMARK(BM_GetStringCurrentCulture)->Arg(0)->Arg(1);

void BM_GetStringFormat(benchmark::State& state) {
    const RemoteConfigStatic config;
    const I18n i18n(config, nullptr);
    const QLocale english(QLocale::English);
    for (auto _ : state) {
        benchmark::DoNotOptimize(II18nExtensions::GetStringFormat(
            i18n, LanguageKeys::crafting_firmware_ug_applying_update_part_n_of_m, QString(), english, {2, 5}));
    }
}
BENCHMARK(BM_GetStringFormat);

} // namespace
