// The vault file service: turning a 100-record search page into file cards
// (every kind of file, techniques, sizes in the user's unit, dates in the
// local zone, the PDF glyph picture made once), and building the album tree
// of 1,000 nested user albums.
#include "cloud/files/VaultFileService.h"
#include "core/SystemClock.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"
#include "shell/preferences/SettingsPreferences.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace cloud::models::vault;

namespace {

struct Service {
    QTemporaryDir folder;
    shell::RemoteConfigStatic remoteConfig;
    std::shared_ptr<shell::SettingsPreferences> preferences =
        std::make_shared<shell::SettingsPreferences>(folder.filePath("prefs.ini"));
    std::shared_ptr<shell::I18n> i18n = std::make_shared<shell::I18n>(remoteConfig, preferences.get());
    std::unique_ptr<cloud::VaultFileService> service;

    Service() {
        cloud::VaultFileServiceContext context;
        context.clock = core::SystemClock::shared();
        context.localZone = QTimeZone("Europe/Berlin");
        context.symbolColour = [] { return QColor(0x20, 0x20, 0x20); };
        service = std::make_unique<cloud::VaultFileService>(preferences, nullptr, i18n, context);
    }
};

VaultSearchResult Page(int files) {
    static const char* const types[] = {"kyx", "svg", "png", "pdf", "dst", "bmp", "hqv", "xyz"};
    VaultSearchResult page;
    page.totalCount = 7 * files;
    for (int i = 0; i < files; ++i) {
        FileDetails file;
        file.id = QStringLiteral("file-%1").arg(i);
        file.name = QStringLiteral("Birthday card %1").arg(i);
        file.type = QString::fromLatin1(types[i % 8]);
        file.size = 48213LL * (i + 1);
        file.lastModified = QDateTime(QDate(2026, 3, 2), QTime(9, 30), Qt::UTC).addSecs(-3600LL * i);
        file.heightInMm = 120.5 + i;
        file.widthInMm = 180.25;
        file.techniques = {"cut", "pen", "print", "score"};
        file.ThumbnailURL = QStringLiteral("https://vault.test/files/file-%1/thumbnail").arg(i);
        page.results.push_back(std::move(file));
    }
    return page;
}

void BM_CardsFromA100RecordPage(benchmark::State& state) {
    Service made;
    const std::optional<VaultSearchResult> page = Page(100);
    for (auto _ : state) {
        auto cards = made.service->ConvertVaultApiResponse(page, nullptr, true);
        benchmark::DoNotOptimize(cards->Count());
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CardsFromA100RecordPage)->Unit(benchmark::kMillisecond);

// The four fixed albums and 1,000 user albums: a tenth at the top, each other
// under an earlier one.
std::vector<AlbumWithTags> Albums(int count) {
    std::vector<AlbumWithTags> albums;
    const auto add = [&](QString id, AlbumTypes type, QString parent, QString name) {
        AlbumWithTags album;
        album.id = std::move(id);
        album.AlbumType = type;
        album.parentViewId = std::move(parent);
        album.name = std::move(name);
        albums.push_back(std::move(album));
    };
    add("RECENT", AlbumTypes::Recent, {}, "Recent");
    add("STARRED", AlbumTypes::Starred, {}, "Starred");
    add("ALLDESIGNS", AlbumTypes::AllDesigns, {}, "All Files");
    add("UNSORTED", AlbumTypes::WithoutAlbums, "ALLDESIGNS", "Unsorted");
    for (int i = 0; i < count; ++i) {
        const QString parent = i % 10 == 0 ? QStringLiteral("ALLDESIGNS") : QStringLiteral("album-%1").arg((i * 7919 + 13) % i);
        add(QStringLiteral("album-%1").arg(i), AlbumTypes::Album, parent,
            QStringLiteral("Album %1").arg((i * 7919) % count));
    }
    return albums;
}

void BM_AlbumTreeOf1000Albums(benchmark::State& state) {
    Service made;
    const std::vector<AlbumWithTags> albums = Albums(1000);
    for (auto _ : state) {
        auto tree = made.service->BuildTreeAndReturnRootNodes(albums);
        benchmark::DoNotOptimize(tree.size());
    }
    state.SetItemsProcessed(state.iterations() * 1004);
}
BENCHMARK(BM_AlbumTreeOf1000Albums)->Unit(benchmark::kMillisecond);

} // namespace
