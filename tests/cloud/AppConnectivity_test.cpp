// The connectivity service over the settable source: what counts as online,
// the events it publishes and on which thread, and the loopback-cloud rule.
#include "cloud/connectivity/AppConnectivityService.h"
#include "cloud/connectivity/IsConnectedEvent.h"
#include "cloud/connectivity/LoopbackCloud.h"
#include "cloud/connectivity/SettableConnectivitySource.h"
#include "shell/events/EventAggregator.h"

#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

using cloud::AppConnectivityService;
using cloud::NetworkAccess;

namespace {

struct Fixture {
    explicit Fixture(QStringList cloud = {})
        : source(std::make_shared<cloud::SettableConnectivitySource>()),
          events(std::make_shared<shell::EventAggregator>()),
          service(source, events, [cloud] { return cloud; }) {
        events->GetEvent<cloud::IsConnectedEvent>().Subscribe([this](bool connected) {
            published.push_back(connected);
            threads.push_back(QThread::currentThread());
        });
    }
    std::shared_ptr<cloud::SettableConnectivitySource> source;
    std::shared_ptr<shell::EventAggregator> events;
    AppConnectivityService service;
    std::vector<bool> published;
    std::vector<QThread*> threads;
};

const QStringList kRemoteCloud = {QStringLiteral("https://account.larkspur.invalid/api"),
                                  QStringLiteral("http://127.0.0.1:8080")};
const QStringList kLoopbackCloud = {QStringLiteral("http://127.0.0.1:18080"), QStringLiteral("http://127.9.3.4/"),
                                    QStringLiteral("http://[::1]:8443/v1"), QStringLiteral("http://localhost:9000")};

TEST(AppConnectivity, OnlineOnlyWithInternetAndAProfileWhileEventsLookAtTheAccessAlone) {
    struct Case {
        NetworkAccess access;
        int profiles;
        bool connected;  // IsConnected
        bool published;  // the event's payload
    };
    const Case cases[] = {
        {NetworkAccess::Internet, 1, true, true},
        {NetworkAccess::Internet, 3, true, true},
        {NetworkAccess::Internet, 0, false, true},  // no profile: the event still says true
        {NetworkAccess::ConstrainedInternet, 1, false, false},
        {NetworkAccess::Local, 1, false, false},
        {NetworkAccess::None, 0, false, false},
        {NetworkAccess::Unknown, 1, false, false},
    };
    for (const QStringList& cloud : {QStringList(), kRemoteCloud}) {
        Fixture f(cloud);
        for (const Case& c : cases) {
            f.source->Set(c.access, c.profiles);
            EXPECT_EQ(f.service.IsConnected(), c.connected) << int(c.access) << "/" << c.profiles;
            ASSERT_FALSE(f.published.empty());
            EXPECT_EQ(f.published.back(), c.published) << int(c.access) << "/" << c.profiles;
        }
        EXPECT_EQ(f.published.size(), std::size(cases)) << "one event per change";
    }
}

TEST(AppConnectivity, ALoopbackCloudIsReachableWhateverTheNetworkSays) {
    Fixture f(kLoopbackCloud);
    for (NetworkAccess access : {NetworkAccess::None, NetworkAccess::Unknown, NetworkAccess::Local}) {
        f.source->Set(access, 0);
        EXPECT_TRUE(f.service.IsConnected()) << int(access);
        EXPECT_TRUE(f.published.back()) << int(access);
    }

    struct Case {
        QStringList addresses;
        bool loopbackOnly;
    };
    const Case cases[] = {
        {kLoopbackCloud, true},
        {{QStringLiteral("http://LOCALHOST/")}, true},
        {{QStringLiteral("http://127.255.255.254:1")}, true},
        {kRemoteCloud, false},
        {{QStringLiteral("http://128.0.0.1")}, false},
        {{QStringLiteral("http://127.0.0.1.larkspur.invalid")}, false},
        {{QStringLiteral("http://[::2]")}, false},
        {{QString()}, false},
        {{QStringLiteral("127.0.0.1")}, false},  // no scheme: no host to judge
        {{}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cloud::LoopbackCloud::IsLoopbackOnly(c.addresses), c.loopbackOnly)
            << c.addresses.join(' ').toStdString();
}

TEST(AppConnectivity, ChangesFromAnotherThreadArePublishedOnTheServicesThread) {
    Fixture f;
    std::thread platform([&] { f.source->Set(NetworkAccess::None, 0); });
    platform.join();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.published.empty(); }, 5000));
    EXPECT_FALSE(f.published.front());
    EXPECT_EQ(f.threads.front(), QThread::currentThread());
}

TEST(AppConnectivity, DisposeStopsTheEventsAndNoAggregatorPublishesNothing) {
    Fixture f;
    f.service.Dispose();
    f.source->Set(NetworkAccess::None, 0);
    EXPECT_TRUE(f.published.empty());
    EXPECT_FALSE(f.service.IsConnected()) << "the question still reads the platform";

    auto source = std::make_shared<cloud::SettableConnectivitySource>();
    AppConnectivityService alone(source, nullptr);
    source->Set(NetworkAccess::Internet, 1);
    EXPECT_TRUE(alone.IsConnected());
}

} // namespace
