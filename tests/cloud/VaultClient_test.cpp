// The vault client against the local cloud's vault, signed in through the real
// account client and keyring: requests on the wire, results and fixed failure
// values, and the session taken from the shared holder at every request.
#include "AccountTestSupport.h"

#include "cloud/config/VaultApiSetup.h"
#include "cloud/vault/Vault2API.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QThread>

using cloudtest::FaultScript;
using cloudtest::Service;
using namespace cloud::models::vault;

namespace {

class VaultTest : public AccountTest {
public:
    void SetUp() override {
        if (!SetUpVaultAndLibrary())
            return;
        MakeVault();
        ASSERT_TRUE(SignIn());
        server->ClearLog();
    }

    void MakeVault(std::chrono::milliseconds timeout = kShortTimeout) {
        setup = std::make_shared<cloud::VaultApiSetup>(preferences);
        vault = std::make_shared<cloud::Vault2API>(store, setup, VaultAndLibraryServices(timeout));
    }

    std::optional<FileDetails> Upload(const QString& name, const QByteArray& bytes) {
        return Wait(vault->UploadFile(name, bytes));
    }

    std::optional<VaultSearchResult> Search(int page = 0, std::optional<QStringList> types = std::nullopt,
                                            QString keyword = {}) {
        return Wait(vault->PerformSearch(page, SortBy::LastModified, SortDirection::Descending, false, keyword, {},
                                         types, false));
    }

    std::shared_ptr<cloud::VaultApiSetup> setup;
    std::shared_ptr<cloud::Vault2API> vault;
};

TEST_F(VaultTest, SearchBodiesCarryOnlyTheMembersWhoseConditionHolds) {
    struct Case {
        int page;
        int sortBy;
        int direction;
        bool starred;
        const char* keyword;
        std::optional<QStringList> albums;
        std::optional<QStringList> types;
        bool unsorted;
        const char* body;
    };
    const Case cases[] = {
        {0, 0, 1, false, "", QStringList{}, QStringList{}, false, R"({"sortBy":"LastModified","sortOrder":"desc"})"},
        {2, 0, 1, false, nullptr, std::nullopt, std::nullopt, false,
         R"({"pageIndex":2,"sortBy":"LastModified","sortOrder":"desc"})"},
        {0, 7, 9, false, "   ", std::nullopt, std::nullopt, false, R"({"searchKeyword":"   "})"},
        {1, 3, 0, true, "rose \"x\"", QStringList{"a1", "a2"}, QStringList{"kyx"}, true,
         R"({"pageIndex":1,"sortBy":"Size","sortOrder":"asc","starred":true,"searchKeyword":"rose \"x\"",)"
         R"("selectedAlbums":["a1","a2"],"fileTypes":["kyx"],"unsorted":true})"},
    };
    for (const Case& c : cases) {
        server->ClearLog();
        Wait(vault->PerformSearch(c.page, SortBy(c.sortBy), SortDirection(c.direction), c.starred,
                                  c.keyword ? QString::fromUtf8(c.keyword) : QString(), c.albums, c.types, c.unsorted));
        const auto sent = Sent(Service::Vault, QStringLiteral("/api/v1/files/search"));
        ASSERT_EQ(sent.size(), 1u) << c.body;
        EXPECT_EQ(sent[0].method, "POST");
        EXPECT_EQ(sent[0].body, QByteArray(c.body));
        EXPECT_TRUE(sent[0].Header("Content-Type").startsWith("application/json"));
        EXPECT_EQ(sent[0].Header("Accept"), "application/json");
        EXPECT_EQ(sent[0].Header("Authorization"), "Bearer " + session->Token().toUtf8());
        EXPECT_EQ(sent[0].Header("Session-Token"), session->Token().toUtf8());
    }
}

