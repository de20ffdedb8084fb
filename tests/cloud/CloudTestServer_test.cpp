// The local cloud as a client sees it: scripted faults, closed listeners, the
// request log, the account service's state, restarts and the program itself.
#include "CloudTestSupport.h"

#include "HelpRoutes.h"

#include "cloud/config/ApiConfig.h"
#include "cloud/config/CloudEndpoints.h"
#include "shell/json/JsonRules.h"
#include "shell/preferences/SettingsPreferences.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include "TestPaths.h"

using namespace cloudtest;
using cloud::HttpOutcome;
using cloud::SessionHeaders;

namespace {

const QString kUserPath = QStringLiteral("/api/User/CurrentUser");

QString loginToken(const cloud::HttpReply& reply) {
    const auto json = shell::JsonRules::Parse(reply.body);
    return json ? shell::JsonRules::Text(*json, "session_token").value_or(QString()) : QString();
}

cloud::HttpReply login(const CloudTestServer& server, const cloud::CloudHttpClient& client, const QString& email,
                       const QString& password) {
    auto c = client;
    return run(c.PostForm(server.Origin(Service::Account) + QStringLiteral("/api/Account/Login"),
                          {{QStringLiteral("Email"), email}, {QStringLiteral("Password"), password}}));
}

cloud::HttpReply currentUser(const CloudTestServer& server, const QString& token) {
    ClientSet set;
    set.session->SetToken(token);
    auto client = set.make(SessionHeaders::Authorization);
    return run(client.Get(server.Origin(Service::Account) + kUserPath));
}

TEST(CloudTestServer, EachScriptedFaultAsTheClientSeesIt) {
    CloudTestServer server(onBlock());
    ASSERT_TRUE(server.IsRunning());

    struct Case {
        const char* name;
        FaultScript script;
        int timeoutMs;
        HttpOutcome outcome;
        int status;
        QByteArray body;
        int atLeastMs;
    };
    const QByteArray twenty = "0123456789abcdefghij";
    const auto script = [](auto change) {
        FaultScript s;
        s.path = kUserPath;
        change(s);
        return s;
    };
    const std::vector<Case> cases = {
        {"status, header and body", script([](FaultScript& s) {
             s.status = 503;
             s.headers = {{"X-Fault", "yes"}};
             s.body = "busy";
         }),
         5000, HttpOutcome::Replied, 503, "busy", 0},
        {"JSON null", script([](FaultScript& s) { s.status = 200, s.body = "null"; }), 5000, HttpOutcome::Replied, 200,
         "null", 0},
        {"junk", script([](FaultScript& s) { s.status = 200, s.body = QByteArray("\x01{junk", 6); }), 5000,
         HttpOutcome::Replied, 200, QByteArray("\x01{junk", 6), 0},
        {"delay, then the service's own reply", script([](FaultScript& s) { s.delayMs = 300; }), 5000,
         HttpOutcome::Replied, 401, "", 300},
        {"hold past the time-out", script([](FaultScript& s) { s.hold = true; }), 400, HttpOutcome::TimedOut, 0, "",
         400},
        {"drop", script([](FaultScript& s) { s.drop = true, s.times = 2; }), 5000, HttpOutcome::RequestError, 0, "", 0},
        {"reset", script([](FaultScript& s) { s.reset = true, s.times = 2; }), 5000, HttpOutcome::RequestError, 0, "", 0},
        {"partial body", script([&](FaultScript& s) {
             s.status = 200, s.body = twenty, s.partialBytes = 5;
         }),
         5000, HttpOutcome::RequestError, 0, "", 0},
        {"trickled body within the time", script([&](FaultScript& s) {
             s.status = 200, s.body = twenty, s.trickleBytes = 4, s.trickleIntervalMs = 60;
         }),
         5000, HttpOutcome::Replied, 200, twenty, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Script(c.script);
        ClientSet set;
        auto client = set.make(SessionHeaders::Authorization, std::chrono::milliseconds(c.timeoutMs));
        QElapsedTimer clock;
        clock.start();
        const cloud::HttpReply reply = run(client.Get(server.Origin(Service::Account) + kUserPath));
        EXPECT_EQ(reply.outcome, c.outcome) << reply.error.toStdString();
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.body, c.body);
        EXPECT_GE(clock.elapsed(), c.atLeastMs);
        if (!c.script.headers.isEmpty()) {
            EXPECT_EQ(reply.Header("x-fault"), "yes");
        }
        server.ClearScripts();
    }
}

TEST(CloudTestServer, ScriptsCountTheirRequests) {
    CloudTestServer server(onBlock());
    ClientSet set;
    auto client = set.make(SessionHeaders::None);
    const QString url = server.Origin(Service::Account) + kUserPath;
    const auto statuses = [&](int n) {
        std::vector<int> seen;
        for (int i = 0; i < n; ++i)
            seen.push_back(run(client.Get(url)).status);
        return seen;
    };
    FaultScript twice;
    twice.status = 418;
    twice.times = 2;
    server.Script(twice);
    EXPECT_EQ(statuses(3), (std::vector<int>{418, 418, 401}));

    FaultScript always;
    always.method = "GET";
    always.path = kUserPath.toUpper(); // paths compare without regard to case
    always.status = 500;
    always.times = FaultScript::Always;
    server.Script(always);
    EXPECT_EQ(statuses(3), (std::vector<int>{500, 500, 500}));
    // Another method or service is not matched.
    EXPECT_EQ(run(client.PostForm(url, {})).status, 404);
    EXPECT_EQ(run(client.Get(server.Origin(Service::Hub) + kUserPath)).status, 404);
    server.ClearScripts();
    EXPECT_EQ(statuses(1), (std::vector<int>{401}));
}

TEST(CloudTestServer, AClosedListenerRefusesUntilReopenedAndOthersServeOn) {
    CloudTestServer server(onBlock());
    ClientSet set;
    auto client = set.make(SessionHeaders::None);
    const QString account = server.Origin(Service::Account) + kUserPath;
    ASSERT_TRUE(run(client.Get(account)).IsStatus(401));

    server.CloseListener(Service::Account);
    const cloud::HttpReply refused = run(client.Get(account));
    EXPECT_EQ(refused.outcome, HttpOutcome::RequestError);
    EXPECT_TRUE(run(client.Get(server.Origin(Service::Hub) + QStringLiteral("/x"))).IsStatus(404));

    ASSERT_TRUE(server.ReopenListener(Service::Account));
    EXPECT_TRUE(run(client.Get(account)).IsStatus(401));
}

TEST(CloudTestServer, HeldRequestsAnswerWhenReleased) {
    CloudTestServer server(onBlock());
    FaultScript hold;
    hold.service = Service::Hub;
    hold.hold = true;
    server.Script(hold);
    ClientSet set;
    auto client = set.make(SessionHeaders::None);
    auto task = client.Get(server.Origin(Service::Hub) + QStringLiteral("/server/rest/messages/1"));
    QThread::msleep(200);
    QCoreApplication::processEvents();
    Reply reply = Reply::Json(200, "[]");
    server.ReplyToHeld(Service::Hub, reply);
    const cloud::HttpReply seen = QCoro::waitFor(std::move(task));
    EXPECT_TRUE(seen.IsStatus(200));
    EXPECT_EQ(seen.body, "[]");
}

TEST(CloudTestServer, ConnectionsCountUntilSeenClosedAndTheLastRequestIsLoggedByThen) {
    CloudTestServer server(onBlock());
    const QUrl origin(server.Origin(Service::Hub));
    QTcpSocket socket;
    socket.connectToHost(origin.host(), quint16(origin.port()));
    ASSERT_TRUE(socket.waitForConnected(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.OpenConnections(Service::Hub) == 1; }, 5000));
    EXPECT_EQ(server.OpenConnections(Service::Account), 0);
    // A client that sends and goes away at once, as a killed process does.
    socket.write("GET /gone HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(socket.waitForBytesWritten(5000));
    socket.abort();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.OpenConnections(Service::Hub) == 0; }, 5000));
    const auto log = server.Requests(Service::Hub);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].target, QStringLiteral("/gone"));
}

