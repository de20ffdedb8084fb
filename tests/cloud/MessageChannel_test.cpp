// The cloud message channel on a shortened clock, against the local hub: its
// registrations and polls as the hub sees them, and what its observers get.
#include "AccountTestSupport.h"
#include "ChannelTestSupport.h"

#include "cloud/hub/HubRecords.h"
#include "cloud/messages/LarkspurMessageReceiver.h"

#include <QMutex>
#include <QRegularExpression>
#include <QTest>

using cloudtest::FaultScript;
using cloudtest::LoggedRequest;
using cloudtest::Service;

namespace {

using cloud::LarkspurDataType;

struct Received {
    QString observer;
    QString id;
    cloud::LarkspurParameters parameters;
    QString sender;
};

class ChannelTest : public SignedInTest {
public:
    void TearDown() override {
        receiver.reset();
        SignedInTest::TearDown();
    }

    void StartChannel(cloud::ChannelTimings timings = ShortChannelClock()) {
        receiver = std::make_unique<cloud::LarkspurMessageReceiver>(
            store, api, std::make_shared<cloud::ApiConfig>(preferences), timings);
    }

    // An observer that records what it gets under its label.
    cloud::LarkspurReceiveFn Recorder(const QString& label) {
        return [this, label](QPointer<QObject>, QString id, cloud::LarkspurParameters parameters,
                              QString sender) -> QCoro::Task<> {
            QMutexLocker lock(&receivedMutex);
            received.push_back({label, id, std::move(parameters), sender});
            co_return;
        };
    }

    std::vector<Received> TakeReceived() {
        QMutexLocker lock(&receivedMutex);
        return std::exchange(received, {});
    }
    size_t ReceivedCount() {
        QMutexLocker lock(&receivedMutex);
        return received.size();
    }

    QString Uuid() { return Wait(receiver->GetMeUuid()); }
    std::vector<LoggedRequest> Registrations() { return Sent(Service::Hub, kClientsPrefix + Uuid()); }
    std::vector<LoggedRequest> Polls() { return Sent(Service::Hub, kMessagesPrefix + Uuid()); }
    std::vector<LoggedRequest> HubRequests() { return server->Requests(Service::Hub); }

    bool WaitFor(const std::function<bool()>& condition, int ms = 5000) { return QTest::qWaitFor(condition, ms); }

    // Posts a message to this application's own client, as another client of the account would.
    void Post(const QByteArray& message) {
        ClientSet set;
        set.session = session;
        const auto reply = run(set.make(cloud::SessionHeaders::SessionToken)
                                   .SendJson("POST", server->Origin(Service::Hub) + kMessagesPrefix + Uuid(), message));
        ASSERT_EQ(reply.status, 200) << reply.body.constData();
    }

    static nlohmann::json Body(const LoggedRequest& request) { return nlohmann::json::parse(request.body.toStdString()); }

    static inline const QString kClientsPrefix = QStringLiteral("/server/rest/clients/");
    static inline const QString kMessagesPrefix = QStringLiteral("/server/rest/messages/");
    static inline const QByteArray kDesign =
        R"({"id":"load-embedded-design","senderId":"web","senderName":"Ada",)"
        R"("parameters":[{"key":"crafting-filename","value":"rose.kyx"},{"key":"kyx-data-in-base64","value":"PGt5eC8+"}]})";

    std::unique_ptr<cloud::LarkspurMessageReceiver> receiver;
    QObject page;
    QMutex receivedMutex;
    std::vector<Received> received;
};

const nlohmann::json kKyxAccepted = nlohmann::json::parse(R"([{"id":"load-embedded-design",
    "parameters":["crafting-filename","kyx-data-in-base64"]}])");
const nlohmann::json kNothingAccepted =
    nlohmann::json::parse(R"([{"id":"load-embedded-design","parameters":["no-parameters-expected"]}])");

