// The secure storage against the real desktop keyring (scripts/test runs the
// suite with a throwaway gnome-keyring), and the review counter kept in it.
#include "InertBus.h"
#include "KeyringlessChild.h"
#include "SecretService.h"
#include "WaitTask.h"

#include "cloud/IReview.h"
#include "cloud/ReviewService.h"
#include "cloud/SecureStorageException.h"
#include "cloud/platform/KeychainSecureStorage.h"
#include "cloud/secure/SessionFallbackSecureStorage.h"
#include "shell/config/RemoteConfigStatic.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using cloud::KeychainSecureStorage;
using cloud::SecureStorageException;

namespace {

const char* const kNoKeyringChild = "STITCHWORK_NO_KEYRING_CHILD";

using testing_support::Wait;

class KeychainTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsSet(kNoKeyringChild))
            GTEST_SKIP() << "the child run checks only the missing keyring";
        SKIP_WITHOUT_KEYRING();
    }
    void TearDown() override {
        for (auto& store : stores)
            Wait(store->RemoveAllAsync());
    }
    // A store of its own service name; a second store of the same name reads
    // the keyring afresh (no shared cache).
    KeychainSecureStorage& Store(const char* purpose = "main") {
        stores.push_back(std::make_unique<KeychainSecureStorage>(testing_support::KeyringServiceName(purpose)));
        return *stores.back();
    }
    KeychainSecureStorage& Reopen(const KeychainSecureStorage& store) {
        stores.push_back(std::make_unique<KeychainSecureStorage>(store.ServiceName()));
        return *stores.back();
    }

    std::vector<std::unique_ptr<KeychainSecureStorage>> stores;
};

TEST_F(KeychainTest, ValuesComeBackExactlyAndLandInTheKeyring) {
    struct Case {
        const char* key;
        QString value;
    };
    const Case cases[] = {
        {"SessionToken", QStringLiteral("eyJhbGciOiJIUzI1NiJ9.e30.sig")},
        {"Quotes", QStringLiteral(R"(he said "hi" and 'bye' \ {"SessionToken":"x"})")},
        {"Lines", QStringLiteral("first\nsecond\r\nthird\t")},
        {"Text", QStringLiteral("Grüße, Ünïcödé ✂ 日本語 🧵")},
        {"Empty", QString()},
        {"Ключ ✂", QStringLiteral("non-ASCII key")},
    };
    auto& store = Store();
    for (const Case& c : cases)
        Wait(store.SetAsync(QString::fromUtf8(c.key), c.value));

    auto& fresh = Reopen(store);
    for (const Case& c : cases) {
        const auto value = Wait(fresh.GetAsync(QString::fromUtf8(c.key)));
        ASSERT_TRUE(value.has_value()) << c.key;
        EXPECT_EQ(*value, c.value) << c.key;
    }
    EXPECT_FALSE(Wait(fresh.GetAsync(QStringLiteral("Never"))).has_value());
    EXPECT_FALSE(Wait(fresh.GetAsync(QStringLiteral("sessiontoken"))).has_value()) << "keys match exactly";
}

TEST_F(KeychainTest, RemoveTellsWhetherTheKeyExistedAndRemoveAllClearsEveryKey) {
    auto& store = Store();
    Wait(store.SetAsync(QStringLiteral("User"), QStringLiteral("{}")));
    Wait(store.SetAsync(QStringLiteral("Email"), QStringLiteral("a@b.c")));
    Wait(store.SetAsync(QStringLiteral("LarkspurMessageReceiverUuid"), QStringLiteral("0f0e")));

    EXPECT_TRUE(Wait(store.RemoveAsync(QStringLiteral("User"))));
    EXPECT_FALSE(Wait(store.RemoveAsync(QStringLiteral("User"))));
    EXPECT_FALSE(Wait(store.RemoveAsync(QStringLiteral("Never"))));
    auto& fresh = Reopen(store);
    EXPECT_FALSE(Wait(fresh.GetAsync(QStringLiteral("User"))).has_value());
    EXPECT_EQ(Wait(fresh.GetAsync(QStringLiteral("Email"))), QStringLiteral("a@b.c"));

    Wait(store.RemoveAllAsync());
    for (auto* reader : {&store, &Reopen(store)}) {
        for (const char* key : {"Email", "LarkspurMessageReceiverUuid"})
            EXPECT_FALSE(Wait(reader->GetAsync(QString::fromUtf8(key))).has_value()) << key;
    }
    Wait(store.RemoveAllAsync());  // an empty store clears without error
    Wait(store.SetAsync(QStringLiteral("Email"), QStringLiteral("again")));
    EXPECT_EQ(Wait(Reopen(store).GetAsync(QStringLiteral("Email"))), QStringLiteral("again"));
}