TEST_F(VaultTest, EveryOperationOnTheWire) {
    const auto file = Upload(QStringLiteral("a.kyx"), "abc");
    ASSERT_TRUE(file);
    const QString id = file->id;
    struct Case {
        const char* name;
        std::function<bool()> call; // whether the result is the success one
        QByteArray method;
        QString path;
        const char* contentType; // prefix; empty: no body
    };
    const Case cases[] = {
        {"search", [&] { return Search().has_value(); }, "POST", "/api/v1/files/search", "application/json"},
        {"albums", [&] { return Wait(vault->GetAlbums()).value_or(AlbumResponse{}).Views.has_value(); }, "GET",
         "/api/v1/views", ""},
        {"download", [&] { return Wait(vault->GetFileFromVault(id)) == QByteArray("abc"); }, "GET",
         "/api/v1/files/download/" + id, ""},
        {"rename", [&] { return Wait(vault->RenameFile(id, QStringLiteral("b"))).has_value(); }, "PUT",
         "/api/v1/files/" + id + "/rename", "application/json"},
        {"update", [&] { return Wait(vault->UpdateFile(id, QStringLiteral("b.kyx"), "def")).has_value(); }, "PUT",
         "/api/v1/files/" + id, "multipart/form-data"},
        {"upload", [&] { return Upload(QStringLiteral("c.kyx"), "x").has_value(); }, "POST", "/api/v1/files",
         "multipart/form-data"},
        {"delete", [&] { return Wait(vault->DeleteFile(id)); }, "DELETE", "/api/v1/files/" + id, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->ClearLog();
        EXPECT_TRUE(c.call());
        const auto sent = server->Requests(Service::Vault);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].method, c.method);
        EXPECT_EQ(sent[0].target, c.path);
        EXPECT_EQ(sent[0].Header("Accept"), "application/json");
        EXPECT_EQ(sent[0].Header("Authorization"), "Bearer " + session->Token().toUtf8());
        EXPECT_EQ(sent[0].Header("Session-Token"), session->Token().toUtf8());
        EXPECT_TRUE(sent[0].Header("Content-Type").startsWith(c.contentType));
        EXPECT_EQ(sent[0].body.isEmpty(), !*c.contentType);
    }
    EXPECT_TRUE(reporter.reports.empty());
}

TEST_F(VaultTest, UploadSearchDownloadRenameUpdateAndDeleteOnTheService) {
    const QByteArray bytes("<kyx>first</kyx>");
    const auto uploaded = Upload(QStringLiteral("Ünïcode card.KYX"), bytes);
    ASSERT_TRUE(uploaded);
    EXPECT_EQ(uploaded->name, QStringLiteral("Ünïcode card"));
    EXPECT_EQ(uploaded->type, "kyx");
    EXPECT_EQ(uploaded->version, 1);
    EXPECT_EQ(uploaded->ThumbnailURL, setup->GetThumbnailUrl(uploaded->id)) << "an upload always gets one";

    // On the wire: one part named "file", the plain and the extended file name, no content type of its own.
    const auto sent = Sent(Service::Vault, QStringLiteral("/api/v1/files"));
    ASSERT_EQ(sent.size(), 1u);
    const QByteArray contentType = sent[0].Header("Content-Type");
    const QRegularExpression boundary(
        QStringLiteral("^multipart/form-data; boundary=\"([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})\"$"));
    const auto match = boundary.match(QString::fromLatin1(contentType));
    ASSERT_TRUE(match.hasMatch()) << contentType.constData();
    EXPECT_EQ(sent[0].Header("Content-Disposition"), "form-data");
    const QByteArray body = sent[0].body;
    EXPECT_EQ(body.count("--" + match.captured(1).toLatin1() + "\r\n"), 1);
    EXPECT_TRUE(body.contains("Content-Disposition: form-data; name=\"file\"; filename=\"" +
                              QStringLiteral("Ünïcode card.KYX").toUtf8() +
                              "\"; filename*=UTF-8''%C3%9Cn%C3%AFcode%20card.KYX\r\n\r\n" + bytes));
    EXPECT_FALSE(body.contains("Content-Type"));

    ASSERT_TRUE(Upload(QStringLiteral("other.svg"), "<svg/>"));
    const auto all = Search();
    ASSERT_TRUE(all);
    EXPECT_EQ(all->totalCount, 2);
    for (const auto& file : all->results)
        EXPECT_TRUE(file.ThumbnailURL.isNull()) << "no thumbnail record, no address";
    const auto kyx = Search(0, QStringList{"kyx"});
    ASSERT_TRUE(kyx);
    ASSERT_EQ(kyx->results.size(), 1u);
    EXPECT_EQ(kyx->results[0].id, uploaded->id);

    EXPECT_EQ(Wait(vault->GetFileFromVault(uploaded->id)), bytes);
    const auto renamed = Wait(vault->RenameFile(uploaded->id, QStringLiteral("New \"name\"")));
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->name, QStringLiteral("New \"name\""));
    const auto renameSent = Sent(Service::Vault, QStringLiteral("/api/v1/files/") + uploaded->id + "/rename");
    ASSERT_EQ(renameSent.size(), 1u);
    EXPECT_EQ(renameSent[0].method, "PUT");
    EXPECT_EQ(renameSent[0].body, R"("New \"name\"")");

    const auto updated = Wait(vault->UpdateFileWithResult(uploaded->id, QStringLiteral("card.kyx"), "<kyx>2</kyx>"));
    ASSERT_TRUE(updated.file);
    EXPECT_EQ(updated.file->version, 2);
    EXPECT_EQ(Wait(vault->GetFileFromVault(uploaded->id)), QByteArray("<kyx>2</kyx>"));

    EXPECT_TRUE(Wait(vault->DeleteFile(uploaded->id)));
    EXPECT_EQ(Search()->totalCount, 1) << "a deleted file is in the trash, out of searches";
    const auto gone = Wait(vault->UpdateFileWithResult(uploaded->id, QStringLiteral("card.kyx"), "x"));
    EXPECT_FALSE(gone.file);
    EXPECT_TRUE(gone.fileMissing) << "the synchroniser learns that the file is gone";
    EXPECT_FALSE(Wait(vault->DeleteFile(uploaded->id)));
}

