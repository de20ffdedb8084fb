// The cloud HTTP layer on the wire against the local cloud: session headers
// per client, form and JSON bodies, redirects, time-outs, the loopback rule,
// TLS and the shared cookie store.
#include "CloudTestSupport.h"

#include "shell/json/JsonRules.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace cloudtest;
using cloud::HttpOutcome;
using cloud::SessionHeaders;
using namespace std::chrono_literals;

namespace {

QString probe(const CloudTestServer& server, Service service = Service::Account) {
    return server.Origin(service) + QStringLiteral("/api/probe");
}

TEST(CloudHttpClient, EachClientCarriesOnlyItsSessionHeaders) {
    CloudTestServer server(onBlock());
    struct Case {
        SessionHeaders headers;
        QByteArray authorization;
        QByteArray sessionToken;
    };
    const std::vector<Case> cases = {
        {SessionHeaders::Authorization, "Bearer tok-1", ""},
        {SessionHeaders::SessionToken, "", "tok-1"},
        {SessionHeaders::Both, "Bearer tok-1", "tok-1"},
        {SessionHeaders::None, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.headers));
        ClientSet set;
        auto client = set.make(c.headers);
        set.session->SetToken(QStringLiteral("tok-1"));
        run(client.Get(probe(server)));
        set.session->SetToken(QString());
        run(client.Get(probe(server)));
        const auto log = server.Log();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0].Header("Authorization"), c.authorization);
        EXPECT_EQ(log[0].Header("Session-Token"), c.sessionToken);
        // After an empty token neither header goes out.
        for (const auto& [name, value] : log[1].headers) {
            EXPECT_NE(name.toLower(), "authorization");
            EXPECT_NE(name.toLower(), "session-token");
        }
        server.ClearLog();
    }
}

TEST(CloudHttpClient, ANewTokenReachesTheNextRequestOfEveryClient) {
    CloudTestServer server(onBlock());
    ClientSet set;
    auto client = set.make(SessionHeaders::Authorization);
    auto newClient = set.make(SessionHeaders::SessionToken);
    set.session->SetToken(QStringLiteral("old"));
    run(client.Get(probe(server)));
    set.session->SetToken(QStringLiteral("new"));
    run(client.Get(probe(server)));
    run(newClient.Get(probe(server, Service::Hub)));
    const auto log = server.Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].Header("Authorization"), "Bearer old");
    EXPECT_EQ(log[1].Header("Authorization"), "Bearer new");
    EXPECT_EQ(log[2].Header("Session-Token"), "new");

    // A token that would add header lines of its own is not sent.
    set.session->SetToken(QStringLiteral("bad\r\nX-Injected: 1"));
    run(client.Get(probe(server)));
    EXPECT_EQ(server.Log().back().Header("Authorization"), "");
    EXPECT_EQ(server.Log().back().Header("X-Injected"), "");
}

TEST(CloudHttpClient, FormBodiesKeepOrderAndCapitalsAndEncodeTheRest) {
    CloudTestServer server(onBlock());
    ClientSet set;
    auto client = set.make(SessionHeaders::Authorization);
    struct Case {
        cloud::FormBody::Fields fields;
        QByteArray wire;
    };
    const std::vector<Case> cases = {
        {{{"Email", "a b+c@d.e"}, {"Password", "p&q=r"}}, "Email=a+b%2Bc%40d.e&Password=p%26q%3Dr"},
        {{{"FirstName", QStringLiteral("Zoë")}, {"LastName", "O'Brien"}}, "FirstName=Zo%C3%AB&LastName=O%27Brien"},
        {{{"Keep", "AZaz09-._~"}, {"Slash", "/?#%"}}, "Keep=AZaz09-._~&Slash=%2F%3F%23%25"},
        {{{"Empty", ""}}, "Empty="},
    };
    for (const Case& c : cases) {
        run(client.PostForm(probe(server), c.fields));
        const auto log = server.Log();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back().body, c.wire);
        EXPECT_EQ(log.back().Header("Content-Type"), "application/x-www-form-urlencoded");
    }
}

TEST(CloudHttpClient, JsonBodiesGoOutCamelCasedInOrderWithNulls) {
    CloudTestServer server(onBlock());
    ClientSet set;
    auto client = set.make(SessionHeaders::SessionToken);
    nlohmann::ordered_json message;
    message["Id"] = "m1";
    message["SenderId"] = "s1";
    message["SenderName"] = nullptr;
    message["Parameters"] = {{{"Key", "hoop-id"}, {"Value", "3"}}};
    message["Map"] = {{"parent-folder", "Zoë"}, {"Name", 1}};
    run(client.SendJson("POST", probe(server, Service::Hub), shell::JsonRules::WriteBytes(message),
                        {{"Accept", "application/json"}}));
    const auto log = server.Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].body, QStringLiteral(R"({"id":"m1","senderId":"s1","senderName":null,)"
                                          R"("parameters":[{"key":"hoop-id","value":"3"}],)"
                                          R"("map":{"parent-folder":"Zoë","name":1}})")
                               .toUtf8());
    EXPECT_TRUE(log[0].Header("Content-Type").startsWith("application/json"));
    EXPECT_EQ(log[0].Header("Accept"), "application/json");
}

TEST(CloudHttpClient, RedirectsAreNotFollowed) {
    CloudTestServer server(onBlock());
    for (const int status : {301, 302, 307}) {
        FaultScript redirect;
        redirect.status = status;
        redirect.headers = {{"Location", probe(server, Service::Hub).toUtf8()}};
        server.Script(redirect);
        ClientSet set;
        auto client = set.make(SessionHeaders::Authorization);
        const cloud::HttpReply reply = run(client.PostForm(probe(server), {{"Email", "x"}}));
        EXPECT_EQ(reply.outcome, HttpOutcome::Replied);
        EXPECT_EQ(reply.status, status);
        EXPECT_FALSE(reply.IsSuccessStatus());
    }
    EXPECT_TRUE(server.Requests(Service::Hub).empty());
}

