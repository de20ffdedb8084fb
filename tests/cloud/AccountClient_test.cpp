// Signing in, registering, the session token's age and renewal, verifying a
// saved sign-in and logging out, against the local cloud and the real keyring.
#include "LogLines.h"
#include "AccountTestSupport.h"

#include "cloud/account/ApiErrorsException.h"
#include "cloud/http/HttpErrors.h"

#include <QLoggingCategory>

using cloudtest::FaultScript;
using cloudtest::Service;
using namespace std::chrono_literals;

namespace {

// How a task ended; False: normally, with false.
enum class Ends { True, False, RequestError, TimedOut, Unreadable };

Ends Outcome(QCoro::Task<bool> task) {
    try {
        return Wait(std::move(task)) ? Ends::True : Ends::False;
    } catch (const cloud::HttpRequestException&) {
        return Ends::RequestError;
    } catch (const cloud::RequestTimedOutException&) {
        return Ends::TimedOut;
    } catch (const cloud::ReplyFormatException&) {
        return Ends::Unreadable;
    }
}

TEST_F(AccountTest, AnAcceptedLoginStoresTheTokenAndItsExpiryThenSetsTheHeaders) {
    EXPECT_TRUE(SignIn());
    EXPECT_TRUE(api->LoggedIn());

    const auto logins = Sent(Service::Account, kLogin);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].body, "Email=ada%40example.test&Password=Engine%231843");

    const QString token = Stored(StorageKeys::SessionToken).value_or(QString());
    ASSERT_FALSE(token.isEmpty());
    EXPECT_EQ(api->SessionToken(), token);
    EXPECT_EQ(Stored(StorageKeys::SessionTokenExpiresTimestamp),
              QString::number(clock->Seconds() + cloudtest::AccountStore::DefaultTokenLifetime));
    EXPECT_TRUE(server->Accounts().AccountFor(token).has_value());

    // The account client sends only the bearer header; the hub client only its own.
    Wait(api->GetUserAsync());
    const auto user = Sent(Service::Account, kCurrentUser);
    ASSERT_EQ(user.size(), 1u);
    EXPECT_EQ(user[0].Header("Authorization"), "Bearer " + token.toUtf8());
    EXPECT_EQ(user[0].Header("Session-Token"), "");
    const auto hubHeaders = api->NewClient().DefaultHeaders();
    ASSERT_EQ(hubHeaders.size(), 1);
    EXPECT_EQ(hubHeaders[0].first, "Session-Token");
}

