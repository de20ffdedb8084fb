// Push-token registration with the hub and the application update check,
// against the local cloud and the real keyring.
#include "AccountTestSupport.h"

#include <QLocale>

using cloudtest::AppUpdateOffer;
using cloudtest::FaultScript;
using cloudtest::Service;

namespace {

// The hub's registrations of the account: device id -> {platform, pushid, language}.
nlohmann::json Registrations(cloudtest::CloudTestServer& server) {
    auto account = server.Accounts().Find(kEmail);
    if (!account || !account->data.contains("hub"))
        return nlohmann::json::object();
    return account->data["hub"].value("pushRegistrations", nlohmann::json::object());
}

class PushTest : public AccountTest {};

TEST_F(PushTest, APushRegistrationWaitsForASignInAndCountsOnlyWhenAccepted) {
    Wait(api->RegisterNotificationToken(QStringLiteral("dev-1"), QStringLiteral("UWP"), QStringLiteral("push-1")));
    EXPECT_TRUE(server->Log().empty()) << "nothing is sent while signed out";
    EXPECT_FALSE(api->NotificationTokenRegistered());

    ASSERT_TRUE(SignIn());
    const auto sent = Sent(Service::Hub, kRegisterPush);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, R"({"deviceid":"dev-1","platform":"UWP","pushid":"push-1","language":"en"})");
    EXPECT_EQ(sent[0].Header("Session-Token"), api->SessionToken().toUtf8());
    EXPECT_EQ(sent[0].Header("Authorization"), "");
    EXPECT_EQ(sent[0].Header("Accept"), "");
    EXPECT_TRUE(sent[0].Header("Content-Type").startsWith("application/json"));
    EXPECT_TRUE(api->NotificationTokenRegistered());
    EXPECT_EQ(Registrations(*server)["dev-1"]["pushid"], "push-1");

    // Sent once: a verification does not send again.
    server->ClearLog();
    Wait(api->ProceedWithPendingTokenRegistration());
    EXPECT_TRUE(Sent(Service::Hub, kRegisterPush).empty());

    // An online logout unregisters those values and leaves them pending again.
    Wait(api->Logout());
    const auto unregistered = Sent(Service::Hub, kUnregisterPush);
    ASSERT_EQ(unregistered.size(), 1u);
    EXPECT_EQ(unregistered[0].body, R"({"deviceid":"dev-1","platform":"UWP","pushid":"push-1"})");
    EXPECT_FALSE(api->NotificationTokenRegistered());
    EXPECT_TRUE(Registrations(*server).empty());

    // The next sign-in sends the same registration again.
    server->ClearLog();
    ASSERT_TRUE(SignIn());
    EXPECT_EQ(Sent(Service::Hub, kRegisterPush).size(), 1u);

    // A fresh start: a registration asked for while signed out goes with the verification.
    session = std::make_shared<cloud::SessionTokenHolder>();
    MakeApi();
    Wait(api->RegisterNotificationToken(QStringLiteral("dev-1"), QStringLiteral("UWP"), QStringLiteral("push-2")));
    Wait(api->InitializeAsync());
    server->ClearLog();
    EXPECT_TRUE(Wait(api->VerifyLogin()));
    EXPECT_EQ(Sent(Service::Hub, kRegisterPush).size(), 1u);
    EXPECT_EQ(Registrations(*server)["dev-1"]["pushid"], "push-2");
}

