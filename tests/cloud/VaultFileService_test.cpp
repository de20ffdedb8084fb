// Vault files as cards, searches, the album tree and a card's rename, delete
// and download, through the real vault client against the local cloud (signed
// in with the real keyring) and a real download folder.
#include "AccountTestSupport.h"
#include "LocaleScope.h"

#include "cloud/config/VaultApiSetup.h"
#include "cloud/files/VaultDownloadFolder.h"
#include "cloud/files/VaultFileService.h"
#include "cloud/vault/Vault2API.h"
#include "shell/images/ImageSource.h"

#include <QDir>
#include <QFile>
#include <QImage>


using cloud::FileCardViewModel;
using cloud::VaultFileService;
using cloudtest::Service;
using namespace cloud::models::vault;

namespace {

const QTimeZone kBerlin("Europe/Berlin");
const QColor kSymbolColour(0x12, 0x34, 0x56);

// Cards without a vault: the builders read only the record, the clock and the texts.
class VaultCardsTest : public ::testing::Test {
protected:
    VaultCardsTest() {
        preferences = std::make_shared<shell::SettingsPreferences>(folder.filePath("prefs.ini"));
        i18n = std::make_shared<shell::I18n>(remoteConfig, preferences.get());
        cloud::VaultFileServiceContext context;
        context.clock = clock;
        context.localZone = kBerlin;
        context.symbolColour = [] { return kSymbolColour; };
        service = std::make_unique<VaultFileService>(preferences, nullptr, i18n, context);
    }

    FileDetails Record(const QString& name, const QString& type) const {
        FileDetails file;
        file.id = "id-" + name;
        file.name = name;
        file.type = type;
        file.lastModified = clock->utcNow().addDays(-3);
        return file;
    }
    static QString Glyph(char16_t code) { return QString(QChar(code)); }

