// The home page's recent files: the update merge of 1,000 shown cards with a
// load of 1,000 (half of them new), 1,000 cards laid out in the panel's grid
// until the next frame (with the memory they take), and the local store
// listing 300 recent projects as cards.
#include "PageBenchWindow.h"
#include "Waits.h"

#include "cloud/store/ProjectInformation.h"
#include "cloud/store/ProjectStoreFolder.h"
#include "cloud/store/RecentFilesService.h"
#include "core/IClock.h"
#include "core/IPreferences.h"
#include "pages/home/RecentFilesMerge.h"
#include "pages/home/RecentFilesViewModel.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

Q_IMPORT_QML_PLUGIN(Stitchwork_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_EditorPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_PagesPlugin)

namespace {

pages::FileCards Cards(int first, int count) {
    pages::FileCards cards;
    for (int i = first; i < first + count; ++i) {
        auto card = std::make_unique<cloud::FileCardViewModel>();
        card->SetFileId(QStringLiteral("file-%1").arg(i));
        card->SetModifiedDateTime(QStringLiteral("12/01/2026 10:%1").arg(i % 60, 2, 10, QLatin1Char('0')));
        card->SetTitle(QStringLiteral("Design %1").arg(i));
        card->SetIsSupported(true);
        cards.push_back(std::move(card));
    }
    return cards;
}

void Clear(cloud::FileCardCollection& cards) {
    while (cards.Count() > 0)
        cards.RemoveAt(cards.Count() - 1);
}

void BM_UpdateMergeOf1000Against1000(benchmark::State& state) {
    cloud::FileCardCollection shown;
    for (auto _ : state) {
        state.PauseTiming();
        Clear(shown);
        pages::AddToCollection(shown, Cards(0, 1000));
        pages::FileCards incoming = Cards(500, 1000);
        state.ResumeTiming();
        pages::UpdateCollection(shown, std::move(incoming));
    }
    state.counters["cards"] = double(shown.Count());
}
BENCHMARK(BM_UpdateMergeOf1000Against1000)->Unit(benchmark::kMillisecond);

long ResidentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * sysconf(_SC_PAGESIZE) : 0;
}

void BM_GridOf1000CardsUntilTheNextFrame(benchmark::State& state) {
    editor_bench::PageBenchWindow page;
    page.registry.resolve<core::IPreferences>()->Set(QStringLiteral("DefaultDefined"), true);
    if (!page.NavigateUntilShown(QStringLiteral("CraftingMachineHomePage"))) {
        state.SkipWithError("the home page was not shown");
        return;
    }
    QQuickItem* view = nullptr;
    for (int i = 0; i < 200 && !view; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        view = page.window.contentItem()->findChild<QQuickItem*>(QStringLiteral("RecentFilesViewModel"));
    }
    auto* vm = view ? view->property("vm").value<pages::RecentFilesViewModel*>() : nullptr;
    if (!vm) {
        state.SkipWithError("no recent-files panel");
        return;
    }
    long grown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Clear(*vm->RecentFiles());
        page.UntilNextFrame([] { return true; });
        pages::FileCards cards = Cards(0, 1000);
        const long before = ResidentBytes();
        state.ResumeTiming();
        if (!page.UntilNextFrame([&] {
                pages::AddToCollection(*vm->RecentFiles(), std::move(cards));
                return true;
            })) {
            state.SkipWithError("no frame with the cards");
            break;
        }
        state.PauseTiming();
        grown = std::max(grown, ResidentBytes() - before);
        state.ResumeTiming();
    }
    state.counters["resident_growth_MiB"] = double(grown) / (1024.0 * 1024.0);
}
BENCHMARK(BM_GridOf1000CardsUntilTheNextFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// Time stands still and waits end at once, so only the listing is measured.
struct InstantClock final : core::IClock {
    std::chrono::milliseconds now() const override { return {}; }
    QDateTime utcNow() const override { return QDateTime(QDate(2026, 12, 1), QTime(10, 0), QTimeZone::utc()); }
    QCoro::Task<> sleepFor(std::chrono::milliseconds) override { co_return; }
};

void BM_LocalStoreOf300Projects(benchmark::State& state) {
    QTemporaryDir root;
    const cloud::ProjectStoreFolder folder(root.path());
    QDir().mkpath(folder.Recent());
    for (int i = 0; i < 300; ++i) {
        const QString id = cloud::ProjectStoreFolder::NewProjectId();
        QFile document(*folder.RecentDocument(id));
        if (document.open(QIODevice::WriteOnly))
            document.write("<kyx version=\"1.0\" width=\"100mm\" height=\"100mm\"></kyx>");
        cloud::ProjectInformation info;
        info.Name = QStringLiteral("Project %1").arg(i);
        info.Type = QStringLiteral("kyx");
        QFile sidecar(*folder.RecentSidecar(id));
        if (sidecar.open(QIODevice::WriteOnly))
            sidecar.write(info.ToJson());
    }
    cloud::RecentFilesContext context;
    context.rootFolder = root.path();
    context.clock = std::make_shared<InstantClock>();
    cloud::RecentFilesService store(nullptr, nullptr, nullptr, context);
    std::size_t listed = 0;
    for (auto _ : state)
        listed = benchsupport::Await(store.GetLocalFiles(), "GetLocalFiles").size();
    state.counters["projects"] = double(listed);
}
BENCHMARK(BM_LocalStoreOf300Projects)->Unit(benchmark::kMillisecond);

} // namespace