TEST_F(PushTest, ARefusedPushRegistrationStaysPendingAndIsSentAgain) {
    ASSERT_TRUE(SignIn());
    struct Case {
        const char* name;
        std::function<void(FaultScript&)> fault;
        int times;
    };
    const std::vector<Case> cases = {
        {"200 is not 204", [](FaultScript& s) { s.status = 200; }, 1},
        {"refused", [](FaultScript& s) { s.status = 401; }, 1},
        {"connection reset", [](FaultScript& s) { s.reset = true; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->ClearScripts();
        Fault(Service::Hub, kRegisterPush, c.fault, c.times);
        Wait(api->RegisterNotificationToken(QStringLiteral("dev-2"), QStringLiteral("UWP"), QStringLiteral("p")));
        EXPECT_FALSE(api->NotificationTokenRegistered());
        server->ClearScripts();
        server->ClearLog();
        Wait(api->ProceedWithPendingTokenRegistration());
        EXPECT_EQ(Sent(Service::Hub, kRegisterPush).size(), 1u);
        EXPECT_TRUE(api->NotificationTokenRegistered());
        Wait(api->UnregisterNotificationToken(QStringLiteral("dev-2"), QStringLiteral("UWP"), QStringLiteral("p")));
    }
}

TEST_F(PushTest, APushRegistrationCarriesTheCurrentLanguage) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    ASSERT_TRUE(SignIn());
    Wait(api->RegisterNotificationToken(QStringLiteral("dev-3"), QStringLiteral("UWP"), QStringLiteral("p")));
    QLocale::setDefault(before);
    const auto sent = Sent(Service::Hub, kRegisterPush);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].body.contains(R"("language":"fr")")) << sent[0].body.toStdString();
}

class UpdateCheckTest : public AccountTest {
protected:
    cloud::UpdateCheckResponse Check(const QString& version = QStringLiteral("1.4.0.0")) {
        return Wait(api->CheckUwpAppUpdate(version));
    }
    void Offer(const QString& version, const QString& url) {
        server->AppUpdates().SetLive(AppUpdateOffer{version, url});
    }
    QString DownloadPage() const { return server->Origin(Service::Download) + QStringLiteral("/stitchwork/setup"); }
};

TEST_F(UpdateCheckTest, TheVersionTravelsPercentEncodedAndTheOfferComesBack) {
    Offer(QStringLiteral("1.5.0.0"), DownloadPage());
    struct Case {
        QString version;
        QByteArray target;
        int status;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("1.4.0.0"), "/updatecheck/uwp/?version=1.4.0.0", 200},
        {QStringLiteral("1.5.0.0"), "/updatecheck/uwp/?version=1.5.0.0", 204},
        {QStringLiteral("1.5"), "/updatecheck/uwp/?version=1.5", 204},
        {QStringLiteral("2.0.0.0"), "/updatecheck/uwp/?version=2.0.0.0", 204},
        {QStringLiteral("1.4 beta+1&x=y"), "/updatecheck/uwp/?version=1.4%20beta%2B1%26x%3Dy", 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version.toStdString());
        server->ClearLog();
        const auto reply = Check(c.version);
        EXPECT_EQ(reply.StatusCode, c.status);
        const auto log = server->Requests(Service::Download);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].target.toUtf8(), c.target);
        if (c.status == 200) {
            EXPECT_EQ(reply.VersionNumber, QStringLiteral("1.5.0.0"));
            EXPECT_EQ(reply.DownloadUrl, DownloadPage());
        } else {
            EXPECT_EQ(reply.VersionNumber, std::nullopt);
            EXPECT_EQ(reply.DownloadUrl, std::nullopt);
        }
    }
}

TEST_F(UpdateCheckTest, FailuresBecome408AndAStatusMemberIsIgnored) {
    MakeApi({kShortTimeout});
    const QString path = QStringLiteral("/updatecheck/uwp/");
    struct Case {
        const char* name;
        std::function<void(FaultScript&)> fault;
        int times;
        int status;
    };
    const std::vector<Case> cases = {
        {"not found", [](FaultScript& s) { s.status = 404; }, 1, 404},
        {"a body claiming another status",
         [](FaultScript& s) {
             s.status = 200;
             s.body = R"({"statusCode":500,"versionNumber":"9.0"})";
         },
         1, 200},
        {"unreachable", [](FaultScript& s) { s.reset = true; }, 2, 408},
        {"no reply in time", [](FaultScript& s) { s.hold = true; }, 1, 408},
        {"unreadable body",
         [](FaultScript& s) {
             s.status = 200;
             s.body = "<html>";
         },
         1, 408},
        {"body cut short",
         [](FaultScript& s) {
             s.status = 200;
             s.body = R"({"versionNumber":"9.0","downloadUrl":"https://x"})";
             s.partialBytes = 10;
         },
         2, 408},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->ClearScripts();
        Fault(Service::Download, path, c.fault, c.times);
        const auto reply = Check();
        EXPECT_EQ(reply.StatusCode, c.status);
        EXPECT_EQ(reply.DownloadUrl, std::nullopt);
        if (c.status != 200) {
            EXPECT_EQ(reply.VersionNumber, std::nullopt);
        }
    }
    // A closed service as well.
    server->ClearScripts();
    server->CloseListener(Service::Download);
    EXPECT_EQ(Check().StatusCode, 408);
}