TEST_F(ChannelTest, EveryHookAndUnhookRegistersAndNothingIsSentOnceNothingIsAccepted) {
    StartChannel();
    QTest::qWait(300);
    EXPECT_TRUE(HubRequests().empty()) << "nothing hooked, nothing sent";

    QObject other;
    const auto first = receiver->HookObserver(&page, {LarkspurDataType::kyx}, "CraftingMachineHomePagefiles",
                                              Recorder("home"));
    ASSERT_TRUE(WaitFor([&] { return Registrations().size() == 1; }));
    const QString uuid = Uuid();
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
                    .match(uuid)
                    .hasMatch())
        << uuid.toStdString();
    EXPECT_EQ(Stored(cloud::LarkspurMessageReceiver::UuidKey), uuid);
    const LoggedRequest registration = Registrations()[0];
    EXPECT_EQ(registration.method, "POST");
    EXPECT_EQ(registration.Header("Session-Token"), api->SessionToken().toUtf8());
    EXPECT_EQ(registration.Header("Accept"), "application/json");
    EXPECT_TRUE(registration.Header("Content-Type").startsWith("application/json"));
    EXPECT_TRUE(registration.body.contains("\n")) << "indented";
    EXPECT_EQ(registration.body.indexOf("\"name\""), registration.body.indexOf('"')) << "members in order";
    const nlohmann::json body = Body(registration);
    EXPECT_EQ(body["name"], "Larkspur App (UWP)");
    EXPECT_EQ(body["productId"], "LarkspurAppUWP");
    EXPECT_EQ(body["clientType"], "App Software");
    EXPECT_EQ(body["acceptedMessages"], kKyxAccepted);

    // Each hook and unhook registers at once, whatever it changes.
    const auto second = receiver->HookObserver(&other, {LarkspurDataType::kyx}, "WelcomePagefiles", Recorder("welcome"));
    ASSERT_TRUE(WaitFor([&] { return Registrations().size() == 2; }));
    receiver->UnhookObserver(first, "CraftingMachineHomePagefiles");
    ASSERT_TRUE(WaitFor([&] { return Registrations().size() == 3; }));
    EXPECT_EQ(Body(Registrations()[2])["acceptedMessages"], kKyxAccepted);
    EXPECT_TRUE(WaitFor([&] { return !Polls().empty(); })) << "polls go out while something is accepted";

    receiver->UnhookObserver(second, "WelcomePagefiles");
    ASSERT_TRUE(WaitFor([&] { return Registrations().size() == 4; }));
    EXPECT_EQ(Body(Registrations()[3])["acceptedMessages"], kNothingAccepted);
    // A poll still in flight may end; after that, silence past the re-registration period.
    QTest::qWait(1200);
    const size_t settled = HubRequests().size();
    QTest::qWait(2000);
    EXPECT_EQ(HubRequests().size(), settled);
    EXPECT_EQ(Registrations().size(), 4u);
}

TEST_F(ChannelTest, ItReRegistersOnItsPeriodAndSpacesItsPolls) {
    auto timings = ShortChannelClock();
    timings.pollTimeoutSeconds = 0; // answered at once: only the spacing paces the polls
    StartChannel(timings);
    const auto token = receiver->HookObserver(&page, {LarkspurDataType::kyx}, "p", Recorder("p"));
    ASSERT_TRUE(WaitFor([&] { return Registrations().size() == 1; }));
    QTest::qWait(3400);
    const auto registrations = Registrations();
    // At once, then every 1.5 s: about 3 in 3.4 s.
    EXPECT_GE(registrations.size(), 2u);
    EXPECT_LE(registrations.size(), 4u);
    for (size_t i = 1; i < registrations.size(); ++i)
        EXPECT_GE(registrations[i - 1].time.msecsTo(registrations[i].time), 1400);
    const auto polls = Polls();
    ASSERT_GE(polls.size(), 4u);
    EXPECT_LE(polls.size(), 10u);
    for (size_t i = 1; i < polls.size(); ++i)
        EXPECT_GE(polls[i - 1].time.msecsTo(polls[i].time), 350) << "poll " << i;
    for (const LoggedRequest& poll : polls) {
        EXPECT_EQ(poll.method, "GET");
        EXPECT_EQ(poll.Header("Poll-Timeout"), "0");
        EXPECT_EQ(poll.Header("Session-Token"), api->SessionToken().toUtf8());
        EXPECT_EQ(poll.Header("Accept"), "application/json");
    }
    receiver->UnhookObserver(token, "p");
}

TEST_F(ChannelTest, SilentWithoutATokenStartsOnceOneAppearsAndStopsAfterLogout) {
    const QString token = api->SessionToken();
    session->SetToken(QString());
    StartChannel();
    receiver->HookObserver(&page, {LarkspurDataType::kyx}, "p", Recorder("p"));
    QTest::qWait(2000);
    EXPECT_TRUE(HubRequests().empty()) << "no token, no request";

    // Within one period of the token's return, it registers and polls.
    session->SetToken(token);
    QElapsedTimer since;
    since.start();
    ASSERT_TRUE(WaitFor([&] { return !Registrations().empty() && !Polls().empty(); }, 4000));
    EXPECT_LE(since.elapsed(), 1500 + 600);

    Wait(api->Logout());
    QTest::qWait(1200); // a poll in flight may still end
    const size_t settled = HubRequests().size();
    QTest::qWait(2000);
    EXPECT_EQ(HubRequests().size(), settled) << "after logout the channel sends nothing";
    for (const LoggedRequest& request : HubRequests())
        EXPECT_FALSE(request.Header("Session-Token").isEmpty());
}

