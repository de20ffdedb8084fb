// The project page's material popup on screen over the whole catalogue: from
// the navigation call until the chosen material's row is in the list's view,
// and one keystroke in its search box until the refilled list is on screen.
#include "PageBenchWindow.h"
#include "Waits.h"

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

// The chosen material's row wholly inside the list's visible area (a list
// view's origin moves as it jumps, so its contentY alone says nothing).
bool VinylInView(QQuickItem& list) {
    auto* rows = list.property("contentItem").value<QQuickItem*>();
    for (QQuickItem* row : rows ? rows->childItems() : QList<QQuickItem*>{}) {
        auto* item = qobject_cast<editor::CraftingMaterialItem*>(row->property("item").value<QObject*>());
        if (!item || item->Key() != QLatin1String("vinyl") || !row->isVisible())
            continue;
        const QRectF inList = row->mapRectToItem(&list, QRectF(0, 0, row->width(), row->height()));
        return inList.top() >= 0 && inList.bottom() <= list.height();
    }
    return false;
}

void BM_OpenMaterialPopupScrolledToItsMaterial(benchmark::State& state) {
    PageBenchWindow page;
    for (auto _ : state) {
        const bool shown = page.NavigateUntilShown(QStringLiteral("PrepareProjectMaterialOption"), Vinyl());
        // The scroll to the chosen material is queued after the first layout,
        // and made again when the list takes its final height.
        QQuickItem* list = Named(page.window, "materialList");
        const bool scrolled = shown && list && benchsupport::WaitUntil([list] { return VinylInView(*list); }, 10000);
        state.PauseTiming();
        if (!shown || !list) {
            state.SkipWithError("the popup was not shown");
            break;
        }
        if (!scrolled) {
            state.SkipWithError("the material list did not scroll to its material within 10 s");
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