    testing_support::LocaleScope locale{"en_US"};
    QTemporaryDir folder;
    std::shared_ptr<SettableClock> clock = std::make_shared<SettableClock>();
    shell::RemoteConfigStatic remoteConfig;
    std::shared_ptr<shell::SettingsPreferences> preferences;
    std::shared_ptr<shell::I18n> i18n;
    std::unique_ptr<VaultFileService> service;
};

TEST_F(VaultCardsTest, EachKindOfFileGetsItsSymbolTextsAndSupport) {
    struct Row {
        const char* type;
        char16_t symbol;
        const char* fileType;
        bool supported;
        bool crafting;
        const char* fileName;
    };
    const Row rows[] = {
        {"kyx", 0xEA32, "Crafting Project", true, true, "rose.kyx"},
        {"svg", 0xEA61, "Vector Image", true, false, "rose.svg"},
        {"png", 0xEA33, "Image", true, false, "rose.png"},
        {"jpeg", 0xEA33, "Image", true, false, "rose.jpeg"},
        {"bmp", 0xEA33, "Image", false, false, "rose.bmp"},
        {"dst", 0xEA5A, "Embroidery Design", false, false, "rose.dst"},
        {"shv", 0xEA5A, "Embroidery Design", false, false, "rose.shv"},
        {"hqv", 0xEA34, "Project Creator File", false, false, "rose.hqv"},
        {"proj", 0xEA34, "Project Creator File", false, false, "rose.proj"},
        {"pdf", 0xEA5B, "PDF File", false, false, "rose.pdf"},
        {"xyz", 0xEA59, "Stitches", false, false, "rose.xyz"},
        {"KYX", 0xEA59, "Stitches", false, false, "rose.KYX"}, // types compare exactly
        {"", 0xEA59, "Stitches", false, false, "rose"},        // no type: the name alone
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        const auto card = service->CreateFileCardFromSearchResult(Record("rose", row.type), true);
        EXPECT_EQ(card->DesignSymbol(), Glyph(row.symbol));
        EXPECT_EQ(card->FileType(), QString::fromUtf8(row.fileType));
        EXPECT_EQ(card->IsSupported(), row.supported);
        EXPECT_EQ(card->IsCraftingFile(), row.crafting);
        EXPECT_EQ(card->FileName(), QString::fromUtf8(row.fileName));
        EXPECT_EQ(card->Type(), QString::fromUtf8(row.type));
        EXPECT_EQ(card->Title(), "rose");
        EXPECT_EQ(card->FileId(), "id-rose");
        EXPECT_EQ(card->LayersNumber(), "1");
        EXPECT_EQ(card->Source(), cloud::Source::Remote);
        EXPECT_FALSE(card->IsSelected());
    }
}

TEST_F(VaultCardsTest, SizesDatesTechniquesAndPictures) {
    FileDetails file = Record("rose", "kyx");
    file.heightInMm = 123.46;
    file.widthInMm = 2540;
    file.size = 1536;
    file.FolderPath = "/Cards";
    file.ThumbnailURL = "https://vault.test/files/7/thumbnail";
    // 23:30 UTC is already the next day in Berlin.
    file.lastModified = QDateTime(QDate(2026, 1, 15), QTime(23, 30), Qt::UTC);
    const auto mm = service->CreateFileCardFromSearchResult(file, true);
    EXPECT_EQ(mm->HeightMm(), "123.5 mm");
    EXPECT_EQ(mm->WidthMm(), "2,540.0 mm");
    EXPECT_EQ(mm->FileSize(), "1 kb");
    EXPECT_EQ(mm->FolderPath(), "/Cards");
    EXPECT_EQ(mm->ModifiedDate(), "Jan 16, 2026");
    EXPECT_EQ(mm->ModifiedDateTime(), "01/16/2026 00:30");
    EXPECT_EQ(mm->ModifiedDateAsText(), "Modified 45 days ago");
    EXPECT_EQ(mm->ImageSourceOrURI(), QUrl("https://vault.test/files/7/thumbnail"));
    EXPECT_EQ(mm->ComparsionId(), "id-rose01/16/2026 00:30");
    const auto inches = service->CreateFileCardFromSearchResult(file, false);
    EXPECT_EQ(inches->HeightMm(), "4.861″");
    EXPECT_EQ(inches->WidthMm(), "100.000″");

    // Techniques: table order, at most five, print and printing sharing one icon.
    const auto icons = [&](std::vector<QString> techniques) {
        FileDetails record = Record("t", "kyx");
        record.techniques = std::move(techniques);
        QString glyphs;
        for (const QVariant& technique : service->CreateFileCardFromSearchResult(record, true)->Techniques())
            glyphs += technique.value<cloud::CraftingTechniques>().Icon;
        return glyphs;
    };
    EXPECT_EQ(icons({"guide", "cut", "score", "printing", "pen", "deboss", "print"}),
              Glyph(0xEA09) + Glyph(0xEA09) + Glyph(0xEA13) + Glyph(0xEA38) + Glyph(0xEA14));
    EXPECT_EQ(icons({"perforated-cut", "guide", "engrave"}), Glyph(0xEA37) + Glyph(0xEA0B) + Glyph(0xEA16));
    EXPECT_EQ(icons({"Cut", "cut ", "pen"}), Glyph(0xEA13)) << "names compare exactly";
    EXPECT_EQ(icons({}), "");

    // No thumbnail: no picture; a PDF: the glyph picture in the theme's text colour.
    file.ThumbnailURL.clear();
    EXPECT_TRUE(service->CreateFileCardFromSearchResult(file, true)->ImageSourceOrURI().isEmpty());
    file.type = "pdf";
    file.ThumbnailURL = "https://vault.test/files/8/thumbnail";
    const auto pdf = service->CreateFileCardFromSearchResult(file, true);
    ASSERT_EQ(pdf->ImageSourceOrURI().scheme(), "image");
    const auto png = shell::ImageSource::Lookup(pdf->Thumbnail().Key());
    ASSERT_TRUE(png);
    const QImage picture = QImage::fromData(*png, "PNG");
    ASSERT_EQ(picture.size(), QSize(88, 88));
    int inked = 0;
    for (int y = 0; y < 88; ++y) {
        for (int x = 0; x < 88; ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel.alpha() == 255) {
                ++inked;
                EXPECT_EQ(pixel.rgb(), kSymbolColour.rgb());
            }
        }
    }
    EXPECT_GT(inked, 88 * 88 / 10) << "the glyph is drawn, not an empty picture";
    EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0);
}

