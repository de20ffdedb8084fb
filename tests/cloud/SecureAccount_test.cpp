// The account entries in secure storage, the current user and logout for
// pages, the installation identifier, and a logout whose keyring fails; all
// against the real keyring.
#include "AccountTestSupport.h"
#include "InertBus.h"

#include "cloud/SecureStorageException.h"
#include "cloud/secure/Auth.h"
#include "shell/preferences/PreferencesExtensions.h"

#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <qt6keychain/keychain.h>

#include <cstdio>

using cloudtest::Service;

namespace {

class AuthTest : public AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        if (IsSkipped())
            return;
        auth = std::make_shared<cloud::Auth>(api, store, preferences, DownloadFolder());
        identifier = std::make_shared<cloud::DeviceIdentifier>(store);
    }
    void TearDown() override {
        auth.reset();
        AccountTest::TearDown();
    }
    QString DownloadFolder() const { return folder.filePath(QStringLiteral("cache/vault-download")); }
    static void Write(const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("bytes");
    }

    std::shared_ptr<cloud::Auth> auth;
    std::shared_ptr<cloud::DeviceIdentifier> identifier;
};

TEST_F(AuthTest, TheKeyNamesAndClearingTheWholeStore) {
    EXPECT_EQ(StorageKeys::Keys(),
              QStringList({"User", "DeviceIdentifier", "SessionToken", "LastOnlineTimestamp",
                           "LastNotificationTimestamp", "ReviewEventCountKey", "SessionTokenExpiresTimestamp",
                           "Email"}));
    Store(StorageKeys::Email, QStringLiteral("ada@example.test"));
    Store(QStringLiteral("LarkspurMessageReceiverUuid"), QStringLiteral("channel"));
    Store(QStringLiteral("SomethingNobodyLists"), QStringLiteral("x"));
    Wait(StorageKeys::RemoveAllSafe(*store));
    // A second store of the same name reads the keyring afresh.
    cloud::KeychainSecureStorage reread(store->ServiceName());
    for (const QString& key : {StorageKeys::Email, QStringLiteral("LarkspurMessageReceiverUuid"),
                               QStringLiteral("SomethingNobodyLists")})
        EXPECT_EQ(Wait(reread.GetAsync(key)), std::nullopt) << key.toStdString();
}

TEST_F(AuthTest, TheStoredUserReadsAsNullWhenAbsentAndEmptyWhenTheStoreFails) {
    EXPECT_TRUE(Wait(StorageKeys::GetUserAsync(*store)).isNull());
    Store(StorageKeys::User, QString());
    const QString empty = Wait(StorageKeys::GetUserAsync(*store));
    EXPECT_TRUE(empty.isEmpty());
    Store(StorageKeys::User, QStringLiteral(R"({"id":7})"));
    EXPECT_EQ(Wait(StorageKeys::GetUserAsync(*store)), QStringLiteral(R"({"id":7})"));

    // A keyring item that is not ours to read: the store fails, the read gives "".
    BreakKeyringItem();
    cloud::KeychainSecureStorage broken(store->ServiceName());
    EXPECT_THROW(Wait(broken.GetAsync(StorageKeys::User)), cloud::SecureStorageException);
    const QString unreadable = Wait(StorageKeys::GetUserAsync(broken));
    EXPECT_TRUE(unreadable.isEmpty());
    EXPECT_FALSE(unreadable.isNull());
}

