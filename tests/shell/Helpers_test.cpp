// The small helpers view models share: guards, run-once flags, optional
// values, pending-action stacks, debounced actions and web links.
#include "shell/helpers/ActionExtensions.h"
#include "shell/helpers/ActionStack.h"
#include "shell/helpers/OnceFlag.h"
#include "shell/helpers/OpenUrl.h"
#include "shell/helpers/Optional.h"
#include "shell/helpers/ScopeGuard.h"

#include <QDesktopServices>
#include <QTest>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>

using namespace shell;

namespace helperstest {

// Receives what QDesktopServices would hand to the browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    void handle(const QUrl& url) { opened << url.toString(); }
};

} // namespace helperstest

namespace {

struct FixedConfig : IRemoteConfig {
    QCoro::Task<> InitializeAsync(bool) override { co_return; }
    QString GetString(const QString& key) const override {
        return key == QLatin1String("forgot_password") ? QStringLiteral("https://help.larkspur.invalid/forgot") : QString();
    }
};

TEST(ScopeGuardTest, StartRunsAtOnceAndEndRunsOnceWhateverWayTheScopeEnds) {
    QStringList log;
    {
        ScopeGuard guard([&] { log << "start"; }, [&] { log << "end"; });
        EXPECT_EQ(log, QStringList{"start"});
        guard.Dispose();
        guard.Dispose();
    }
    EXPECT_EQ(log, (QStringList{"start", "end"})) << "disposed early, the end does not run again";
    try {
        ScopeGuard guard([&] { log << "unwound"; });
        throw std::runtime_error("step failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(log.last(), "unwound");
}

TEST(OnceFlagTest, TwoThreadsAtOnceRunTheActionExactlyOnce) {
    for (int round = 0; round < 200; ++round) {
        OnceFlag flag;
        std::atomic<int> runs{0};
        std::barrier start(2);
        auto race = [&] {
            start.arrive_and_wait();
            OnceFlag::Call(flag, [&] { ++runs; });
        };
        std::thread a(race), b(race);
        a.join();
        b.join();
        ASSERT_EQ(runs.load(), 1) << "round " << round;
        EXPECT_FALSE(flag.CheckIfNotCalledAndSet());
    }
}

TEST(OptionalTest, AnEmptyReferenceHoldsNothing) {
    EXPECT_FALSE(Optional<QString>().HasValue());
    EXPECT_TRUE(Optional<QString>::FromValue(QString()).HasValue());
    EXPECT_FALSE(Optional<std::shared_ptr<int>>::FromValue(nullptr).HasValue());
    const auto held = Optional<std::shared_ptr<int>>::FromValue(std::make_shared<int>(7));
    ASSERT_TRUE(held.HasValue());
    EXPECT_EQ(*held.Value(), 7);
}

TEST(ActionStackTest, AppliesTheLatestActionAndPopsIt) {
    QStringList log;
    ActionStack stack;
    stack.ApplyActionAndPop();
    EXPECT_EQ(stack.Count(), 0u) << "an empty stack stays as it was";

    stack.Push([&] { log << "first"; });
    stack.Push(nullptr);
    stack.ApplyActionAndPop();
    EXPECT_TRUE(log.isEmpty()) << "an empty top is only removed";
    EXPECT_EQ(stack.Count(), 1u);

    stack.Push([&] { log << "second"; });
    stack.ApplyActionAndPop();
    stack.ApplyActionAndPop();
    EXPECT_EQ(log, (QStringList{"second", "first"}));
    EXPECT_EQ(stack.Count(), 0u);

    stack.Push([&] { log << "dropped"; });
    stack.Clear();
    stack.ApplyActionAndPop();
    EXPECT_EQ(log.size(), 2);
}

TEST(DebounceTest, RapidCallsCollapseIntoOneRunWithTheLastArgumentOnTheUiThread) {
    QList<int> runs;
    QList<QThread*> threads;
    auto debounced = ActionExtensions::Debounce(std::function<void(int)>([&](int value) {
                                                    runs << value;
                                                    threads << QThread::currentThread();
                                                }),
                                                60);
    for (int i = 1; i <= 5; ++i) {
        debounced(i);
        QTest::qWait(10);
    }
    EXPECT_TRUE(runs.isEmpty()) << "nothing runs while the calls go on";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !runs.isEmpty(); }, 2000));
    QTest::qWait(120);
    EXPECT_EQ(runs, QList<int>{5});

    // Calls from a worker thread still run once, on the UI thread.
    std::thread worker([&] {
        debounced(6);
        debounced(7);
    });
    worker.join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs.size() == 2; }, 2000));
    QTest::qWait(120);
    EXPECT_EQ(runs, (QList<int>{5, 7}));
    EXPECT_EQ(threads, (QList<QThread*>{qApp->thread(), qApp->thread()}));

    int plain = 0;
    auto counted = ActionExtensions::Debounce([&] { ++plain; }, 30);
    counted();
    counted();
    EXPECT_TRUE(QTest::qWaitFor([&] { return plain == 1; }, 2000));
    QTest::qWait(60);
    EXPECT_EQ(plain, 1);
}

TEST(OpenUrlTest, OpensOnlyWebAddressesTakingTheRemoteValueFirst) {
    helperstest::UrlCatcher catcher;
    for (const char* scheme : {"http", "https", "file", "mailto", "javascript"})
        QDesktopServices::setUrlHandler(scheme, &catcher, "handle");
    OpenUrl::SetRemoteConfigResolver([] { return std::make_shared<FixedConfig>(); });

    struct Case {
        const char* url;
        const char* remoteSetting;
        const char* opened; // nullptr: refused
    } cases[] = {
        {"https://larkspur.invalid/terms", "", "https://larkspur.invalid/terms"},
        {"https://larkspur.invalid/terms", "forgot_password", "https://help.larkspur.invalid/forgot"},
        {"http://larkspur.invalid/a?b=c", "no_such_key", "http://larkspur.invalid/a?b=c"}, // no value: Url
        {"file:///etc/passwd", "", nullptr},
        {"mailto:someone@larkspur.invalid", "", nullptr},
        {"javascript:alert(1)", "", nullptr},
        {"", "", nullptr},
    };
    for (const Case& c : cases) {
        catcher.opened.clear();
        OpenUrl link;
        link.SetUrl(c.url);
        link.SetRemoteSetting(c.remoteSetting);
        link.SetLaunchMode(OpenUrl::External);
        if (!c.opened)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Refused to open a non-web address"));
        EXPECT_EQ(link.open(), c.opened != nullptr) << c.url;
        EXPECT_EQ(catcher.opened, c.opened ? QStringList{c.opened} : QStringList{}) << c.url;
    }
    OpenUrl::SetRemoteConfigResolver(nullptr);
    for (const char* scheme : {"http", "https", "file", "mailto", "javascript"})
        QDesktopServices::unsetUrlHandler(scheme);
}

} // namespace

#include "Helpers_test.moc"