TEST(FileCardTest, TheComparisonKeyIsTheFileIdAndDateWithoutAnAnnouncement) {
    FileCardViewModel a, b;
    EXPECT_TRUE(a.Equals(&b)) << "two fresh cards";
    EXPECT_FALSE(a.Equals(nullptr));
    QStringList raised;
    QObject::connect(&a, &FileCardViewModel::propertyRaised, [&](const QString& name) { raised << name; });
    int keyChanges = 0;
    QObject::connect(&a, &FileCardViewModel::ComparsionIdChanged, [&] { ++keyChanges; });
    a.SetFileId("abc");
    a.SetModifiedDateTime("01/02/2023 10:00");
    a.SetModifiedDateTime("01/02/2023 10:00");
    a.SetTitle("rose");
    EXPECT_EQ(a.Id(), 0);
    a.SetId(7);
    EXPECT_EQ(a.Id(), 7);
    EXPECT_EQ(a.ComparsionId(), "abc01/02/2023 10:00") << "the id is no part of the key";
    EXPECT_EQ(raised, (QStringList{"FileId", "ModifiedDateTime", "Title"})) << "the id is never announced";
    EXPECT_EQ(keyChanges, 2) << "bindings follow the key";
    b.SetFileId("abc");
    b.SetModifiedDateTime("01/02/2023 10:00");
    b.SetTitle("tulip");
    EXPECT_TRUE(a.Equals(&b)) << "whatever the other fields";
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(qHash(a, 7), qHash(b, 7));
    b.SetModifiedDateTime("01/02/2023 10:01");
    EXPECT_FALSE(a.Equals(&b));
    EXPECT_NE(qHash(a), qHash(b));
}

TEST_F(VaultCardsTest, FileSizesAndAgesAtTheirBoundaries) {
    const std::pair<qint64, const char*> sizes[] = {
        {0, "0 bytes"},          {1023, "1023 bytes"},      {1024, "1 kb"},
        {1536, "1 kb"},          {1048575, "1023 kb"},      {1048576, "1 mb"},
        {1LL << 40, "1 tb"},     {1LL << 50, "1024 tb"},
    };
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ(VaultFileService::GetFileSize(bytes), QString::fromUtf8(text)) << bytes;

    const QDateTime now = clock->utcNow();
    const std::pair<qint64, const char*> ages[] = {
        {-300, "Modified minutes ago"},  {0, "Modified minutes ago"},
        {3599, "Modified minutes ago"},  {3600, "Modified hours ago"},
        {5400, "Modified hours ago"},    {86399, "Modified hours ago"},
        {86400, "Modified 1 day ago"},   {172799, "Modified 1 day ago"},
        {172800, "Modified 2 days ago"}, {180000, "Modified 2 days ago"},
        {30 * 86400 + 5, "Modified 30 days ago"},
    };
    for (const auto& [secondsAgo, text] : ages)
        EXPECT_EQ(service->GetLastModifiedString(now.addSecs(-secondsAgo)), QString::fromUtf8(text)) << secondsAgo;
    // Half an hour ago written with a far-away offset is still half an hour ago.
    const QDateTime offset = now.addSecs(-1800).toOffsetFromUtc(14 * 3600);
    EXPECT_EQ(service->GetLastModifiedString(offset), "Modified minutes ago");
}