TEST_F(ChannelTest, ObserversGetEveryMessageOnePerNameWhileTheirObjectLives) {
    StartChannel();
    auto gone = std::make_unique<QObject>();
    receiver->HookObserver(&page, {LarkspurDataType::kyx}, "Editorfiles", Recorder("editor-early"));
    const auto later = receiver->HookObserver(&page, {LarkspurDataType::kyx}, "Editorfiles", Recorder("editor-late"));
    receiver->HookObserver(gone.get(), {LarkspurDataType::kyx}, "Homefiles", Recorder("home"));
    gone.reset();
    ASSERT_TRUE(WaitFor([&] { return !Polls().empty(); }));

    Post(kDesign);
    Post(R"({"id":"ping","senderId":"web","senderName":"Ada"})");
    ASSERT_TRUE(WaitFor([&] { return ReceivedCount() >= 2; }));
    QTest::qWait(300);
    const auto got = TakeReceived();
    ASSERT_EQ(got.size(), 2u) << "the later observer of a name, once per message; none for a gone object";
    EXPECT_EQ(got[0].observer, "editor-late");
    EXPECT_EQ(got[0].id, "load-embedded-design");
    EXPECT_EQ(got[0].parameters, (cloud::LarkspurParameters{{"crafting-filename", "rose.kyx"},
                                                            {"kyx-data-in-base64", "PGt5eC8+"}}));
    EXPECT_EQ(got[0].sender, "Ada");
    EXPECT_EQ(got[1].id, "ping");
    EXPECT_TRUE(got[1].parameters.empty());
    // The gone object's observer stays and still counts as accepting.
    EXPECT_EQ(receiver->ObserverCount(), 2);
    EXPECT_EQ(receiver->RecvTypes(), std::vector<cloud::ReceiveTypes>{cloud::ReceiveTypes::load_embedded_design_kyx});

    // A token equal in value is not the token: nothing is removed by it.
    receiver->UnhookObserver(std::make_shared<const std::int32_t>(*later), "nobody");
    EXPECT_EQ(receiver->ObserverCount(), 2);
    receiver->UnhookObserver(later, "Homefiles");
    EXPECT_EQ(receiver->ObserverCount(), 0) << "by token and by name in one call";
    EXPECT_TRUE(receiver->RecvTypes().empty());
}

TEST_F(ChannelTest, OnlyAPlainOkPollDeliversAndACallbackMayHookDuringDispatch) {
    StartChannel();
    std::atomic<int> hooks{0};
    cloud::LarkspurReceiveFn hooking = [&](QPointer<QObject>, QString, cloud::LarkspurParameters, QString) -> QCoro::Task<> {
        // Takes the receiver's lock from the loop thread while a dispatch runs.
        receiver->HookObserver(&page, {}, QStringLiteral("extra-%1").arg(++hooks), {});
        co_return;
    };
    receiver->HookObserver(&page, {LarkspurDataType::kyx}, "p", hooking);
    ASSERT_TRUE(WaitFor([&] { return !Polls().empty(); }));

    struct Case {
        int status;
        QByteArray body;
    };
    const Case refused[] = {{204, "[" + kDesign + "]"}, {500, "[" + kDesign + "]"}, {200, "{\"messages\":[]}"},
                            {200, "not json"}};
    for (const Case& c : refused) {
        Fault(Service::Hub, kMessagesPrefix + Uuid(), [c](FaultScript& s) {
            s.status = c.status;
            s.body = c.body;
        });
    }
    ASSERT_TRUE(WaitFor([&] { return Polls().size() >= 6; }, 8000));
    EXPECT_EQ(hooks.load(), 0) << "no delivery from a poll that was not a plain 200 with a list";

    Post(kDesign);
    ASSERT_TRUE(WaitFor([&] { return hooks.load() == 1; }));
    // The callback counts before it hooks, so the second observer may trail the count.
    EXPECT_TRUE(WaitFor([&] { return receiver->ObserverCount() == 2; }));
    EXPECT_TRUE(WaitFor([&] { return Registrations().size() >= 2; })) << "the hook inside the callback registered";
}

} // namespace