TEST(CloudTestServer, LogsEveryRequest) {
    CloudTestServer server(onBlock());
    ClientSet set;
    set.session->SetToken(QStringLiteral("tok"));
    auto client = set.make(SessionHeaders::SessionToken);
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    run(client.PostForm(server.Origin(Service::Account) + QStringLiteral("/api/Account/Login"),
                        {{QStringLiteral("Email"), QStringLiteral("a@b.c")}}));
    run(client.Get(server.Origin(Service::Hub) + QStringLiteral("/server/rest/clients?online=true")));
    run(client.Get(server.Origin(Service::Hub) + QStringLiteral("/server/rest/clients?online=false")));

    const auto log = server.Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].service, Service::Account);
    EXPECT_EQ(log[0].method, "POST");
    EXPECT_EQ(log[0].target, QStringLiteral("/api/Account/Login"));
    EXPECT_EQ(log[0].body, "Email=a%40b.c");
    EXPECT_EQ(log[0].Header("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(log[0].Header("Session-Token"), "tok");
    EXPECT_GE(log[0].time, before);
    EXPECT_EQ(log[1].service, Service::Hub);
    EXPECT_EQ(log[1].target, QStringLiteral("/server/rest/clients?online=true"));
    // Keep-alive: the second hub request came over the first one's connection.
    EXPECT_EQ(log[1].connection, log[2].connection);
    EXPECT_NE(log[0].connection, log[1].connection);
    EXPECT_EQ(server.Requests(Service::Hub).size(), 2u);
    server.ClearLog();
    EXPECT_TRUE(server.Log().empty());
}

TEST(CloudTestServer, BodiesOfTheWrongShapeAnswer400AndTheServerServesOn) {
    CloudTestServer server(onBlock());
    ASSERT_TRUE(server.IsRunning());
    ASSERT_TRUE(server.Accounts()
                    .Register(QStringLiteral("Ada"), QStringLiteral("Lovelace"), QStringLiteral("ada@example.test"),
                              QStringLiteral("Engine#1843"), QStringLiteral("Engine#1843"))
                    .isEmpty());
    ClientSet set;
    set.session->SetToken(server.Accounts().Login(QStringLiteral("ada@example.test"), QStringLiteral("Engine#1843"))->token);
    auto client = set.make(SessionHeaders::Both);
    const QString search = server.Origin(Service::Vault) + QStringLiteral("/api/v1/files/search");
    const QString hub = server.Origin(Service::Hub) + QStringLiteral("/server/rest");
    struct Row {
        QString url;
        QByteArray body;
    };
    const Row rows[] = {
        {search, R"({"starred":"yes"})"},
        {search, R"({"unsorted":1})"},
        {search, R"({"pageIndex":"2"})"},
        {search, R"([{"pageIndex":0}])"},
        {search, R"({"sortBy":3})"},
        {search, R"({"sortBy":"Colour","sortOrder":"asc"})"},
        {search, R"({"sortBy":"Name","sortOrder":"up"})"},
        {search, R"({"sortBy":"Name","sortOrder":false})"},
        {hub + QStringLiteral("/filearea/getMetaData"), "[1]"},
        {hub + QStringLiteral("/filearea/addFolder"), R"({"folder":{"name":3}})"},
        {hub + QStringLiteral("/device/registerPushid"), R"({"deviceid":7})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url.toStdString() + " " + row.body.toStdString());
        const cloud::HttpReply reply = run(client.SendJson("POST", row.url, row.body));
        EXPECT_EQ(reply.status, 400);
        const auto error = shell::JsonRules::Parse(reply.body);
        EXPECT_TRUE(error && error->is_object() && error->contains("errors")) << reply.body.toStdString();
    }
    EXPECT_EQ(run(client.SendJson("POST", search, R"({"starred":true,"pageIndex":0})")).status, 200);
    EXPECT_EQ(run(client.SendJson("POST", search, R"({"sortBy":"size","sortOrder":"DESC"})")).status, 200)
        << "names and orders in any letter case";
}

TEST(CloudTestServer, AccountsTokensAndTheirLifetimes) {
    CloudTestServer server(onBlock());
    ClientSet set;
    auto client = set.make(SessionHeaders::Authorization);
    const QString base = server.Origin(Service::Account) + QStringLiteral("/api");
    const auto registerAccount = [&](const QString& email, const QString& confirm) {
        return run(client.PostForm(base + QStringLiteral("/Account/Register"),
                                   {{QStringLiteral("FirstName"), QStringLiteral("Ada")},
                                    {QStringLiteral("LastName"), QStringLiteral("Byron")},
                                    {QStringLiteral("Email"), email},
                                    {QStringLiteral("Password"), QStringLiteral("secret 1")},
                                    {QStringLiteral("ConfirmPassword"), confirm}}));
    };
    EXPECT_TRUE(registerAccount(QStringLiteral("ada@example.test"), QStringLiteral("secret 1")).IsSuccessStatus());
    const cloud::HttpReply taken = registerAccount(QStringLiteral("ADA@example.test"), QStringLiteral("secret 1"));
    EXPECT_EQ(taken.status, 400);
    EXPECT_EQ(taken.body, R"({"errors":["IAM.Error.Email.AlreadyInUse"]})");
    EXPECT_EQ(registerAccount(QStringLiteral("bob@example.test"), QStringLiteral("other")).body,
              R"({"errors":["IAM.Error.Password.Mismatch"]})");

    EXPECT_EQ(login(server, client, QStringLiteral("ada@example.test"), QStringLiteral("wrong")).status, 401);
    const cloud::HttpReply accepted = login(server, client, QStringLiteral("ada@example.test"), QStringLiteral("secret 1"));
    ASSERT_TRUE(accepted.IsStatus(200));
    const auto json = shell::JsonRules::Parse(accepted.body);
    EXPECT_EQ(shell::JsonRules::Text(*json, "expires_after_in_seconds"), QStringLiteral("2592000"));
    const QString token = loginToken(accepted);
    // 32 random bytes in base64url without padding.
    EXPECT_EQ(QByteArray::fromBase64(token.toLatin1(), QByteArray::Base64UrlEncoding).size(), 32);
    EXPECT_EQ(token.size(), 43);

    const cloud::HttpReply user = currentUser(server, token);
    ASSERT_TRUE(user.IsStatus(200));
    EXPECT_EQ(shell::JsonRules::Text(*shell::JsonRules::Parse(user.body), "email"), QStringLiteral("ada@example.test"));
    EXPECT_EQ(currentUser(server, QStringLiteral("not-a-token")).status, 401);

    // Renewal hands out a new token and revokes the old one.
    set.session->SetToken(token);
    const cloud::HttpReply renewed = run(client.Get(base + QStringLiteral("/account/RenewToken")));
    ASSERT_TRUE(renewed.IsStatus(200));
    const QString fresh = loginToken(renewed);
    EXPECT_NE(fresh, token);
    EXPECT_EQ(currentUser(server, token).status, 401);
    EXPECT_EQ(run(client.Get(base + QStringLiteral("/account/RenewToken"))).status, 401);
    EXPECT_EQ(currentUser(server, fresh).status, 200);

    // Expiry is enforced: the token works up to its last second.
    const qint64 issued = QDateTime::currentSecsSinceEpoch();
    qint64 now = issued;
    server.Accounts().SetClock([&now] { return now; });
    server.Accounts().SetTokenLifetime(100);
    const QString shortLived = loginToken(login(server, client, QStringLiteral("ada@example.test"), QStringLiteral("secret 1")));
    now = issued + 100;
    EXPECT_EQ(currentUser(server, shortLived).status, 200);
    now = issued + 101;
    EXPECT_EQ(currentUser(server, shortLived).status, 401);
}

TEST(CloudTestServer, ARestartKeepsAccountsAndTokens) {
    QTemporaryDir data;
    QString token;
    {
        CloudTestServer server(onBlock(data.path()));
        server.Accounts().Register(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("kept@example.test"),
                                   QStringLiteral("secret1"), QStringLiteral("secret1"));
        ClientSet set;
        token = loginToken(login(server, set.make(SessionHeaders::None), QStringLiteral("kept@example.test"),
                                 QStringLiteral("secret1")));
        ASSERT_FALSE(token.isEmpty());
    }
    CloudTestServer again(onBlock(data.path()));
    EXPECT_EQ(currentUser(again, token).status, 200);
    ClientSet set;
    EXPECT_TRUE(login(again, set.make(SessionHeaders::None), QStringLiteral("kept@example.test"),
                      QStringLiteral("secret1"))
                    .IsStatus(200));
    // No password is stored in clear.
    QFile state(data.filePath(QStringLiteral("accounts.json")));
    ASSERT_TRUE(state.open(QIODevice::ReadOnly));
    EXPECT_FALSE(state.readAll().contains("secret1"));
}

// Uploads and searches over plain HTTP, signed in as kept@example.test.
struct KeptVault {
    const CloudTestServer& server;
    ClientSet set;
    cloud::CloudHttpClient client = set.make(SessionHeaders::Both);

    KeptVault(CloudTestServer& s, const QString& token) : server(s) { set.session->SetToken(token); }

    QString files() const { return server.Origin(Service::Vault) + QStringLiteral("/api/v1/files"); }
    nlohmann::json upload(const QByteArray& fileName, const QByteArray& bytes) {
        cloud::HttpRequest request;
        request.method = "POST";
        request.url = files();
        request.contentType = "multipart/form-data; boundary=\"kept\"";
        request.body = "--kept\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + fileName + "\"\r\n\r\n" +
                       bytes + "\r\n--kept--\r\n";
        return shell::JsonRules::Parse(run(client.Send(request)).body).value_or(nlohmann::json());
    }
    nlohmann::json search() {
        const auto reply = run(client.SendJson("POST", files() + QStringLiteral("/search"), "{}"));
        return shell::JsonRules::Parse(reply.body).value_or(nlohmann::json());
    }
};

TEST(CloudTestServer, ARestartKeepsTheVaultAndAnUnreadableVaultStartsEmpty) {
    QTemporaryDir data;
    const QString email = QStringLiteral("kept@example.test");
    const QByteArray card("<kyx>card</kyx>\0\xff", 17);
    QString token;
    std::string cardId;
    {
        CloudTestServer server(onBlock(data.path()));
        server.Accounts().Register(QStringLiteral("A"), QStringLiteral("B"), email, QStringLiteral("secret1"),
                                   QStringLiteral("secret1"));
        token = server.Accounts().Login(email, QStringLiteral("secret1"))->token;
        KeptVault vault(server, token);
        cardId = vault.upload("card.kyx", "first").value("id", "");
        const std::string gone = vault.upload("gone.svg", "<svg/>").value("id", "");
        ASSERT_FALSE(cardId.empty());
        cloud::HttpRequest update;
        update.method = "PUT";
        update.url = vault.files() + "/" + QString::fromStdString(cardId);
        update.contentType = "multipart/form-data; boundary=\"kept\"";
        update.body = "--kept\r\nContent-Disposition: form-data; name=\"file\"; filename=\"card.kyx\"\r\n\r\n" + card +
                      "\r\n--kept--\r\n";
        ASSERT_EQ(run(vault.client.Send(update)).status, 200);
        ASSERT_EQ(run(vault.client.SendJson("DELETE", vault.files() + "/" + QString::fromStdString(gone), {})).status,
                  204);
        ASSERT_TRUE(server.Vault().Star(email, QString::fromStdString(cardId)));
        ASSERT_TRUE(server.Vault().PlaceInAlbum(email, QString::fromStdString(cardId), QStringLiteral("album-cards")));
    }
    {
        CloudTestServer again(onBlock(data.path()));
        KeptVault vault(again, token);
        const nlohmann::json found = vault.search();
        ASSERT_EQ(found.value("totalCount", 0), 1) << found.dump();
        const nlohmann::json& file = found["results"][0];
        EXPECT_EQ(file.value("id", ""), cardId);
        EXPECT_EQ(file.value("name", ""), "card");
        EXPECT_EQ(file.value("version", 0), 2);
        EXPECT_TRUE(file.value("starred", false));
        EXPECT_EQ(file["albums"][0].value("id", ""), "album-cards");
        EXPECT_EQ(run(vault.client.Get(vault.files() + "/download/" + QString::fromStdString(cardId))).body, card);
        const auto stored = again.Vault().Files(email);
        ASSERT_EQ(stored.size(), 2u);
        EXPECT_TRUE(stored[1].inTrash) << "the trash is kept too";
        EXPECT_NE(vault.upload("next.kyx", "x").value("id", ""), cardId) << "ids go on rising";
    }

    QFile state(data.filePath(QStringLiteral("vault.json")));
    ASSERT_TRUE(state.open(QIODevice::WriteOnly | QIODevice::Truncate));
    state.write(R"({"nextId": 3, "accounts": {"kept@example.test": [{"id": 7}]}})");
    state.close();
    CloudTestServer broken(onBlock(data.path()));
    ASSERT_TRUE(broken.IsRunning());
    EXPECT_TRUE(broken.Vault().Files(email).empty());
    EXPECT_EQ(KeptVault(broken, token).search().value("totalCount", -1), 0);
    const QByteArray bad = R"({"nextId": 3, "accounts": {"kept@example.test": [{"id": 7}]}})";
    ASSERT_TRUE(state.open(QIODevice::ReadOnly));
    EXPECT_EQ(state.readAll(), bad) << "the bad file is left as it is";
    ASSERT_FALSE(KeptVault(broken, token).upload("new.kyx", "x").value("id", "").empty());
    QFile copy(data.filePath(QStringLiteral("vault.json.unreadable")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bad) << "and a copy outlives the next change";
}

TEST(CloudTestServer, TheProgramServesItsEndpointsFileAndDemoAccount) {
    QTemporaryDir dir;
    const QString endpoints = dir.filePath(QStringLiteral("endpoints.json"));
    const auto start = [&](QProcess& process, QStringList extra) {
        QFile::remove(endpoints);
        process.start(testing_support::ProgramPath("cloud-testserver"),
                      QStringList{QStringLiteral("--address-block"), kBlock, QStringLiteral("--data"),
                                  dir.filePath(QStringLiteral("data")), QStringLiteral("--endpoints-file"), endpoints} +
                          extra);
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(endpoints) && clock.elapsed() < 20000)
            QThread::msleep(20);
        return QFile::exists(endpoints);
    };
    const auto loginThroughFile = [&](const QString& email, const QString& password) {
        qputenv(cloud::CloudEndpoints::EnvironmentVariable, endpoints.toUtf8());
        auto preferences = std::make_shared<shell::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
        const cloud::ApiConfig config(preferences);
        ClientSet set;
        auto client = set.make(SessionHeaders::None);
        const cloud::HttpReply reply = run(client.PostForm(
            config.LOGIN_URL(), {{QStringLiteral("Email"), email}, {QStringLiteral("Password"), password}}));
        qunsetenv(cloud::CloudEndpoints::EnvironmentVariable);
        return reply.status;
    };
    const auto stop = [](QProcess& process) {
        ::kill(pid_t(process.processId()), SIGTERM);
        const bool finished = process.waitForFinished(10000);
        std::cerr << process.readAllStandardError().toStdString();
        return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    };

    QProcess first;
    ASSERT_TRUE(start(first, {QStringLiteral("--demo-account"), QStringLiteral("demo@example.test:demo-pass")}));
    EXPECT_EQ(loginThroughFile(QStringLiteral("demo@example.test"), QStringLiteral("demo-pass")), 200);
    EXPECT_TRUE(stop(first));
    EXPECT_TRUE(QString::fromUtf8(first.readAllStandardOutput()).contains(QStringLiteral("account http://127.9.100.1:")));

    // Restarted over the same data: the first account is kept; a second one
    // comes from a file, so no password needs to be on a command line.
    const QString accountFile = dir.filePath(QStringLiteral("account"));
    QFile file(accountFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("second@example.test:second-pass\n");
    file.close();
    QProcess second;
    ASSERT_TRUE(start(second, {QStringLiteral("--demo-account-file"), accountFile}));
    EXPECT_EQ(loginThroughFile(QStringLiteral("demo@example.test"), QStringLiteral("demo-pass")), 200);
    EXPECT_EQ(loginThroughFile(QStringLiteral("second@example.test"), QStringLiteral("second-pass")), 200);
    EXPECT_EQ(loginThroughFile(QStringLiteral("second@example.test"), QStringLiteral("demo-pass")), 401);
    EXPECT_TRUE(stop(second));

    QProcess refused;
    refused.start(testing_support::ProgramPath("cloud-testserver"), {QStringLiteral("--address-block"), QStringLiteral("10.0.0")});
    ASSERT_TRUE(refused.waitForFinished(10000));
    EXPECT_EQ(refused.exitCode(), 2);
}

// What the help service serves is what a user of the local cloud reads: the
// application's licence notice, with nothing of the tests' put before it.
TEST(CloudTestServer, TheLicencePageIsTheApplicationsNoticeAlone) {
    CloudTestServer server(onBlock());
    ASSERT_TRUE(server.IsRunning());
    QFile file(testing_support::SourcePath(
        QStringLiteral("/src/resources/remoteconfig/Stitchwork.Resources.RemoteConfigFallback.license.STRING")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray notice = file.readAll();
    const qsizetype start = notice.indexOf("<body>") + 6;
    const QByteArray noticeBody = notice.mid(start, notice.lastIndexOf("</body>") - start).trimmed();

    ClientSet set;
    auto client = set.make(SessionHeaders::None);
    const cloud::HttpReply reply = run(client.Get(server.Origin(Service::Help) + HelpRoutes::LicensePath));
    ASSERT_TRUE(reply.IsStatus(200));
    const QByteArray body = reply.body.mid(reply.body.indexOf("<body"));
    EXPECT_TRUE(body.contains(noticeBody));
    EXPECT_EQ(body.count("<a "), noticeBody.count("<a ")) << "no link of its own";
}

} // namespace