TEST_F(VaultCardsTest, CachedNamesAreSafeInTheDownloadFolder) {
    const std::pair<QString, QString> names[] = {
        {"rose.kyx", "rose.kyx"},
        {"a/b:c*?.svg", "abc.svg"},
        {"<>:\"/\\|?*", "Untitled"},
        {QString("tab\there\x01.png"), "tabhere.png"},
        {".hidden.kyx", "hidden.kyx"},
        {"..", "Untitled"},
        {".", "Untitled"},
        {"", "Untitled"},
        {QString(300, 'a') + ".kyx", QString(255, 'a')},
        // 127 two-byte letters fit in 254 bytes; the 128th would not.
        {QString(200, QChar(0x00E9)), QString(127, QChar(0x00E9))},
        // A character outside the basic plane is never cut in half.
        {QString(125, QChar(0x00E9)) + "\U0001F339\U0001F339", QString(125, QChar(0x00E9)) + "\U0001F339"},
    };
    for (const auto& [given, expected] : names) {
        const QString safe = cloud::VaultDownloadFolder::SafeFileName(given, "Untitled");
        EXPECT_EQ(safe, expected) << given.toStdString();
        EXPECT_LE(safe.toUtf8().size(), 255);
    }
}

// ---- against the local cloud ----

class VaultFileServiceTest : public AccountTest {
public:
    void SetUp() override {
        if (!SetUpVaultAndLibrary())
            return;
        vault = MakeVault(store);
        service = MakeService(vault);
        ASSERT_TRUE(SignIn());
        server->ClearLog();
    }

    std::shared_ptr<cloud::Vault2API> MakeVault(std::shared_ptr<cloud::ISecureStorage> storage) {
        return std::make_shared<cloud::Vault2API>(storage, std::make_shared<cloud::VaultApiSetup>(preferences),
                                                  VaultAndLibraryServices());
    }
    std::unique_ptr<VaultFileService> MakeService(std::shared_ptr<cloud::Vault2API> client) {
        cloud::VaultFileServiceContext context;
        context.clock = clock;
        context.localZone = kBerlin;
        context.downloadFolder = DownloadFolder();
        context.reporter = &reporter;
        return std::make_unique<VaultFileService>(preferences, client, i18n, context);
    }
    QString CacheFolder() const { return folder.filePath("cache"); }
    QString DownloadFolder() const { return CacheFolder() + "/vault-download"; }

    QString Upload(const QString& name, const QByteArray& bytes) {
        const auto file = Wait(vault->UploadFile(name, bytes));
        EXPECT_TRUE(file);
        return file ? file->id : QString();
    }
    std::unique_ptr<FileCardViewModel> Card(const QString& id, const QString& name, const QString& type) {
        auto card = std::make_unique<FileCardViewModel>();
        card->SetFileId(id);
        card->SetTitle(name);
        card->SetType(type);
        card->SetFileName(type.isEmpty() ? name : name + "." + type);
        card->SetModifiedDateTime("01/02/2026 10:00");
        return card;
    }
    QByteArray LastSearchBody() const {
        const auto sent = Sent(Service::Vault, "/api/v1/files/search");
        return sent.empty() ? QByteArray() : sent.back().body;
    }
    static QStringList Titles(const cloud::FileCardCollection& cards) {
        QStringList titles;
        for (int i = 0; i < cards.Count(); ++i)
            titles << cards.At(i)->Title();
        return titles;
    }
    static QString Describe(const std::vector<AlbumWithTags>& albums) {
        QStringList parts;
        for (const AlbumWithTags& album : albums)
            parts << (album.ChildAlbums.empty() ? album.name : album.name + "[" + Describe(album.ChildAlbums) + "]");
        return parts.join(';');
    }

    testing_support::LocaleScope locale{"en_US"};
    std::shared_ptr<cloud::Vault2API> vault;
    std::unique_ptr<VaultFileService> service;
};