TEST_F(AccountTest, AFailedLoginStoresNothingAndLeavesTheHeadersAlone) {
    MakeApi({kShortTimeout});
    struct Case {
        const char* name;
        std::function<void(AccountTest&)> arrange;
        QString password;
        Ends ends;
    };
    const auto script = [](std::function<void(FaultScript&)> set, int times = 1) {
        return [set, times](AccountTest& t) { t.Fault(Service::Account, kLogin, set, times); };
    };
    const auto reply = [script](int status, const char* body) {
        return script([status, body](FaultScript& s) {
            s.status = status;
            s.body = body;
        });
    };
    const std::vector<Case> cases = {
        {"refused password", [](AccountTest&) {}, QStringLiteral("wrong"), Ends::False},
        // Another success status is still a refusal; its body is not read.
        {"201", reply(201, R"({"session_token":"t","expires_after_in_seconds":"60"})"), kPassword, Ends::False},
        {"redirect not followed",
         script([](FaultScript& s) {
             s.status = 302;
             s.headers.append(qMakePair(QByteArray("Location"), QByteArray("/api/User/CurrentUser")));
         }),
         kPassword, Ends::False},
        {"connection dropped", script([](FaultScript& s) { s.drop = true; }, 2), kPassword, Ends::RequestError},
        {"no reply in time", script([](FaultScript& s) { s.hold = true; }), kPassword, Ends::TimedOut},
        {"not JSON", reply(200, "<html>welcome</html>"), kPassword, Ends::Unreadable},
        {"no token", reply(200, R"({"expires_after_in_seconds":"60"})"), kPassword, Ends::Unreadable},
        {"lifetime beyond 32 bits", reply(200, R"({"session_token":"t","expires_after_in_seconds":"2147483648"})"),
         kPassword, Ends::Unreadable},
        {"lifetime with a fraction", reply(200, R"({"session_token":"t","expires_after_in_seconds":"60.5"})"),
         kPassword, Ends::Unreadable},
    };
    session->SetToken(QStringLiteral("earlier"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->ClearScripts();
        server->ClearLog();
        c.arrange(*this);
        EXPECT_EQ(Outcome(api->Login(kEmail, c.password)), c.ends);
        EXPECT_FALSE(api->LoggedIn());
        EXPECT_EQ(Stored(StorageKeys::SessionToken), std::nullopt);
        EXPECT_EQ(Stored(StorageKeys::SessionTokenExpiresTimestamp), std::nullopt);
        EXPECT_EQ(api->SessionToken(), QStringLiteral("earlier"));
        // Nothing but the login went out: no redirect was followed.
        for (const auto& request : server->Requests(Service::Account))
            EXPECT_EQ(request.target, kLogin);
    }
}

TEST_F(AccountTest, RegistrationSignsInOrReportsTheServicesErrorKeys) {
    MakeApi({kShortTimeout});
    struct Case {
        const char* name;
        QString email;
        QString confirm;
        std::function<void(AccountTest&)> arrange;
        QStringList errors; // empty: accepted
    };
    const auto script = [](std::function<void(FaultScript&)> set, int times = 1) {
        return [set, times](AccountTest& t) { t.Fault(Service::Account, kRegister, set, times); };
    };
    const QString unable = cloud::ApiErrorsException::UnableToSignUpNow;
    const std::vector<Case> cases = {
        {"accepted", QStringLiteral("grace@example.test"), kPassword, [](AccountTest&) {}, {}},
        {"address in use", kEmail, kPassword, [](AccountTest&) {}, {QStringLiteral("IAM.Error.Email.AlreadyInUse")}},
        {"two errors in the service's order", kEmail, QStringLiteral("other"), [](AccountTest&) {},
         {QStringLiteral("IAM.Error.Password.Mismatch"), QStringLiteral("IAM.Error.Email.AlreadyInUse")}},
        {"scripted keys kept as they came", QStringLiteral("x@example.test"), kPassword,
         script([](FaultScript& s) {
             s.status = 400;
             s.body = R"({"Errors":["B.second","A.first"]})";
         }),
         {QStringLiteral("B.second"), QStringLiteral("A.first")}},
        {"an HTML error page", QStringLiteral("y@example.test"), kPassword,
         script([](FaultScript& s) {
             s.status = 500;
             s.body = "<html><body>Server Error</body></html>";
         }),
         {unable}},
        {"errors that are not texts", QStringLiteral("z@example.test"), kPassword,
         script([](FaultScript& s) {
             s.status = 400;
             s.body = R"({"errors":[1,2]})";
         }),
         {unable}},
        {"connection dropped", QStringLiteral("w@example.test"), kPassword,
         script([](FaultScript& s) { s.drop = true; }, 2), {unable}},
        {"no reply in time", QStringLiteral("v@example.test"), kPassword, script([](FaultScript& s) { s.hold = true; }),
         {unable}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->ClearScripts();
        server->ClearLog();
        c.arrange(*this);
        QStringList errors;
        try {
            Wait(api->RegisterAsync(QStringLiteral("Grace"), QStringLiteral("Hopper"), c.email, kPassword, c.confirm));
        } catch (const cloud::ApiErrorsException& e) {
            errors = e.Errors();
        }
        EXPECT_EQ(errors, c.errors);
        const auto registrations = Sent(Service::Account, kRegister);
        ASSERT_FALSE(registrations.empty());
        EXPECT_TRUE(registrations[0].body.startsWith("FirstName=Grace&LastName=Hopper&Email="));
        // Only an accepted registration signs in.
        EXPECT_EQ(Sent(Service::Account, kLogin).size(), c.errors.isEmpty() ? 1u : 0u);
        EXPECT_EQ(api->LoggedIn(), c.errors.isEmpty());
        if (c.errors.isEmpty()) {
            EXPECT_TRUE(server->Accounts().HasAccount(c.email));
            EXPECT_FALSE(Stored(StorageKeys::SessionToken).value_or(QString()).isEmpty());
            Wait(api->Logout());
        }
    }
}

// The session as CheckIfSessionTokenIsOld judges it, online and offline, at
// each state's boundaries.
TEST_F(AccountTest, TheTokensAgeRenewsOrDropsItOnlyAtItsBoundaries) {
    enum class Does { Nothing, Renews, LogsOut };
    struct Case {
        const char* name;
        std::optional<qint64> expiresIn; // seconds from now; none: no entry
        bool online;
        Does does;
    };
    const qint64 tenDays = cloud::API::RenewBeforeSeconds;
    const std::vector<Case> cases = {
        {"no session, online", std::nullopt, true, Does::Nothing},
        {"no session, offline", std::nullopt, false, Does::Nothing},
        {"valid at the boundary, online", tenDays, true, Does::Nothing},
        {"valid, offline", tenDays, false, Does::Nothing},
        {"due a second before, online", tenDays - 1, true, Does::Renews},
        {"due, offline", tenDays - 1, false, Does::Nothing},
        {"expiring now, online", 0, true, Does::Renews},
        {"expiring now, offline", 0, false, Does::Nothing},
        {"expired, online", -1, true, Does::Renews},
        {"expired, offline", -1, false, Does::LogsOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetOnline(true);
        ASSERT_TRUE(SignIn());
        const QString token = api->SessionToken();
        if (c.expiresIn)
            Store(StorageKeys::SessionTokenExpiresTimestamp, QString::number(clock->Seconds() + *c.expiresIn));
        else
            Wait(store->RemoveAsync(StorageKeys::SessionTokenExpiresTimestamp));
        SetOnline(c.online);
        server->ClearLog();

        Wait(api->CheckIfSessionTokenIsOld());

        EXPECT_EQ(Sent(Service::Account, kRenew).size(), c.does == Does::Renews ? 1u : 0u);
        switch (c.does) {
        case Does::Nothing:
            EXPECT_EQ(api->SessionToken(), token);
            EXPECT_EQ(Stored(StorageKeys::SessionToken), token);
            break;
        case Does::Renews:
            EXPECT_NE(api->SessionToken(), token);
            EXPECT_EQ(Stored(StorageKeys::SessionToken), api->SessionToken());
            EXPECT_EQ(Stored(StorageKeys::SessionTokenExpiresTimestamp),
                      QString::number(clock->Seconds() + cloudtest::AccountStore::DefaultTokenLifetime));
            break;
        case Does::LogsOut:
            EXPECT_EQ(Stored(StorageKeys::SessionToken), std::nullopt);
            EXPECT_FALSE(api->LoggedIn());
            EXPECT_FALSE(AnyClientSendsAToken());
            break;
        }
        // Offline nothing goes out at all.
        if (!c.online) {
            EXPECT_TRUE(server->Log().empty());
        }
        SetOnline(true);
        Wait(api->Logout());
    }
}

TEST_F(AccountTest, ALifetimeOfExactlyTenDaysIsDueASecondLater) {
    server->Accounts().SetTokenLifetime(cloud::API::RenewBeforeSeconds);
    ASSERT_TRUE(SignIn());
    EXPECT_EQ(Stored(StorageKeys::SessionTokenExpiresTimestamp),
              QString::number(clock->Seconds() + cloud::API::RenewBeforeSeconds));
    Wait(api->CheckIfSessionTokenIsOld());
    EXPECT_TRUE(Sent(Service::Account, kRenew).empty());
    clock->Advance(1);
    Wait(api->CheckIfSessionTokenIsOld());
    EXPECT_EQ(Sent(Service::Account, kRenew).size(), 1u);
}

TEST_F(AccountTest, RenewalReplacesTheTokenLogsOutWhenRefusedAndChangesNothingWithoutAReply) {
    MakeApi({kShortTimeout});
    enum class Then { Renewed, LoggedOut, Unchanged };
    struct Case {
        const char* name;
        std::function<void(FaultScript&)> fault; // none: the service answers itself
        int times;
        Then then;
        Ends ends;
    };
    const std::vector<Case> cases = {
        {"accepted", nullptr, 0, Then::Renewed, Ends::False},
        {"refused", [](FaultScript& s) { s.status = 401; }, 1, Then::LoggedOut, Ends::False},
        {"refused with a server error", [](FaultScript& s) { s.status = 503; }, 1, Then::LoggedOut, Ends::False},
        {"unreachable", [](FaultScript& s) { s.reset = true; }, 2, Then::Unchanged, Ends::RequestError},
        {"no reply in time", [](FaultScript& s) { s.hold = true; }, 1, Then::Unchanged, Ends::TimedOut},
        {"unreadable", [](FaultScript& s) { s.body = "{}"; }, 1, Then::Unchanged, Ends::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->ClearScripts();
        ASSERT_TRUE(SignIn());
        const QString old = api->SessionToken();
        const QString expiry = QString::number(clock->Seconds() + 60);
        Store(StorageKeys::SessionTokenExpiresTimestamp, expiry);
        if (c.fault)
            Fault(Service::Account, kRenew, c.fault, c.times);

        const auto check = [this]() -> QCoro::Task<bool> {
            auto checking = api->CheckIfSessionTokenIsOld();
            co_await std::move(checking);
            co_return false;
        };
        EXPECT_EQ(Outcome(check()), c.ends);

        switch (c.then) {
        case Then::Renewed: {
            const QString renewed = api->SessionToken();
            EXPECT_NE(renewed, old);
            EXPECT_EQ(Stored(StorageKeys::SessionToken), renewed);
            // The service refuses the old token from now on.
            EXPECT_FALSE(server->Accounts().AccountFor(old).has_value());
            ClientSet set;
            set.session->SetToken(old);
            EXPECT_EQ(run(set.make(cloud::SessionHeaders::Authorization)
                              .Get(server->Origin(Service::Account) + kCurrentUser))
                          .status,
                      401);
            break;
        }
        case Then::LoggedOut:
            EXPECT_EQ(Stored(StorageKeys::SessionToken), std::nullopt);
            EXPECT_FALSE(api->LoggedIn());
            EXPECT_FALSE(AnyClientSendsAToken());
            break;
        case Then::Unchanged:
            EXPECT_EQ(api->SessionToken(), old);
            EXPECT_EQ(Stored(StorageKeys::SessionToken), old);
            EXPECT_EQ(Stored(StorageKeys::SessionTokenExpiresTimestamp), expiry);
            EXPECT_TRUE(api->LoggedIn());
            break;
        }
        server->ClearScripts();
        Wait(api->Logout());
    }
}

TEST_F(AccountTest, AStoredExpiryThatIsNoNumberFailsTheCheck) {
    for (const char* text : {"soon", "12.5", "1e9", "99999999999999999999"}) {
        SCOPED_TRACE(text);
        Store(StorageKeys::SessionTokenExpiresTimestamp, QString::fromLatin1(text));
        EXPECT_THROW(Wait(api->CheckIfSessionTokenIsOld()), std::runtime_error);
    }
}

// Diagnostic lines of the cloud clients, as written.
class DiagnosticLines : public testing_support::LogLines {
public:
    DiagnosticLines() : LogLines("stitchwork.cloud") {}
};

// A logout that unregisters nothing (no push token was ever asked for) sends
// the null values as designed; the local service refuses them, and the
// refusal is no line in the log.
TEST_F(AccountTest, ALogoutWithNothingRegisteredLogsNoRefusedUnregistration) {
    ASSERT_TRUE(SignIn());
    server->ClearLog();
    DiagnosticLines lines;
    Wait(api->Logout());
    ASSERT_EQ(Sent(Service::Hub, kUnregisterPush).size(), 1u);
    EXPECT_FALSE(lines.Lines().join('\n').contains(QStringLiteral("unregister"))) << lines.Lines().join('\n').toStdString();
}

TEST_F(AccountTest, VerifyLoginWeighsTheStoredUserTheServiceAndTheOfflineDays) {
    const QString today = cloud::OfflineService::FormatDay(clock->utcNow().date());
    const auto daysAgo = [this](int days) { return cloud::OfflineService::FormatDay(clock->utcNow().date().addDays(-days)); };
    struct Case {
        const char* name;
        bool storedUser;
        bool online;
        bool serviceAnswers;
        int offlineDays; // since the last online day stored beforehand
        bool verified;
    };
    const std::vector<Case> cases = {
        {"stored user, service reached", true, true, true, 0, true},
        {"no stored user, service reached", false, true, true, 0, true},
        {"stored user, service down", true, true, false, 0, true},
        {"no stored user, service down", false, true, false, 0, false},
        {"offline 29 days with a stored user", true, false, false, 29, true},
        {"offline 30 days with a stored user", true, false, false, 30, false},
        {"offline with no stored user", false, false, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetOnline(true);
        ASSERT_TRUE(SignIn());
        // A fresh start: signed in only by what is stored.
        session = std::make_shared<cloud::SessionTokenHolder>();
        MakeApi();
        Wait(api->InitializeAsync());
        if (c.storedUser)
            Store(StorageKeys::User,
                  QStringLiteral(R"({"email":"ada@example.test","larkspurId":"0b9e6c1d-2f3a-4b5c-8d7e-6f5a4b3c2d1e"})"));
        Store(StorageKeys::LastOnlineTimestamp, daysAgo(c.offlineDays));
        // Already warned today: the count shows no alert.
        Store(StorageKeys::LastNotificationTimestamp, today);
        SetOnline(c.online);
        if (!c.serviceAnswers)
            server->CloseListener(Service::Account);
        server->ClearLog();

        EXPECT_EQ(Wait(api->VerifyLogin()), c.verified);
        EXPECT_EQ(api->LoggedIn(), c.verified);
        // The refusal after 30 days does not log out.
        EXPECT_FALSE(Stored(StorageKeys::SessionToken).value_or(QString()).isEmpty());
        // The account id reaches the shared session (the project store's sidecars record it).
        QString accountId;
        if (c.online && c.serviceAnswers)
            accountId = server->Accounts().Find(kEmail)->larkspurId;
        else if (c.storedUser)
            accountId = QStringLiteral("0b9e6c1d-2f3a-4b5c-8d7e-6f5a4b3c2d1e"); // offline: the kept record
        EXPECT_EQ(session->AccountId(), accountId);
        if (c.online && c.serviceAnswers) {
            // "User" holds the service's reply as it came.
            const QString kept = Stored(StorageKeys::User).value_or(QString());
            EXPECT_TRUE(kept.contains(QStringLiteral("\"firstName\":\"Ada\""))) << kept.toStdString();
            EXPECT_EQ(Stored(StorageKeys::LastOnlineTimestamp), today);
        }
        if (!c.online) {
            EXPECT_TRUE(server->Log().empty());
        }
        if (!c.serviceAnswers) {
            ASSERT_TRUE(server->ReopenListener(Service::Account));
        }
        SetOnline(true);
        Wait(api->Logout());
    }
}

TEST_F(AccountTest, VerifyLoginTurnsOnlyRequestErrorsIntoFalse) {
    MakeApi({kShortTimeout});
    ASSERT_TRUE(SignIn());
    // Due for renewal, so verification renews.
    Store(StorageKeys::SessionTokenExpiresTimestamp, QString::number(clock->Seconds() + 60));
    {
        DiagnosticLines diagnostics;
        Fault(Service::Account, kRenew, [](FaultScript& s) { s.reset = true; }, 2);
        EXPECT_FALSE(Wait(api->VerifyLogin()));
        EXPECT_TRUE(diagnostics.Lines().contains(
            QStringLiteral("GetUserAsync() throw an exception. No such host is known?")));
        EXPECT_TRUE(api->LoggedIn()) << "a request error changes no state";
    }
    server->ClearScripts();
    Fault(Service::Account, kRenew, [](FaultScript& s) { s.hold = true; });
    EXPECT_THROW(Wait(api->VerifyLogin()), cloud::RequestTimedOutException);
    server->ClearScripts();
    Store(StorageKeys::SessionTokenExpiresTimestamp, QStringLiteral("never"));
    EXPECT_THROW(Wait(api->VerifyLogin()), std::runtime_error);
}

TEST_F(AccountTest, GetUserReportsARefusalOnceWithoutTheToken) {
    ASSERT_TRUE(SignIn());
    const QString token = api->SessionToken();
    Fault(Service::Account, kCurrentUser, [token](FaultScript& s) {
        s.status = 401;
        s.body = "token " + token.toUtf8() + " is not valid " + QByteArray(5000, 'x');
    });
    EXPECT_EQ(Wait(api->GetUserAsync()), std::nullopt);
    ASSERT_EQ(reporter.reports.size(), 1u);
    const auto& report = reporter.reports[0];
    EXPECT_TRUE(report.error.startsWith(QStringLiteral("Unauthorized: token [redacted] is not valid")));
    EXPECT_FALSE(report.error.contains(token));
    EXPECT_LE(report.error.size(), cloud::API::MaxBodyInMessage + 64);
    ASSERT_EQ(report.attachments.size(), 1u);
    EXPECT_EQ(report.attachments[0].fileName, QStringLiteral("headers.json"));
    EXPECT_EQ(report.attachments[0].content, R"({"Session-Token":[]})");
    EXPECT_EQ(Stored(StorageKeys::User), std::nullopt);

    // Offline: no request and nothing reported.
    SetOnline(false);
    server->ClearLog();
    EXPECT_EQ(Wait(api->GetUserAsync()), std::nullopt);
    EXPECT_TRUE(server->Log().empty());
    EXPECT_EQ(reporter.reports.size(), 1u);
}

TEST_F(AccountTest, LogoutEndsTheSessionForEveryClientOnlineAndOffline) {
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        SetOnline(true);
        ASSERT_TRUE(SignIn());
        Store(StorageKeys::User, QStringLiteral("{}"));
        Store(QStringLiteral("LarkspurMessageReceiverUuid"), QStringLiteral("kept by the channel"));
        session->SetAccountId(QStringLiteral("0b9e6c1d-2f3a-4b5c-8d7e-6f5a4b3c2d1e"));
        SetOnline(online);
        server->ClearLog();

        Wait(api->Logout());

        EXPECT_FALSE(api->LoggedIn());
        EXPECT_EQ(session->AccountId(), "");
        const QStringList everyKey = StorageKeys::Keys() << QStringLiteral("LarkspurMessageReceiverUuid");
        for (const QString& key : everyKey)
            EXPECT_EQ(Stored(key), std::nullopt) << key.toStdString();
        EXPECT_FALSE(AnyClientSendsAToken());
        // Online the push token is unregistered first (nothing was ever asked: null values).
        const auto unregistrations = Sent(Service::Hub, kUnregisterPush);
        EXPECT_EQ(unregistrations.size(), online ? 1u : 0u);
        if (online) {
            EXPECT_EQ(unregistrations[0].body, R"({"deviceid":null,"platform":null,"pushid":null})");
        }
        else {
            EXPECT_TRUE(server->Log().empty());
        }
    }
}

TEST_F(AccountTest, SetUserCultureIsNotImplementedAndSendsNothing) {
    EXPECT_THROW(Wait(api->SetUserCultureAsync(QStringLiteral("fr-FR"), QStringLiteral("x"))),
                 cloud::NotImplementedException);
    EXPECT_TRUE(server->Log().empty());
}

} // namespace
