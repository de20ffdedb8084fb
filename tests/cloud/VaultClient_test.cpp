// The vault client against the local cloud's vault, signed in through the real
// account client and keyring: requests on the wire, results and fixed failure
// values, and the session taken from the shared holder at every request.
#include "AccountTestSupport.h"

#include "cloud/config/VaultApiSetup.h"
#include "cloud/vault/Vault2API.h"

#include <QRegularExpression>

using cloudtest::FaultScript;
using cloudtest::Service;
using namespace cloud::models::vault;

namespace {

class VaultTest : public AccountTest {
public:
    void SetUp() override {
        AccountTest::SetUp();
        if (IsSkipped())
            return;
        for (const char* prefix : {"LIVE_", "QA_"})
            preferences->Set(QLatin1String(cloud::CloudEndpoints::PreferencePrefix) + QLatin1String(prefix) +
                                 QLatin1String("VAULT_BASE_URL"),
                             server->Origin(Service::Vault) + QStringLiteral("/api/v1/"));
        MakeVault();
        ASSERT_TRUE(SignIn());
        server->ClearLog();
    }

    void MakeVault(std::chrono::milliseconds timeout = kShortTimeout) {
        cloud::RestClientServices services;
        services.session = session;
        services.crashReporter = &reporter;
        services.timings.VaultAndLibrary = timeout;
        setup = std::make_shared<cloud::VaultApiSetup>(preferences);
        vault = std::make_shared<cloud::Vault2API>(store, setup, std::move(services));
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