TEST_F(AuthTest, TheCurrentUserComesFromTheStoreElseFromTheService) {
    ASSERT_TRUE(Wait(api->Login(kEmail, kPassword)));
    server->ClearLog();
    // Nothing stored: the service is asked, and its record kept.
    for (const bool forceRefresh : {true, false}) {
        SCOPED_TRACE(forceRefresh);
        const auto user = Wait(auth->GetUserAsync(forceRefresh));
        ASSERT_TRUE(user.has_value());
        EXPECT_EQ(user->Email, kEmail);
        EXPECT_EQ(user->FirstName, QStringLiteral("Ada"));
        EXPECT_EQ(user->LastName, QStringLiteral("Lovelace"));
        EXPECT_FALSE(user->LarkspurId.isNull());
        EXPECT_EQ(user->PreferredCulture, QStringLiteral("en-US"));
        EXPECT_TRUE(user->PhoneNumber.is_null());
    }
    EXPECT_EQ(Sent(Service::Account, kCurrentUser).size(), 1u) << "the kept record serves the second call";

    // A kept record that does not read is fetched again.
    Store(StorageKeys::User, QStringLiteral(R"({"id":"not a number"})"));
    EXPECT_EQ(Wait(auth->GetUserAsync(false))->Email, kEmail);
    EXPECT_EQ(Sent(Service::Account, kCurrentUser).size(), 2u);

    // Nobody signed in and nothing kept: none.
    Wait(api->Logout());
    EXPECT_EQ(Wait(auth->GetUserAsync(true)), std::nullopt);
}

TEST_F(AuthTest, UserRecordsReadByTheJsonRules) {
    struct Case {
        const char* json;
        bool reads;
    };
    const std::vector<Case> cases = {
        {R"({"ID":5,"EMAIL":"a@b.c","birthMonth":4,"larkspurActiveDevices":[1,"x"],"extra":{}})", true},
        {R"({"larkspurId":"0b9c1d2e-3f40-4a5b-8c6d-7e8f90a1b2c3","securityStamp":null})", true},
        {R"({"id":1.5})", false},
        {R"({"larkspurId":"not-a-guid"})", false},
        {R"({"larkspurActiveDevices":{}})", false},
        {R"([])", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto user = cloud::User::Parse(QByteArray(c.json));
        EXPECT_EQ(user.has_value(), c.reads);
    }
    const auto user = cloud::User::Parse(QByteArray(cases[0].json));
    EXPECT_EQ(user->Id, 5);
    EXPECT_EQ(user->Email, QStringLiteral("a@b.c"));
    EXPECT_EQ(user->BirthMonth, 4);
    EXPECT_EQ(user->LarkspurActiveDevices.size(), 2u);
}

TEST_F(AuthTest, LogoutKeepsOnlyTheChosenPreferencesAndEndsTheSession) {
    ASSERT_TRUE(Wait(api->Login(kEmail, kPassword)));
    Store(StorageKeys::Email, kEmail);
    Wait(auth->GetUserAsync(true));
    ASSERT_TRUE(Stored(StorageKeys::User).has_value());
    preferences->Set(QStringLiteral("IsQAToggleVisible"), QStringLiteral("1"));
    preferences->Set(QStringLiteral("HelpInfoPopupShown"), true);
    preferences->Set(QStringLiteral("ShowIntro"), false);
    preferences->Set(QStringLiteral("CraftingProjectID"), QStringLiteral("p-1"));
    const QString identifierBefore = Wait(identifier->GetIdentifierAsync());
    ASSERT_TRUE(QDir().mkpath(DownloadFolder()));
    Write(DownloadFolder() + QStringLiteral("/last download.kyx"));
    Write(folder.filePath(QStringLiteral("cache/someone else's.plt")));

    Wait(auth->Logout());

    EXPECT_FALSE(QFile::exists(DownloadFolder() + QStringLiteral("/last download.kyx")))
        << "the next user does not find the last download";
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("cache/someone else's.plt"))));
    for (const QString& key : {StorageKeys::SessionToken, StorageKeys::Email, StorageKeys::User,
                               StorageKeys::SessionTokenExpiresTimestamp})
        EXPECT_EQ(Stored(key), std::nullopt) << key.toStdString();
    EXPECT_EQ(preferences->Get(QStringLiteral("IsQAToggleVisible"), QString()), QStringLiteral("1"));
    EXPECT_TRUE(preferences->Get(QStringLiteral("HelpInfoPopupShown"), false));
    EXPECT_FALSE(preferences->ContainsKey(QStringLiteral("ShowIntro")));
    EXPECT_FALSE(preferences->ContainsKey(QStringLiteral("CraftingProjectID")));
    // The account client's logout runs on without being waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !api->LoggedIn(); }, 10000));
    EXPECT_FALSE(AnyClientSendsAToken());
    EXPECT_NE(Wait(identifier->GetIdentifierAsync()), identifierBefore);
}