TEST_F(KeychainTest, StoresOfDifferentServiceNamesDoNotSeeEachOther) {
    auto& first = Store("first");
    auto& second = Store("second");
    Wait(first.SetAsync(QStringLiteral("SessionToken"), QStringLiteral("one")));
    Wait(second.SetAsync(QStringLiteral("SessionToken"), QStringLiteral("two")));
    Wait(second.SetAsync(QStringLiteral("Email"), QStringLiteral("only-second")));

    EXPECT_EQ(Wait(Reopen(first).GetAsync(QStringLiteral("SessionToken"))), QStringLiteral("one"));
    EXPECT_FALSE(Wait(Reopen(first).GetAsync(QStringLiteral("Email"))).has_value());
    Wait(first.RemoveAllAsync());
    EXPECT_EQ(Wait(Reopen(second).GetAsync(QStringLiteral("SessionToken"))), QStringLiteral("two"));
}

TEST_F(KeychainTest, WritesFromTwoThreadsAtOnceAreAllKept) {
    auto& store = Store();
    constexpr int perThread = 8;
    std::atomic<int> finished = 0;
    std::atomic<int> failures = 0;
    std::vector<QThread*> ranOn(2);
    auto writer = [&](int id) {
        for (int i = 0; i < perThread; ++i) {
            try {
                Wait(store.SetAsync(QStringLiteral("t%1-k%2").arg(id).arg(i), QStringLiteral("v%1").arg(i)));
            } catch (const std::exception&) {
                ++failures;
            }
        }
        ranOn[id] = QThread::currentThread();
        ++finished;
    };
    std::thread a(writer, 0);
    std::thread b(writer, 1);
    // The keyring jobs run here, on the store's thread.
    const bool done = QTest::qWaitFor([&] { return finished == 2; }, 60000);
    a.join();
    b.join();
    ASSERT_TRUE(done);
    EXPECT_EQ(failures, 0);
    EXPECT_NE(ranOn[0], QThread::currentThread()) << "the callers continue on their own threads";

    auto& fresh = Reopen(store);
    for (int id = 0; id < 2; ++id)
        for (int i = 0; i < perThread; ++i)
            EXPECT_EQ(Wait(fresh.GetAsync(QStringLiteral("t%1-k%2").arg(id).arg(i))), QStringLiteral("v%1").arg(i))
                << id << "/" << i;
}

// Asks for a review on the counts the review service chooses; the desktop
// itself has no prompt, so the count is what can be seen.
class CountingReview final : public cloud::IReview {
public:
    void RequestReview() override { ++requests; }
    int requests = 0;
};

TEST_F(KeychainTest, ReviewIsRequestedAtTheFallbackCountsAndAStoredNonNumberFails) {
    auto store = std::make_shared<KeychainSecureStorage>(testing_support::KeyringServiceName("review"));
    auto review = std::make_shared<CountingReview>();
    // The embedded fallbacks: first at 3, then every 1000.
    cloud::ReviewService service(store, std::make_shared<shell::RemoteConfigStatic>(), review);
    const QString key = cloud::ReviewService::ReviewEventCountKey;

    struct Case {
        const char* storedBefore;  // nullptr: nothing stored
        const char* storedAfter;
        bool requested;
    };
    const Case cases[] = {
        {nullptr, "1", false}, {"1", "2", false},       {"2", "3", true},         {"3", "4", false},
        {"1002", "1003", true}, {"1003", "1004", false}, {"2002", "2003", true}, {"2003", "2004", false},
        // Tampered counts are held in range.
        {"2147483647", "2147483647", false}, {"-40", "1", false},
    };
    for (const Case& c : cases) {
        if (c.storedBefore)
            Wait(store->SetAsync(key, QString::fromLatin1(c.storedBefore)));
        else
            Wait(store->RemoveAsync(key));
        const int before = review->requests;
        Wait(service.RequestReviewAsync());
        EXPECT_EQ(Wait(store->GetAsync(key)), QString::fromLatin1(c.storedAfter)) << c.storedAfter;
        EXPECT_EQ(review->requests - before, c.requested ? 1 : 0) << "count " << c.storedAfter;
    }

    for (const char* bad : {"twelve", "12abc", ""}) {
        Wait(store->SetAsync(key, QString::fromLatin1(bad)));
        EXPECT_THROW(Wait(service.RequestReviewAsync()), std::invalid_argument) << bad;
        EXPECT_EQ(Wait(store->GetAsync(key)), QString::fromLatin1(bad)) << "the count is left as it was";
    }
    Wait(store->RemoveAllAsync());
}

