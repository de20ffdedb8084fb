// The vault page: a six-letter search typed letter by letter against the
// local cloud's vault in this process (each letter starts a search; from the
// last letter to the first frame showing its cards), and an album tree of
// 1,000 albums built from the vault's album list and shown in the tree view
// until the next frame. The vault client's store is the keyring: the program
// runs itself inside scripts/with-keyring.
#include "PageBenchWindow.h"
#include "Waits.h"

#include "CloudTestServer.h"
#include "cloud/config/CloudEndpoints.h"
#include "cloud/config/VaultApiSetup.h"
#include "cloud/files/VaultFileService.h"
#include "cloud/http/SessionTokenHolder.h"
#include "cloud/platform/KeychainSecureStorage.h"
#include "cloud/vault/Vault2API.h"
#include "controls/tree/AppTreeNode.h"
#include "core/IPreferences.h"
#include "core/SystemClock.h"
#include "pages/vault/CraftingMachineVaultPageViewModel.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include "NeedsKeyring.h"

Q_IMPORT_QML_PLUGIN(Stitchwork_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_EditorPlugin)
Q_IMPORT_QML_PLUGIN(Stitchwork_PagesPlugin)

namespace {

const QString Email = QStringLiteral("ada@example.test");
const QString Password = QStringLiteral("Engine#1843");

// Turns the event loop, sleeping between events, until done (at most ms).
bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QEventLoop turn;
        QTimer::singleShot(5, &turn, &QEventLoop::quit);
        turn.exec();
    }
    return done();
}

void BM_SixLetterSearchToItsCards(benchmark::State& state) {
    cloudtest::ServerOptions options;
    options.addressBlock = QStringLiteral("127.9.193");
    cloudtest::CloudTestServer server(options);
    server.Accounts().Register("Ada", "Lovelace", Email, Password, Password);
    auto session = std::make_shared<cloud::SessionTokenHolder>();
    session->SetToken(server.Accounts().Login(Email, Password).value().token);

    std::shared_ptr<cloud::Vault2API> vault;
    editor_bench::PageBenchWindow page([&](shell::ServiceRegistry& r) {
        auto preferences = r.resolve<core::IPreferences>();
        for (const char* prefix : {"LIVE_", "QA_"})
            preferences->Set(QLatin1String(cloud::CloudEndpoints::PreferencePrefix) + QLatin1String(prefix) +
                                 QLatin1String("VAULT_BASE_URL"),
                             server.Origin(cloudtest::Service::Vault) + "/api/v1/");
        cloud::RestClientServices rest;
        rest.session = session;
        vault = std::make_shared<cloud::Vault2API>(std::make_shared<cloud::KeychainSecureStorage>("vault-page-bench"),
                                                   std::make_shared<cloud::VaultApiSetup>(preferences),
                                                   std::move(rest));
        r.addInstance<cloud::IVault2API>(vault);
        r.addSingleton<cloud::IVaultFileService>([vault](shell::ServiceRegistry& registry) {
            cloud::VaultFileServiceContext context;
            context.clock = std::make_shared<core::SystemClock>();
            return std::make_shared<cloud::VaultFileService>(registry.resolve<core::IPreferences>(), vault,
                                                             registry.resolve<shell::II18n>(), context);
        });
    });
    // 60 designs, 12 of them named with the searched word.
    for (int i = 0; i < 60; ++i) {
        const QString name = (i % 5 == 0 ? QStringLiteral("Garden %1.kyx") : QStringLiteral("Card %1.kyx")).arg(i);
        benchsupport::Await(vault->UploadFile(name, "<kyx version=\"1.0\" width=\"10mm\" height=\"10mm\"></kyx>"),
                            "UploadFile");
    }
    if (!page.NavigateUntilShown(QStringLiteral("CraftingMachineVaultPage"))) {
        state.SkipWithError("the vault page was not shown");
        return;
    }
    auto* vm = qobject_cast<pages::CraftingMachineVaultPageViewModel*>(page.Navigation().TopViewModel());
    // The unsearched list shows one page of the vault's files, not all 60.
    vm->SetSearchText(QString());
    vm->TextChangedCommand();
    if (!WaitFor([&] { return !vm->IsBusy() && vm->VaultFiles()->Count() > 12; })) {
        state.SkipWithError("the vault's designs were not listed");
        return;
    }
    const int listed = vm->VaultFiles()->Count();
    const QString word = QStringLiteral("garden");
    for (auto _ : state) {
        state.PauseTiming();
        vm->SetSearchText(QString());
        vm->TextChangedCommand();
        if (!WaitFor([&] { return !vm->IsBusy() && vm->VaultFiles()->Count() == listed; })) {
            state.SkipWithError("the unsearched list did not come back");
            break;
        }
        for (int letters = 1; letters < word.size(); ++letters) {
            vm->SetSearchText(word.left(letters));
            vm->TextChangedCommand();
        }
        vm->SetSearchText(word);
        state.ResumeTiming();
        vm->TextChangedCommand();
        const bool found = WaitFor([&] { return !vm->IsBusy() && vm->VaultFiles()->Count() == 12; });
        if (!found || !page.UntilNextFrame([] { return true; })) {
            state.SkipWithError("the search's cards were not shown");
            break;
        }
    }
}
BENCHMARK(BM_SixLetterSearchToItsCards)->Unit(benchmark::kMillisecond)->Iterations(10);

// 100 albums of 9 sub-albums each: 1,000 albums in all.
std::vector<cloud::models::vault::AlbumWithTags> ThousandAlbums() {
    using cloud::models::vault::AlbumTypes;
    std::vector<cloud::models::vault::AlbumWithTags> albums;
    for (int i = 0; i < 100; ++i) {
        cloud::models::vault::AlbumWithTags album;
        album.id = QStringLiteral("album-%1").arg(i);
        album.name = QStringLiteral("Album %1").arg(i);
        album.AlbumType = AlbumTypes::Album;
        for (int j = 0; j < 9; ++j) {
            cloud::models::vault::AlbumWithTags child;
            child.id = album.id + QStringLiteral("-%1").arg(j);
            child.name = QStringLiteral("Album %1.%2").arg(i).arg(j);
            child.AlbumType = AlbumTypes::Album;
            album.ChildAlbums.push_back(child);
        }
        albums.push_back(album);
    }
    return albums;
}

void BM_AlbumTreeOf1000BuiltAndShown(benchmark::State& state) {
    editor_bench::PageBenchWindow page;
    QQmlComponent component(&page.qml);
    component.setData("import Stitchwork.Controls\nAppTreeView {}", QUrl());
    const auto albums = ThousandAlbums();
    for (auto _ : state) {
        std::unique_ptr<QQuickItem> view;
        std::unique_ptr<controls::AppTreeNode> root;
        const bool shown = page.UntilNextFrame([&] {
            root = pages::CraftingMachineVaultPageViewModel::BuildAlbumTree(albums);
            view.reset(qobject_cast<QQuickItem*>(component.create()));
            if (!view)
                return false;
            view->setParentItem(page.window.contentItem());
            view->setProperty("node", QVariant::fromValue<QObject*>(root.get()));
            return true;
        });
        if (!shown) {
            state.SkipWithError("the tree was not shown");
            break;
        }
        state.PauseTiming();
        view.reset();
        root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["albums"] = 1000;
}
BENCHMARK(BM_AlbumTreeOf1000BuiltAndShown)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