TEST_F(AuthTest, TheInstallationIdentifierIsMadeOnceAndKept) {
    static const QRegularExpression shape(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    Store(StorageKeys::DeviceIdentifier, QString());
    const QString first = Wait(identifier->GetIdentifierAsync());
    EXPECT_TRUE(shape.match(first).hasMatch()) << first.toStdString();
    EXPECT_EQ(Stored(StorageKeys::DeviceIdentifier), first);
    EXPECT_EQ(Wait(identifier->GetIdentifierAsync()), first);
    // Read afresh every time: another writer's value wins.
    Store(StorageKeys::DeviceIdentifier, QStringLiteral("kept"));
    EXPECT_EQ(Wait(identifier->GetIdentifierAsync()), QStringLiteral("kept"));
}

// A logout whose keyring goes away ends with that failure and keeps the
// session. The keyring library keeps its first bus for the whole process, so
// this runs in a child on a private bus with a keyring daemon of its own,
// which the parent stops once the child has signed in.
const char* const kFailingKeyringChild = "STITCHWORK_FAILING_KEYRING_CHILD";

class KeyringLossTest : public AccountTest {};

TEST_F(KeyringLossTest, ALogoutWhoseKeyringFailsKeepsTheSession) {
    if (qEnvironmentVariableIsSet(kFailingKeyringChild)) {
        ASSERT_TRUE(SignIn());
        const QString token = api->SessionToken();
        std::puts("SIGNED-IN");
        std::fflush(stdout);
        QFile input;
        ASSERT_TRUE(input.open(stdin, QIODevice::ReadOnly));
        input.readLine(); // the keyring is gone
        EXPECT_THROW(Wait(api->Logout()), cloud::SecureStorageException);
        EXPECT_TRUE(api->LoggedIn());
        EXPECT_EQ(api->SessionToken(), token);
        server->ClearLog();
        Wait(api->GetUserAsync());
        const auto sent = Sent(Service::Account, kCurrentUser);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Header("Authorization"), "Bearer " + token.toUtf8());
        api.reset();
        store.reset(); // nothing left to clear
        return;
    }

    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // A bus with nothing that can be started on demand, so the keyring stays gone.
    testing_support::InertBus bus(home.path());
    ASSERT_FALSE(bus.Address().isEmpty()) << "dbus-daemon did not start";
    const QString address = bus.Address();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        env.insert(QString::fromLatin1(variable), home.path());
    env.remove(QStringLiteral("DISPLAY"));
    QProcess keyring;
    keyring.setProcessEnvironment(env);
    keyring.start(QStringLiteral("gnome-keyring-daemon"),
                  {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
    ASSERT_TRUE(keyring.waitForStarted(5000));
    keyring.write("throwaway-password");
    keyring.closeWriteChannel();
    {
        QDBusConnection connection = QDBusConnection::connectToBus(address, QStringLiteral("failing-keyring-test"));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return connection.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value(); },
            10000));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("failing-keyring-test"));

    env.insert(QString::fromLatin1(kFailingKeyringChild), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--source-file=SecureAccount_test.cpp"),
                 QStringLiteral("--gtest_filter=KeyringLossTest.ALogoutWhoseKeyringFailsKeepsTheSession")});
    QByteArray output;
    const bool signedIn = QTest::qWaitFor(
        [&] {
            child.waitForReadyRead(100);
            output += child.readAll();
            return output.contains("SIGNED-IN") || child.state() == QProcess::NotRunning;
        },
        60000);
    keyring.kill();
    keyring.waitForFinished(5000);
    child.write("go\n");
    const bool finished = child.waitForFinished(60000);
    output += child.readAll();
    ASSERT_TRUE(signedIn && finished) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

} // namespace