// Without a Secret Service every call fails with a clear error and nothing is
// written anywhere else; the application's store then keeps the session in
// memory. The check runs in a child process on a private bus.
TEST(KeychainWithoutKeyring, EveryCallFailsAndNothingIsWritten) {
    if (qEnvironmentVariableIsSet(kNoKeyringChild)) {
        KeychainSecureStorage store(QStringLiteral("stitchwork-test-no-keyring"));
        QStringList messages;
        auto expectFailure = [&](auto task, const char* call) {
            try {
                Wait(std::move(task));
                ADD_FAILURE() << call << " succeeded without a keyring";
            } catch (const SecureStorageException& error) {
                messages << QString::fromUtf8(error.what());
            }
        };
        expectFailure(store.SetAsync(QStringLiteral("SessionToken"), QStringLiteral("secret-token")), "set");
        expectFailure(store.GetAsync(QStringLiteral("SessionToken")), "get");
        expectFailure(store.RemoveAsync(QStringLiteral("SessionToken")), "remove");
        expectFailure(store.RemoveAllAsync(), "remove all");
        for (const QString& message : messages) {
            EXPECT_TRUE(message.startsWith(QLatin1String("The secure storage"))) << message.toStdString();
            EXPECT_FALSE(message.contains(QLatin1String("secret-token")));
        }

        // As the application keeps it: the session's entries in memory, the user told once.
        cloud::SessionFallbackSecureStorage session(
            std::make_shared<KeychainSecureStorage>(QStringLiteral("stitchwork-test-no-keyring-session")));
        EXPECT_TRUE(session.KeepsEntries()) << "until a call finds the keyring missing";
        EXPECT_FALSE(session.TakeUnkeptNotice());
        EXPECT_EQ(Wait(session.GetAsync(QStringLiteral("SessionToken"))), std::nullopt);
        EXPECT_FALSE(session.KeepsEntries());
        EXPECT_TRUE(session.Reason().startsWith(QLatin1String("The secure storage cannot be read")));
        Wait(session.SetManyAsync({{QStringLiteral("SessionToken"), QStringLiteral("secret-token")},
                                   {QStringLiteral("Email"), QStringLiteral("ada@example.test")}}));
        EXPECT_EQ(Wait(session.GetAsync(QStringLiteral("SessionToken"))), QStringLiteral("secret-token"));
        EXPECT_TRUE(Wait(session.RemoveAsync(QStringLiteral("Email"))));
        EXPECT_FALSE(Wait(session.RemoveAsync(QStringLiteral("Email"))));
        Wait(session.RemoveAllAsync());
        EXPECT_EQ(Wait(session.GetAsync(QStringLiteral("SessionToken"))), std::nullopt);
        EXPECT_TRUE(session.TakeUnkeptNotice());
        EXPECT_FALSE(session.TakeUnkeptNotice()) << "told once";
        return;
    }

    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // A bus with nothing that can be started on demand.
    testing_support::InertBus bus(home.path());
    ASSERT_FALSE(bus.Address().isEmpty()) << "dbus-daemon did not start";
    const QString address = bus.Address();

    const testing_support::ChildRun child = testing_support::RunKeyringlessChild(
        home.path(), address, kNoKeyringChild, QStringLiteral("KeychainSecureStorage_test.cpp"),
        QStringLiteral("KeychainWithoutKeyring.*"), 120000);
    ASSERT_TRUE(child.finished) << "the calls did not fail in time\n" << child.output.toStdString();
    EXPECT_TRUE(child.Passed()) << child.output.toStdString();
    EXPECT_EQ(testing_support::FilesUnder(home.path()), QStringList()) << "no fallback file may appear";
}

} // namespace