TEST(CloudHttpClient, RefusedHeldAndTrickledRequestsEndApart) {
    CloudTestServer server(onBlock());
    server.CloseListener(Service::Download);
    struct Case {
        const char* name;
        std::optional<FaultScript> script;
        Service service;
        HttpOutcome outcome;
        qint64 atLeastMs;
    };
    FaultScript hold;
    hold.hold = true;
    // Bytes keep coming, but the whole reply takes longer than the time allowed:
    // an inactivity time-out would never end it.
    FaultScript trickle;
    trickle.status = 200;
    trickle.body = QByteArray(40, 'x');
    trickle.trickleBytes = 2;
    trickle.trickleIntervalMs = 50;
    const std::vector<Case> cases = {
        {"refused", std::nullopt, Service::Download, HttpOutcome::RequestError, 0},
        {"held", hold, Service::Account, HttpOutcome::TimedOut, 300},
        {"trickled", trickle, Service::Account, HttpOutcome::TimedOut, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.script)
            server.Script(*c.script);
        ClientSet set;
        auto client = set.make(SessionHeaders::None, 300ms);
        QElapsedTimer clock;
        clock.start();
        const cloud::HttpReply reply = run(client.Get(probe(server, c.service)));
        EXPECT_EQ(reply.outcome, c.outcome) << reply.error.toStdString();
        EXPECT_GE(clock.elapsed(), c.atLeastMs);
        EXPECT_LT(clock.elapsed(), 800);
    }
}

TEST(CloudHttpClient, PlainHttpOnlyToLoopback) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"http://127.0.0.1:9/x", true},
        {"http://127.200.3.4/x", true},
        {"http://localhost:9/x", true},
        {"http://[::1]:9/x", true},
        {"https://account.larkspur.invalid/api", true},
        {"http://10.0.0.1/x", false},
        {"http://account.larkspur.invalid/api", false},
        {"http://127.0.0.1.example.test/x", false},
        {"http://[::2]/x", false},
        {"ftp://127.0.0.1/x", false},
        {"not an address", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(cloud::CloudHttpClient::IsAllowedAddress(QUrl(QString::fromLatin1(c.url))), c.allowed);
    }
    // Refused before any connection: no name lookup, no time spent.
    ClientSet set;
    auto client = set.make(SessionHeaders::Both, 5000ms);
    set.session->SetToken(QStringLiteral("secret"));
    QElapsedTimer clock;
    clock.start();
    const cloud::HttpReply reply = run(client.Get(QStringLiteral("http://account.larkspur.invalid/api")));
    EXPECT_EQ(reply.outcome, HttpOutcome::RequestError);
    EXPECT_TRUE(reply.error.contains(QStringLiteral("plain http"))) << reply.error.toStdString();
    EXPECT_LT(clock.elapsed(), 100);
}

TEST(CloudHttpClient, HttpsIsVerifiedAndTheTestCaTrustedOnlyWhereGiven) {
    ServerOptions options = onBlock();
    options.tls = serverTls();
    CloudTestServer server(options);
    ASSERT_TRUE(server.IsRunning());
    ASSERT_TRUE(server.Origin(Service::Account).startsWith(QStringLiteral("https://")));

    ClientSet trusting(cloud::HttpHandlerOptions{{testCa()}});
    auto client = trusting.make(SessionHeaders::Authorization);
    const cloud::HttpReply reply = run(client.Get(server.Origin(Service::Account) + QStringLiteral("/api/User/CurrentUser")));
    EXPECT_TRUE(reply.IsStatus(401)) << reply.error.toStdString();

    ClientSet plain;
    auto untrusting = plain.make(SessionHeaders::Authorization);
    const cloud::HttpReply refused = run(untrusting.Get(server.Origin(Service::Account) + QStringLiteral("/api/User/CurrentUser")));
    EXPECT_EQ(refused.outcome, HttpOutcome::RequestError);
    EXPECT_EQ(server.Log().size(), 1u);
}

TEST(CloudHttpClient, ClientsOfOneHandlerShareCookiesPerService) {
    CloudTestServer server(onBlock());
    FaultScript cookie;
    cookie.status = 200;
    cookie.headers = {{"Set-Cookie", "affinity=a1; Path=/"}};
    server.Script(cookie);
    ClientSet set;
    auto client = set.make(SessionHeaders::Authorization);
    auto newClient = set.make(SessionHeaders::SessionToken);
    run(client.Get(probe(server)));
    run(newClient.Get(probe(server)));
    run(newClient.Get(probe(server, Service::Hub)));
    ClientSet other;
    auto stranger = other.make(SessionHeaders::None);
    run(stranger.Get(probe(server)));

    const auto log = server.Log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[1].Header("Cookie"), "affinity=a1");
    EXPECT_EQ(log[2].Header("Cookie"), ""); // another host
    EXPECT_EQ(log[3].Header("Cookie"), ""); // another handler
}

TEST(CloudHttpClient, ATenMegabyteReplyArrivesWhole) {
    CloudTestServer server(onBlock());
    FaultScript big;
    big.service = Service::Vault;
    big.status = 200;
    big.body = QByteArray(10 * 1024 * 1024, 'k');
    server.Script(big);
    ClientSet set;
    auto client = set.make(SessionHeaders::None);
    const cloud::HttpReply reply = run(client.Get(probe(server, Service::Vault)));
    ASSERT_TRUE(reply.IsStatus(200));
    EXPECT_EQ(reply.body.size(), big.body->size());
}

} // namespace