TEST_F(VaultFileServiceTest, EachSearchSendsItsArgumentsAndTurnsRecordsIntoCards) {
    const QString older = Upload("older.kyx", "a");
    const QString newer = Upload("newer.kyx", "bb");
    Upload("picture.svg", "<svg/>");
    server->ClearLog();
    struct Row {
        const char* name;
        std::function<void()> call;
        const char* body;
    };
    cloud::FileCards cards;
    int total = -1;
    const auto take = [&](cloud::FileCardsPage page) {
        cards = std::move(page.first);
        total = page.second;
    };
    const Row rows[] = {
        {"by keyword", [&] { cards = Wait(service->GetFileCards("rose", {"kyx", "svg"}, 2)); },
         R"({"pageIndex":2,"sortBy":"LastModified","sortOrder":"desc","searchKeyword":"rose","fileTypes":["kyx","svg"]})"},
        {"recent",
         [&] {
             auto recent = Wait(service->FetchRecentFiles({"kyx"}, 1));
             total = recent.second;
         },
         R"({"pageIndex":1,"sortBy":"LastModified","sortOrder":"desc","fileTypes":["kyx"]})"},
        {"album", [&] { take(Wait(service->GetFileCardsById("album-cards", 3))); },
         R"({"pageIndex":3,"sortBy":"LastModified","sortOrder":"desc","selectedAlbums":["album-cards"]})"},
        {"starred, always the first page", [&] { take(Wait(service->GetStarredFileCards({"svg"}, 5))); },
         R"({"sortBy":"LastModified","sortOrder":"desc","starred":true,"fileTypes":["svg"]})"},
        {"unsorted", [&] { take(Wait(service->GetUnsortedFileCards({"kyx"}, 1))); },
         R"({"pageIndex":1,"sortBy":"LastModified","sortOrder":"desc","fileTypes":["kyx"],"unsorted":true})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server->ClearLog();
        row.call();
        EXPECT_EQ(LastSearchBody(), QByteArray(row.body));
    }

    // Records become cards in the vault's order, with the search's total.
    const auto raw = Wait(vault->PerformSearch(0, SortBy::LastModified, SortDirection::Descending, false, {}, {},
                                               QStringList{"kyx"}, true));
    ASSERT_TRUE(raw);
    ASSERT_EQ(raw->results.size(), 2u);
    take(Wait(service->GetUnsortedFileCards({"kyx"}, 0)));
    ASSERT_TRUE(cards);
    EXPECT_EQ(total, 2);
    ASSERT_EQ(cards->Count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(cards->At(i)->FileId(), raw->results[size_t(i)].id);
        EXPECT_EQ(cards->At(i)->FileSize(), raw->results[size_t(i)].id == newer ? "2 bytes" : "1 bytes");
    }
    EXPECT_NE(older, newer);
    auto recent = Wait(service->FetchRecentFiles({}, 0));
    EXPECT_EQ(recent.first.size(), 3u);
    EXPECT_EQ(recent.second, 3);

    // Inches when the preference says so, read at each search.
    preferences->Set("Units", "inch");
    cards = Wait(service->GetFileCards({}, {"kyx"}, 0));
    EXPECT_TRUE(cards->At(0)->HeightMm().endsWith(u'″'));

    // A failed search: no cards and a total of 0.
    Fault(Service::Vault, "/api/v1/files/search", [](cloudtest::FaultScript& s) { s.status = 500; });
    take(Wait(service->GetStarredFileCards({}, 0)));
    ASSERT_TRUE(cards);
    EXPECT_EQ(cards->Count(), 0);
    EXPECT_EQ(total, 0);
}

TEST_F(VaultFileServiceTest, TheAlbumTreeNestsUserAlbumsUnderAllFiles) {
    EXPECT_EQ(Describe(Wait(service->GetAlbumsTree())),
              "Recent;Starred;All Files[Cards[Birthdays];Garden;Shared with me;Unsorted]");
    const auto tree = Wait(service->GetAlbumsTree());
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(tree[0].id, "RECENT");
    EXPECT_EQ(tree[0].AlbumType, AlbumTypes::Recent);
    EXPECT_EQ(tree[1].AlbumType, AlbumTypes::Starred);
    const AlbumWithTags& all = tree[2];
    EXPECT_EQ(all.AlbumType, AlbumTypes::AllDesigns);
    const AlbumWithTags& cards = all.ChildAlbums.at(0);
    EXPECT_EQ(cards.id, "album-cards");
    EXPECT_EQ(cards.AlbumType, AlbumTypes::Album);
    EXPECT_EQ(cards.parentViewId, "ALLDESIGNS");
    ASSERT_EQ(cards.tags.size(), 1u);
    EXPECT_EQ(cards.tags[0].name, "paper");
    EXPECT_TRUE(all.ChildAlbums.at(2).isSystemDefined);
    EXPECT_EQ(all.ChildAlbums.back().AlbumType, AlbumTypes::WithoutAlbums);
    EXPECT_EQ(all.ChildAlbums.back().id, "UNSORTED");

    struct Row {
        const char* name;
        int status;
        const char* body;
        const char* tree;
    };
    const Row rows[] = {
        {"unknown and dropped parents", 200,
         R"({"views":[{"id":"b","name":"beta"},{"id":"a","name":"Alpha"},)"
         R"({"id":"a1","name":"zeta","parentViewId":"a"},{"id":"a2","name":"eta","parentViewId":"a"},)"
         R"({"id":"x","name":"orphan","parentViewId":"missing"},{"id":"x1","name":"orphan's child","parentViewId":"x"},)"
         R"({"id":"x2","name":"grandchild","parentViewId":"x1"},)"
         R"({"id":"c1","name":"loop one","parentViewId":"c2"},{"id":"c2","name":"loop two","parentViewId":"c1"},)"
         R"({"id":"e","name":"empty parent","parentViewId":""}]})",
         "Recent;Starred;All Files[Alpha[eta;zeta];beta;empty parent;Unsorted]"},
        {"no albums", 200, R"({"views":[]})", "Recent;Starred;All Files[Unsorted]"},
        {"a reply of null", 200, "null", "Recent;Starred;All Files[Unsorted]"},
        {"a failed request", 500, "", "Recent;Starred;All Files[Unsorted]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fault(Service::Vault, "/api/v1/views", [&](cloudtest::FaultScript& s) {
            s.status = row.status;
            s.body = row.body;
        });
        EXPECT_EQ(Describe(Wait(service->GetAlbumsTree())), QString::fromUtf8(row.tree));
    }
}