TEST_F(UpdateCheckTest, OnlyADownloadOnTheDownloadServicesHostIsPassedOn) {
    const QString host = QUrl(server->Origin(Service::Download)).host();
    struct Case {
        QString url;
        bool kept;
    };
    const std::vector<Case> cases = {
        {DownloadPage(), true}, // plain http only because the service is on loopback
        {QStringLiteral("https://%1/setup.msix").arg(host), true},
        {QStringLiteral("https://downloads.example.test/setup.msix"), false},
        {QStringLiteral("http://downloads.example.test/setup.msix"), false},
        {QStringLiteral("file:///etc/passwd"), false},
        {QStringLiteral("javascript:alert(1)"), false},
        {QStringLiteral("ms-appinstaller:?source=https://%1/x").arg(host), false},
        {QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        Offer(QStringLiteral("9.0"), c.url);
        const auto reply = Check();
        EXPECT_EQ(reply.StatusCode, 200);
        EXPECT_EQ(reply.VersionNumber, QStringLiteral("9.0"));
        EXPECT_EQ(reply.DownloadUrl, c.kept ? std::optional<QString>(c.url) : std::nullopt);
    }
}

TEST_F(UpdateCheckTest, NoSessionHeaderReachesTheDownloadServiceAndOnlyTheMarkerPicksTheTestPath) {
    ASSERT_TRUE(SignIn());
    server->AppUpdates().SetQA(AppUpdateOffer{QStringLiteral("7.0"), DownloadPage()});
    struct Case {
        bool staging;
        bool marker;
        const char* path;
    };
    for (const Case c : {Case{false, false, "/updatecheck/uwp/"}, Case{true, false, "/updatecheck/uwp/"},
                         Case{false, true, "/qa/updatecheck/uwp/"}, Case{true, true, "/qa/updatecheck/uwp/"}}) {
        SCOPED_TRACE(c.path);
        preferences->Set(QString::fromLatin1(cloud::UseStagingEnvironmentKey), c.staging);
        downloadQA = c.marker;
        server->ClearLog();
        const auto reply = Check();
        const auto log = server->Requests(Service::Download);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].target.section(QLatin1Char('?'), 0, 0), QLatin1String(c.path));
        EXPECT_EQ(log[0].Header("Authorization"), "");
        EXPECT_EQ(log[0].Header("Session-Token"), "");
        EXPECT_EQ(reply.StatusCode, c.marker ? 200 : 204);
    }
}

TEST(UpdateCheckServer, ComparesDottedVersionsNumberByNumber) {
    struct Case {
        const char* a;
        const char* b;
        std::optional<int> order;
    };
    const std::vector<Case> cases = {
        {"1.10", "1.9", 1}, {"1.4", "1.4.0.0", 0}, {"1.4.0.1", "1.4", 1}, {"0.9", "1", -1},
        {"1..2", "1", std::nullopt}, {"1.-2", "1", std::nullopt}, {"1.2b", "1", std::nullopt},
        {"", "1", std::nullopt}, {" 1", "1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(cloudtest::UpdateCheckRoutes::CompareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b)),
                  c.order);
    }
}

} // namespace