TEST_F(VaultTest, AlbumsStarsAndUnsortedFilesNarrowASearch) {
    std::map<QString, QString> ids; // name -> id
    for (const char* name : {"a.kyx", "b.kyx", "c.svg", "d.kyx"}) {
        const auto file = Upload(QString::fromLatin1(name), "x");
        ASSERT_TRUE(file);
        ids[file->name] = file->id;
    }
    auto& files = server->Vault();
    ASSERT_TRUE(files.PlaceInAlbum(kEmail, ids["a"], QStringLiteral("album-cards")));
    ASSERT_TRUE(files.PlaceInAlbum(kEmail, ids["b"], QStringLiteral("album-cards")));
    ASSERT_TRUE(files.PlaceInAlbum(kEmail, ids["b"], QStringLiteral("album-birthdays")));
    ASSERT_TRUE(files.Star(kEmail, ids["b"]));
    ASSERT_TRUE(files.Star(kEmail, ids["c"]));
    EXPECT_FALSE(files.PlaceInAlbum(kEmail, ids["a"], QStringLiteral("no-such-album")));
    EXPECT_FALSE(files.Star(QStringLiteral("someone@example.test"), ids["a"])) << "another account's file";

    struct Case {
        std::optional<QStringList> albums;
        bool starred;
        bool unsorted;
        std::optional<QStringList> types;
        const char* found; // names, in upload order
    };
    const Case cases[] = {
        {QStringList{"album-cards"}, false, false, std::nullopt, "a b"},
        {QStringList{"album-birthdays"}, false, false, std::nullopt, "b"},
        {std::nullopt, false, true, std::nullopt, "c d"},
        {QStringList{"album-birthdays"}, false, true, std::nullopt, "b c d"},
        {std::nullopt, true, false, std::nullopt, "b c"},
        {std::nullopt, true, true, std::nullopt, "c"},
        {QStringList{"album-cards"}, false, false, QStringList{"svg"}, ""},
        {std::nullopt, true, false, QStringList{"kyx"}, "b"},
        {QStringList{}, false, false, std::nullopt, "a b c d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found);
        const auto result = Wait(vault->PerformSearch(0, SortBy::LastModified, SortDirection::Descending, c.starred,
                                                      {}, c.albums, c.types, c.unsorted));
        ASSERT_TRUE(result);
        QStringList names;
        for (const FileDetails& file : result->results)
            names << file.name;
        names.sort();
        EXPECT_EQ(names.join(u' '), QLatin1String(c.found));
        EXPECT_EQ(result->totalCount, names.size());
    }

    // The records say where each file is and whether it is starred.
    const auto starred = Wait(vault->PerformSearch(0, SortBy::LastModified, SortDirection::Descending, true, {},
                                                   QStringList{"album-birthdays"}, std::nullopt, false));
    ASSERT_TRUE(starred);
    ASSERT_EQ(starred->results.size(), 1u);
    const FileDetails& b = starred->results[0];
    EXPECT_TRUE(b.starred);
    ASSERT_EQ(b.albums.size(), 2u);
    EXPECT_EQ(b.albums[0].name, QStringLiteral("Cards"));
    EXPECT_EQ(b.albums[1].id, QStringLiteral("album-birthdays"));
}

// The service sorts by the member and order the search names, then pages:
// files equal by the member come in upload order, read backwards when descending.
TEST_F(VaultTest, SearchesComeSortedAsAskedBeforeTheyArePaged) {
    std::map<QString, QString> ids; // name -> id
    for (const auto& [name, bytes] : {std::pair{"b.kyx", "bbb"}, {"a.svg", "a"}, {"C.kyx", "ccccc"}, {"d.png", "dd"}}) {
        const auto file = Upload(QString::fromLatin1(name), bytes);
        ASSERT_TRUE(file);
        ids[file->name] = file->id;
    }
    // The first upload changed last: the newest by modification, not by upload.
    QThread::msleep(5);
    ASSERT_TRUE(Wait(vault->UpdateFileWithResult(ids["b"], QStringLiteral("b.kyx"), "bbbb")).file);

    const auto names = [this](SortBy by, SortDirection direction, int page = 0) {
        QStringList found;
        if (const auto result = Wait(vault->PerformSearch(page, by, direction, false, {}, {}, std::nullopt, false)))
            for (const FileDetails& file : result->results)
                found << file.name;
        return found.join(u' ');
    };
    struct Case {
        int by;
        int direction;
        const char* found;
    };
    const Case cases[] = {
        {0, 1, "b d C a"}, {0, 0, "a C d b"}, {1, 0, "a b C d"}, {1, 1, "d C b a"}, {2, 0, "b C d a"},
        {2, 1, "a d C b"}, {3, 0, "a d b C"}, {3, 1, "C b d a"},
        {7, 9, "b a C d"}, // neither named: the stored order
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(SortBy(c.by), SortDirection(c.direction)), QLatin1String(c.found))
            << "sort " << c.by << " order " << c.direction;

    // 21 files: the second page holds the last one of the whole order.
    for (int i = 0; i < 17; ++i)
        ASSERT_TRUE(Upload(QStringLiteral("e%1.kyx").arg(i, 2, 10, QLatin1Char('0')), "e"));
    EXPECT_EQ(names(SortBy::LastModified, SortDirection::Descending).section(u' ', 0, 0), "e16");
    EXPECT_EQ(names(SortBy::LastModified, SortDirection::Ascending, 2), "e16");
    EXPECT_EQ(names(SortBy::Name, SortDirection::Descending, 2), "a");
}

TEST_F(VaultTest, AlbumsComeFromTheFixture) {
    const auto albums = Wait(vault->GetAlbums());
    ASSERT_TRUE(albums && albums->Views);
    ASSERT_EQ(albums->Views->size(), 4u);
    const AlbumWithTags& cards = albums->Views->at(0);
    EXPECT_EQ(cards.id, QStringLiteral("album-cards"));
    EXPECT_TRUE(cards.parentViewId.isNull());
    ASSERT_EQ(cards.tags.size(), 1u);
    EXPECT_EQ(cards.tags[0].name, QStringLiteral("paper"));
    EXPECT_EQ(cards.tags[0].lastUsed, QDateTime(QDate(2025, 6, 2), QTime(6, 30), Qt::UTC));
    EXPECT_EQ(albums->Views->at(1).parentViewId, QStringLiteral("album-cards"));
    EXPECT_TRUE(albums->Views->at(1).ChildAlbums.empty());
    EXPECT_TRUE(albums->Views->at(3).isSystemDefined);
}

TEST_F(VaultTest, AKyxFilesPictureIsItsThumbnail) {
    QImage picture(2, 3, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    const QByteArray kyx = "<kyx version=\"1.0\" thumbnail-in-base64=\"data:image/png;base64," + png.toBase64() +
                           "\" thumbnail-width-in-px=\"2\" thumbnail-height-in-px=\"3\"><path d=\"M0 0\"/></kyx>";
    const auto withPicture = Upload(QStringLiteral("card.kyx"), kyx);
    const auto svg = Upload(QStringLiteral("shape.svg"), "<svg/>");
    ASSERT_TRUE(withPicture && svg);

    const auto found = Search();
    ASSERT_TRUE(found);
    ASSERT_EQ(found->results.size(), 2u);
    for (const FileDetails& file : found->results) {
        SCOPED_TRACE(file.name.toStdString());
        const bool hasPicture = file.id == withPicture->id;
        EXPECT_EQ(file.fileThumbnail.has_value(), hasPicture);
        EXPECT_EQ(file.ThumbnailURL.isNull(), !hasPicture);
        if (hasPicture) {
            EXPECT_EQ(file.fileThumbnail->type, QStringLiteral("png"));
            EXPECT_EQ(file.fileThumbnail->widthInPx, 2);
            EXPECT_EQ(file.fileThumbnail->heightInPx, 3);
            EXPECT_EQ(file.fileThumbnail->size, png.size());
            EXPECT_EQ(file.ThumbnailURL, setup->GetThumbnailUrl(file.id));
        }
    }

    // The image loader sends no session headers.
    ClientSet plain;
    auto http = plain.make(cloud::SessionHeaders::Both);
    const cloud::HttpReply served = run(http.Get(setup->GetThumbnailUrl(withPicture->id)));
    EXPECT_EQ(served.status, 200);
    EXPECT_EQ(served.body, png);
    EXPECT_EQ(QImage::fromData(served.body).size(), QSize(2, 3));
    EXPECT_EQ(run(http.Get(setup->GetThumbnailUrl(svg->id))).status, 404) << "no picture, no thumbnail";
    ASSERT_TRUE(Wait(vault->DeleteFile(withPicture->id)));
    EXPECT_EQ(run(http.Get(setup->GetThumbnailUrl(withPicture->id))).status, 404) << "a file in the trash";
    EXPECT_EQ(run(http.Get(setup->GetThumbnailUrl(QStringLiteral("file-999")))).status, 404);
}

TEST_F(VaultTest, GuardsSendNothing) {
    reporter.reports.clear();
    EXPECT_FALSE(Wait(vault->UpdateFile(QStringLiteral("  "), QStringLiteral("a.kyx"), "x")));
    EXPECT_FALSE(Upload(QStringLiteral(" \t"), "x"));
    EXPECT_FALSE(Wait(vault->UpdateFile(QStringLiteral("file-1"), QString(), "x")));
    EXPECT_TRUE(server->Requests(Service::Vault).empty());
    ASSERT_EQ(reporter.reports.size(), 3u);
    EXPECT_EQ(reporter.reports[0].error, "invalid file id");
}

TEST_F(VaultTest, EveryFailureEndsInTheOperationsFixedValue) {
    ASSERT_TRUE(Upload(QStringLiteral("a.kyx"), "abc"));
    const QString id = Search()->results.at(0).id;
    struct Case {
        const char* name;
        std::function<void(FaultScript&)> fault;
        const char* reason; // the reported message, empty: not checked
    };
    const Case cases[] = {
        {"5xx", [](FaultScript& f) { f.status = 503; f.body = R"({"error":"down"})"; }, "Service Unavailable"},
        {"4xx", [](FaultScript& f) { f.status = 404; f.body = "gone"; }, "Not Found"},
        {"redirect", [](FaultScript& f) { f.status = 302; f.headers.append({QByteArray("Location"), QByteArray("/elsewhere")}); }, "Found"},
        {"unparsable", [](FaultScript& f) { f.body = "{not json"; }, ""},
        {"time-out", [](FaultScript& f) { f.hold = true; }, ""},
        {"dropped", [](FaultScript& f) { f.drop = true; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every request of a held case waits out its time-out: keep it short.
        MakeVault(std::string(c.name) == "time-out" ? std::chrono::milliseconds(400) : kShortTimeout);
        server->ClearScripts();
        Fault(Service::Vault, QString(), c.fault, FaultScript::Always);
        reporter.reports.clear();
        const auto search = Search();
        ASSERT_TRUE(search);
        EXPECT_TRUE(search->results.empty());
        EXPECT_EQ(search->totalCount, 0);
        const auto albums = Wait(vault->GetAlbums());
        ASSERT_TRUE(albums);
        EXPECT_FALSE(albums->Views);
        EXPECT_FALSE(Wait(vault->RenameFile(id, QStringLiteral("b"))));
        if (std::string(c.name) != "unparsable") { // a delete does not read its body
            EXPECT_FALSE(Wait(vault->DeleteFile(id)));
        }
        EXPECT_FALSE(Upload(QStringLiteral("b.kyx"), "x"));
        if (std::string(c.name) != "unparsable") {
            EXPECT_FALSE(Wait(vault->GetFileFromVault(id)));
        }
        ASSERT_FALSE(reporter.reports.empty());
        if (*c.reason) {
            EXPECT_EQ(reporter.reports[0].error, c.reason);
        }
        for (const auto& report : reporter.reports) {
            EXPECT_FALSE(report.error.contains(session->Token()));
            for (const auto& attachment : report.attachments)
                EXPECT_EQ(attachment.fileName, "response.json");
        }
    }
    server->ClearScripts();
    MakeVault();
    // A held or dropped request may still have reached the service: use a file of its own.
    const auto fresh = Upload(QStringLiteral("c.kyx"), "c");
    ASSERT_TRUE(fresh);

    // A reply of null is no record; an empty download is no failure.
    Fault(Service::Vault, QStringLiteral("/api/v1/files/search"), [](FaultScript& f) { f.body = "null"; });
    EXPECT_FALSE(Search());
    Fault(Service::Vault, QStringLiteral("/api/v1/views"), [](FaultScript& f) { f.body = "null"; });
    EXPECT_FALSE(Wait(vault->GetAlbums()));
    Fault(Service::Vault, QString(), [](FaultScript& f) { f.body = ""; });
    const auto empty = Wait(vault->GetFileFromVault(fresh->id));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());
    Fault(Service::Vault, QString(), [](FaultScript& f) { f.status = 204; });
    EXPECT_TRUE(Wait(vault->DeleteFile(fresh->id)));
}

TEST_F(VaultTest, ARefusedConnectionIsAFailureValueToo) {
    const QString origin = server->Origin(Service::Vault);
    server.reset();
    EXPECT_TRUE(Search()->results.empty());
    EXPECT_FALSE(Wait(vault->GetFileFromVault(QStringLiteral("x"))));
    EXPECT_FALSE(Wait(vault->DeleteFile(QStringLiteral("x"))));
    EXPECT_FALSE(reporter.reports.empty());
}

TEST_F(VaultTest, TheSessionIsTakenAtEveryRequest) {
    ASSERT_TRUE(Upload(QStringLiteral("a.kyx"), "abc"));
    // A token renewed between two calls goes with the next call, no InitializeAsync between.
    session->SetToken(QStringLiteral("renewed-token"));
    server->ClearLog();
    Search();
    auto sent = Sent(Service::Vault, QStringLiteral("/api/v1/files/search"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Header("Session-Token"), "renewed-token");
    EXPECT_EQ(sent[0].Header("Authorization"), "Bearer renewed-token");

    // InitializeAsync takes the stored token up; after a logout nothing carries one.
    Wait(vault->InitializeAsync());
    EXPECT_EQ(vault->SessionToken(), Stored(StorageKeys::SessionToken).value_or(QString()));
    Wait(api->Logout());
    Wait(vault->InitializeAsync());
    server->ClearLog();
    EXPECT_TRUE(Search()->results.empty());
    sent = Sent(Service::Vault, QStringLiteral("/api/v1/files/search"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Header("Session-Token"), "");
    EXPECT_EQ(sent[0].Header("Authorization"), "");
}

} // namespace