TEST_F(VaultFileServiceTest, AnAlbumTreeThatCannotBeBuiltIsEmptyAndReported) {
    // A keyring item that is not the store's: reading the session token fails.
    BreakKeyringItem();
    const auto broken = MakeService(MakeVault(std::make_shared<cloud::KeychainSecureStorage>(store->ServiceName())));
    reporter.reports.clear();
    EXPECT_TRUE(Wait(broken->GetAlbumsTree()).empty()) << "not even the fixed albums";
    EXPECT_EQ(reporter.reports.size(), 1u);
    EXPECT_TRUE(Sent(Service::Vault, "/api/v1/views").empty());
}

TEST_F(VaultFileServiceTest, RenameAndDeleteWorkOnTheCardsFile) {
    const QString id = Upload("rose.kyx", "abc");
    const auto card = Card(id, "rose", "kyx");
    const QString comparison = card->ComparsionId();
    ASSERT_TRUE(Wait(service->UpdateFileCard(card.get(), "tulip")));
    EXPECT_EQ(card->Title(), "tulip");
    EXPECT_EQ(card->FileName(), "tulip.kyx");
    EXPECT_EQ(card->ModifiedDate(), "Mar 02, 2026");
    EXPECT_EQ(card->ModifiedDateAsText(), "Modified minutes ago");
    EXPECT_EQ(card->ModifiedDateTime(), "01/02/2026 10:00") << "the date text and key stay";
    EXPECT_EQ(card->ComparsionId(), comparison);
    EXPECT_EQ(Wait(vault->PerformSearch(0, SortBy::LastModified, SortDirection::Descending, false, {}, {}, {}, false))
                  ->results.at(0)
                  .name,
              "tulip");

    // The empty name is passed on as it stands; a card without a type keeps the name alone.
    card->SetType({});
    ASSERT_TRUE(Wait(service->UpdateFileCard(card.get(), "")));
    EXPECT_EQ(card->FileName(), "");

    // A refused rename leaves the card as it was.
    const auto gone = Card("no-such-file", "lily", "svg");
    EXPECT_FALSE(Wait(service->UpdateFileCard(gone.get(), "iris")));
    EXPECT_EQ(gone->Title(), "lily");
    EXPECT_EQ(gone->FileName(), "lily.svg");
    EXPECT_TRUE(gone->ModifiedDate().isNull());

    EXPECT_FALSE(Wait(service->DeleteFileCard(gone.get())));
    EXPECT_TRUE(Wait(service->DeleteFileCard(card.get())));
    EXPECT_EQ(Sent(Service::Vault, "/api/v1/files/" + id).back().method, "DELETE");
}

