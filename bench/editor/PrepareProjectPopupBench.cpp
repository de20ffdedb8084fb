// The project page's material popup on screen over the whole catalogue: from
// the navigation call to the first frame with the list scrolled to the chosen
// material, and one keystroke in its search box until the refilled list is on
// screen.
#include "PageBenchWindow.h"

#include "editor/prepare/CraftingMaterialItem.h"

#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

Q_IMPORT_QML_PLUGIN(Stitchwork_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_EditorPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_PagesPlugin)

namespace {

using editor_bench::PageBenchWindow;

shell::NavigationParameters Vinyl() {
    auto item = std::make_shared<editor::CraftingMaterialItem>();
    item->SetKey(QStringLiteral("vinyl"));
    return {{QStringLiteral("CraftingMaterialItem"), QVariant::fromValue(item)}};
}

QQuickItem* Named(QQuickWindow& window, const char* name) {
    return window.contentItem()->findChild<QQuickItem*>(QString::fromLatin1(name));
}

void BM_OpenMaterialPopupScrolledToItsMaterial(benchmark::State& state) {
    PageBenchWindow page;
    for (auto _ : state) {
        const bool shown = page.NavigateUntilShown(QStringLiteral("PrepareProjectMaterialOption"), Vinyl());
        // The scroll to the chosen material is queued after the first layout.
        QQuickItem* list = Named(page.window, "materialList");
        while (shown && list && list->property("contentY").toDouble() <= 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.PauseTiming();
        if (!shown || !list) {
            state.SkipWithError("the popup was not shown");
            break;
        }
        page.GoBack();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenMaterialPopupScrolledToItsMaterial)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SearchKeystrokeOnScreen(benchmark::State& state) {
    PageBenchWindow page;
    if (!page.NavigateUntilShown(QStringLiteral("PrepareProjectMaterialOption"), Vinyl())) {
        state.SkipWithError("the popup was not shown");
        return;
    }
    QQuickItem* entry = Named(page.window, "EntryControl");
    if (!entry) {
        state.SkipWithError("no search box");
        return;
    }
    entry->forceActiveFocus();
    // Typing and deleting one letter, as in the view model's own benchmark.
    bool longer = false;
    for (auto _ : state) {
        const bool drawn = page.UntilNextFrame([&] {
            entry->setProperty("text", longer ? QStringLiteral("vin") : QStringLiteral("vi"));
            return true;
        });
        longer = !longer;
        if (!drawn) {
            state.SkipWithError("no frame after the keystroke");
            break;
        }
    }
}
BENCHMARK(BM_SearchKeystrokeOnScreen)->Unit(benchmark::kMillisecond);

} // namespace