TEST_F(VaultFileServiceTest, DownloadsLandInTheirOwnFolderAloneAndOnlyOnce) {
    // Others' files in the cache folder and in the download folder's sub-folders stay.
    ASSERT_TRUE(QDir().mkpath(DownloadFolder() + "/kept"));
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write(CacheFolder() + "/plot-export.plt", "other");
    write(DownloadFolder() + "/kept/inside.txt", "sub-folder");
    write(DownloadFolder() + "/earlier.svg", "last download");

    const QString id = Upload("rose.kyx", "kyx bytes");
    auto card = Card(id, "a/b:c", "kyx");
    const cloud::DownloadedFile done = Wait(service->DownloadAndCacheFileCard(card.get()));
    EXPECT_TRUE(done.downloaded);
    EXPECT_TRUE(done.cached);
    EXPECT_EQ(done.fileName, "abc.kyx");
    EXPECT_EQ(done.filePath, DownloadFolder() + "/abc.kyx");
    QFile saved(done.filePath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "kyx bytes");
    EXPECT_FALSE(QFile::exists(DownloadFolder() + "/earlier.svg")) << "only the last download stays";
    EXPECT_TRUE(QFile::exists(CacheFolder() + "/plot-export.plt"));
    EXPECT_TRUE(QFile::exists(DownloadFolder() + "/kept/inside.txt"));

    // Something of that name that the clean-up leaves (a folder): nothing is fetched.
    server->ClearLog();
    card = Card(id, "kept", "");
    const cloud::DownloadedFile existing = Wait(service->DownloadAndCacheFileCard(card.get()));
    EXPECT_FALSE(existing.downloaded);
    EXPECT_FALSE(existing.cached);
    EXPECT_EQ(existing.filePath, DownloadFolder() + "/kept");
    EXPECT_TRUE(server->Requests(Service::Vault).empty());

    // No bytes: neither downloaded nor cached, nothing written.
    const QString empty = Upload("empty.svg", "");
    for (const QString& fileId : {empty, QStringLiteral("no-such-file")}) {
        card = Card(fileId, "empty", "svg");
        const cloud::DownloadedFile none = Wait(service->DownloadAndCacheFileCard(card.get()));
        EXPECT_FALSE(none.downloaded) << fileId.toStdString();
        EXPECT_FALSE(none.cached);
        EXPECT_EQ(none.fileName, "empty.svg");
        EXPECT_FALSE(QFile::exists(none.filePath));
    }

    // A name of forbidden characters only is stored as "Untitled".
    card = Card(id, "???", "");
    EXPECT_EQ(Wait(service->DownloadAndCacheFileCard(card.get())).filePath, DownloadFolder() + "/Untitled");

    // A folder that cannot be made: downloaded, not cached, and reported.
    reporter.reports.clear();
    write(folder.filePath("blocker"), "a file where the folder should be");
    cloud::VaultFileServiceContext context;
    context.clock = clock;
    context.downloadFolder = folder.filePath("blocker/vault-download");
    context.reporter = &reporter;
    VaultFileService blocked(preferences, vault, i18n, context);
    card = Card(id, "rose", "kyx");
    const cloud::DownloadedFile unwritable = Wait(blocked.DownloadAndCacheFileCard(card.get()));
    EXPECT_TRUE(unwritable.downloaded);
    EXPECT_FALSE(unwritable.cached);
    EXPECT_EQ(reporter.reports.size(), 1u);
}

} // namespace
