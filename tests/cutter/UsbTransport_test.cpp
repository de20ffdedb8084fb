// The application's USB side end to end: the channel starts the real bridge
// program (its test build, whose simulated device fronts the simulated
// cutter), and the transport drives the cutter through it.
#include "CutterTestSupport.h"

#include "core/CollectionExt.h"
#include "cutter/KestrelCommandFactoryFactory.h"
#include "cutter/commands/KestrelCommand_RSVER.h"
#include "cutter/session/CutAndMonitorManager.h"
#include "cutter/usb/CutterConnectionUSB.h"
#include "cutter/usb/DebugLogging.h"
#include "cutter/usb/platform/PavonisUsbFactoryUwp.h"
#include "cutter/usb/platform/UsbUwp.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include "TestPaths.h"

using namespace cutter;
using namespace cuttertest;
namespace CollectionExt = core::CollectionExt;

namespace {

// Environment for the bridge the channel starts; restored afterwards.
class BridgeEnvironment {
public:
    explicit BridgeEnvironment(std::initializer_list<std::pair<const char*, QByteArray>> values) {
        m_values.emplace_back("PAVONIS_USB_APPBRIDGE_TIMINGS",
                              "mainLoopStepMs=10,writeConfirmWaitMs=25,sendIdleMs=5,readPauseMs=5,readStepMs=20,"
                              "longWritePollMs=20");
        m_values.insert(m_values.end(), values.begin(), values.end());
        for (const auto& [name, value] : m_values)
            qputenv(name, value);
    }
    ~BridgeEnvironment() {
        for (const auto& [name, value] : m_values)
            qunsetenv(name);
    }

private:
    std::vector<std::pair<const char*, QByteArray>> m_values;
};

UsbBridgeSettings SimBridge(int announceTimeoutMs = 10000) {
    return {testing_support::ProgramPath("pavonis-usb-appbridge-sim"), announceTimeoutMs};
}

TextPairs Pairs(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    TextPairs list;
    for (const auto& [key, value] : pairs)
        list.append({QString::fromLatin1(key), QString::fromLatin1(value)});
    return list;
}

// The real channel, with every request it carries written down.
class RecordingChannel : public IUsbUwp {
public:
    explicit RecordingChannel(std::shared_ptr<UsbUwp> channel) : m_channel(std::move(channel)) {}
    bool IsServiceAvailable() override { return m_channel->IsServiceAvailable(); }
    QCoro::Task<bool> StartAppBridgeIfNecessary() override { return m_channel->StartAppBridgeIfNecessary(); }
    QCoro::Task<std::optional<TextPairs>> SendCommand(TextPairs pairs) override {
        requests.append(pairs);
        return m_channel->SendCommand(std::move(pairs));
    }
    qsizetype count(const char* command) const {
        return std::count_if(requests.begin(), requests.end(), [&](const TextPairs& r) {
            return CollectionExt::Find(&r, QStringLiteral("command")) == QLatin1String(command);
        });
    }

    QList<TextPairs> requests;

private:
    std::shared_ptr<UsbUwp> m_channel;
};

struct UsbFixture {
    explicit UsbFixture(std::initializer_list<std::pair<const char*, QByteArray>> environment = {},
                        UsbBridgeSettings settings = SimBridge())
        : env(environment),
          channel(std::make_shared<UsbUwp>(&app, std::move(settings))),
          recording(std::make_shared<RecordingChannel>(channel)) {}

    std::shared_ptr<ICutterConnection> connect() { return run(CutterConnectionUSB::CreateIfUsbIsAvailable(recording)); }

    BridgeEnvironment env;
    AppServiceActivation app;
    std::shared_ptr<UsbUwp> channel;
    std::shared_ptr<RecordingChannel> recording;
};

// A "close" goes out in the background; the device is free once it has been
// served, so the next opening is tried until then.
template <typename Attempt>
auto Eventually(Attempt attempt) {
    auto result = attempt();
    for (int i = 0; i < 50 && !result; ++i) {
        pause(100);
        result = attempt();
    }
    return result;
}

} // namespace

TEST(UsbHelpers, ByteLiteralShowsPrintableBytesAndEscapesTheRest) {
    const std::pair<QByteArray, QString> cases[] = {
        {QByteArray("A'\n\x7f", 4), QStringLiteral("b'A\\x27\\x0a\x7f'")},
        {QByteArray(), QStringLiteral("b''")},
        {QByteArray("\\ ~\x1f\x80\xff", 6), QStringLiteral("b'\\ ~\\x1f\\x80\\xff'")},
    };
    for (const auto& [bytes, literal] : cases)
        EXPECT_EQ(DebugLogging::ToByteLiteral(bytes), literal);
}

// Each request may wait for the bridge's own wait for it plus the margin;
// long writes get time in proportion to their size.
TEST(UsbChannel, ReplyLimitFollowsTheBridgesWaitForTheRequest) {
    UsbBridgeSettings settings;
    settings.ReplyMarginMs = 1000;
    settings.BridgeSendWaitMs = 20000;
    settings.BridgeRecvDefaultMs = 3000;
    settings.LongWriteBytesPerSecond = 100;
    const QString kilobytes(4000, QLatin1Char('A')); // 3000 bytes in base64
    const std::pair<TextPairs, long long> cases[] = {
        {Pairs({{"command", "recv"}}), 4000},
        {Pairs({{"command", "recv"}, {"optional_timeout_in_integer_milliseconds", "250"}}), 1250},
        {Pairs({{"command", "recv"}, {"optional_timeout_in_integer_milliseconds", "2147483647"}}), 2147484647},
        {Pairs({{"command", "send"}, {"byte_sequence_base64", "UlNWRVI7"}}), 21000},
        {Pairs({{"command", "send"}, {"optional_timeout_in_integer_milliseconds", "60000"}, {"byte_sequence_base64", "QQ=="}}), 61000},
        {TextPairs{{QStringLiteral("command"), QStringLiteral("send")}, {QStringLiteral("byte_sequence_base64"), kilobytes}},
         51000},
        {Pairs({{"command", "open"}}), 1000},
        {Pairs({{"command", "close"}, {"usb_connection_token", "1"}}), 1000},
    };
    for (const auto& [request, limit] : cases)
        EXPECT_EQ(settings.ReplyLimitMs(request), limit) << request.first().second.toStdString();
}

TEST(UsbChannel, StartsTheBridgeAndTakesOverItsAnnouncedConnection) {
    BridgeEnvironment env({});
    AppServiceActivation app;
    QString announced;
    app.SubscribeAppServiceStartedEvent(
        [&](AppServiceActivation&, const AppServiceTriggerDetails& details, const BackgroundActivatedEventArgs&) {
            announced = details.Name;
        });
    UsbUwp channel(&app, SimBridge());
    EXPECT_TRUE(run(channel.StartAppBridgeIfNecessary()));
    EXPECT_TRUE(run(channel.StartAppBridgeIfNecessary())); // the same outcome every time
    EXPECT_EQ(announced, QStringLiteral("CommunicationService"));
    EXPECT_EQ(run(channel.SendCommand(Pairs({{"command", "dance"}}))),
              Pairs({{"request_command", "dance"}, {"result", "unknown_command"}}));
}

TEST(UsbChannel, IsUnavailableWhenTheBridgeCannotServe) {
    BridgeEnvironment env({});
    struct Case {
        const char* why;
        bool withApp;
        QString program;
    };
    const Case cases[] = {
        {"no application object", false, testing_support::ProgramPath("pavonis-usb-appbridge-sim")},
        {"no such program", true, QStringLiteral("/nonexistent/pavonis-usb-appbridge")},
        {"ends before announcing", true, QStringLiteral("/bin/true")},
        {"never announces", true, QStringLiteral("/bin/cat")},
    };
    for (const Case& c : cases) {
        AppServiceActivation app;
        UsbUwp channel(c.withApp ? &app : nullptr, {c.program, 300});
        EXPECT_FALSE(run(channel.StartAppBridgeIfNecessary())) << c.why;
        EXPECT_EQ(run(channel.SendCommand(Pairs({{"command", "open"}}))), std::nullopt) << c.why;
        PavonisUsbFactoryUwp factory(c.withApp ? &app : nullptr, {c.program, 300});
        EXPECT_FALSE(run(factory.IsAvailable())) << c.why;
        EXPECT_EQ(run(factory.CreateConnection()), nullptr) << c.why;
    }
}

TEST(UsbChannel, ActivationWithoutAnAppServiceTriggerRaisesNothing) {
    AppServiceActivation app;
    int raised = 0;
    app.SubscribeAppServiceStartedEvent(
        [&](AppServiceActivation&, const AppServiceTriggerDetails&, const BackgroundActivatedEventArgs&) { ++raised; });
    app.OnBackgroundActivated({});
    EXPECT_EQ(raised, 0);
    app.OnBackgroundActivated({std::make_shared<AppServiceTriggerDetails>()});
    EXPECT_EQ(raised, 1);
}

TEST(UsbTransport, ConnectsAfterTwoVersionQueries) {
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("device"));
    UsbFixture usb({{"PAVONIS_SIM_USB_LOG", device.toLocal8Bit()}});
    const auto connection = usb.connect();
    ASSERT_NE(connection, nullptr);
    EXPECT_TRUE(connection->IsValidAndOpen());
    QFile written(device);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray(";RSVER;RSVER;"));
    const auto version = run(CutterConnectionExtensions::SendRecvCmd(
        connection, std::make_shared<KestrelCommand_RSVER>(), 1000, 1000));
    ASSERT_TRUE(version.first);
    EXPECT_EQ(usb.recording->requests.first(), Pairs({{"command", "open"}}));
    EXPECT_EQ(usb.recording->count("send"), 3);
}

// Only the second of the two version queries decides.
TEST(UsbTransport, TheSecondVersionQueryDecides) {
    const std::pair<const char*, bool> cases[] = {{"01", true}, {"10", false}, {"00", false}};
    for (const auto& [plan, connects] : cases) {
        UsbFixture usb({{"PAVONIS_SIM_USB_REPLY_PLAN", plan}});
        EXPECT_EQ(usb.connect() != nullptr, connects) << plan;
        EXPECT_EQ(usb.recording->count("send"), 2) << plan;
    }
}

// A transport that fails its check is dropped, and dropping it closes the
// device on the bridge, so the next attempt can open it again.
TEST(UsbTransport, FailedCheckReleasesTheDevice) {
    UsbFixture usb({{"PAVONIS_SIM_USB_RESPONDER", "echo"}});
    EXPECT_EQ(usb.connect(), nullptr);
    EXPECT_EQ(usb.recording->requests.last(), Pairs({{"command", "close"}, {"usb_connection_token", "1"}}));
    const auto reopened = Eventually([&] {
        auto reply = run(usb.channel->SendCommand(Pairs({{"command", "open"}})));
        return CollectionExt::Find(reply ? &*reply : nullptr, QStringLiteral("result")) == QStringLiteral("ok")
                   ? reply
                   : std::nullopt;
    });
    EXPECT_EQ(reopened, Pairs({{"request_command", "open"}, {"usb_connection_token", "2"}, {"result", "ok"}}));
}

TEST(UsbTransport, SendsEachRequestWithItsPairsInOrder) {
    UsbFixture usb;
    auto connection = std::dynamic_pointer_cast<CutterConnectionUSB>(usb.connect());
    ASSERT_NE(connection, nullptr);
    struct Case {
        std::function<void()> call;
        TextPairs request;
    };
    const Case cases[] = {
        {[&] { run(connection->SendBytes("RSVER;")); }, Pairs({{"command", "send"}, {"byte_sequence_base64", "UlNWRVI7"}})},
        {[&] { run(connection->SendBytes("RSVER;", 1500)); },
         Pairs({{"command", "send"}, {"optional_timeout_in_integer_milliseconds", "1500"}, {"byte_sequence_base64", "UlNWRVI7"}})},
        {[&] { run(connection->RecvBytes()); }, Pairs({{"command", "recv"}})},
        {[&] { run(connection->RecvBytes(250)); }, Pairs({{"command", "recv"}, {"optional_timeout_in_integer_milliseconds", "250"}})},
        {[&] { run(connection->EnableLogging(-2)); }, Pairs({{"command", "set_logging"}, {"value", "-2"}})},
        {[&] { CutterConnectionUSB::OutputDebugStringA(usb.recording, QStringLiteral("hi")); },
         Pairs({{"command", "outputdebugstringa"}, {"value", "hi"}})},
        {[&] { connection->Close(); }, Pairs({{"command", "close"}, {"usb_connection_token", "1"}})},
    };
    for (const Case& c : cases) {
        usb.recording->requests.clear();
        c.call();
        ASSERT_EQ(usb.recording->requests.size(), 1);
        EXPECT_EQ(usb.recording->requests.first(), c.request);
    }
}

TEST(UsbTransport, ReadsRepliesAndLogsThroughTheLogger) {
    UsbFixture usb;
    const auto connection = usb.connect();
    ASSERT_NE(connection, nullptr);
    QStringList lines;
    connection->SetLogger([&](const QString& line) { lines.append(line.section(QLatin1Char(' '), 1)); });
    EXPECT_TRUE(run(connection->SendBytes("RSVER;")));
    EXPECT_EQ(run(connection->RecvBytes()), QByteArray("SVER=1.4.2;"));
    EXPECT_EQ(run(connection->RecvBytes(300)), std::nullopt); // nothing more came
    EXPECT_EQ(lines, (QStringList{"SendBytes...", "SendBytes - success - b'RSVER;'", "RecvBytes...",
                                  "RecvBytes - success - b'SVER=1.4.2;'", "RecvBytes...",
                                  "RecvBytes - result != 'ok'... failed_to_recv"}));
}

// Credentials never reach the log: a SETWIFI command with its text, and any
// send while the connection's sends are marked secret, show their size only.
TEST(UsbTransport, LogShowsNoCredentials) {
    UsbFixture usb;
    const auto connection = usb.connect();
    ASSERT_NE(connection, nullptr);
    QStringList lines;
    connection->SetLogger([&](const QString& line) { lines.append(line.section(QLatin1Char(' '), 1)); });
    EXPECT_TRUE(run(connection->SendBytes("SETWIFI=home,wpa/wpa2_tkip,hunter2,77;")));
    connection->SetSendsAreSecret(true);
    EXPECT_TRUE(run(connection->SendBytes("hunter2")));
    connection->SetSendsAreSecret(false);
    EXPECT_EQ(lines, (QStringList{"SendBytes...", "SendBytes - success - <38 bytes of credentials>", "SendBytes...",
                                  "SendBytes - success - <7 bytes of credentials>"}));
}

TEST(UsbTransport, ClosesOnceWhateverTheRoad) {
    struct Case {
        const char* road;
        std::function<void(std::shared_ptr<ICutterConnection>&)> finish;
    };
    const Case cases[] = {
        {"Close twice, then drop", [](auto& c) { c->Close(); c->Close(); c.reset(); }},
        {"dropped without Close", [](auto& c) { c.reset(); }},
    };
    for (const Case& c : cases) {
        UsbFixture usb;
        auto connection = usb.connect();
        ASSERT_NE(connection, nullptr) << c.road;
        c.finish(connection);
        EXPECT_EQ(usb.recording->count("close"), 1) << c.road;
        // The device is free again.
        EXPECT_NE(Eventually([&] { return usb.connect(); }), nullptr) << c.road;
    }
}

TEST(UsbTransport, StaysValidAfterClose) {
    UsbFixture usb;
    const auto connection = usb.connect();
    ASSERT_NE(connection, nullptr);
    connection->Close();
    EXPECT_TRUE(connection->IsValidAndOpen());
    EXPECT_TRUE(connection->CanRead());
    EXPECT_TRUE(connection->CanWrite());
}

// The device is open already (another transport holds it): no second transport.
TEST(UsbTransport, OneTransportHoldsTheDeviceAtATime) {
    UsbFixture usb;
    const auto first = usb.connect();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(usb.connect(), nullptr);
    first->Close();
    EXPECT_NE(Eventually([&] { return usb.connect(); }), nullptr);
}

// The bridge is alive and connected but answers nothing more: every request
// ends with the failure result once its limit has passed.
TEST(UsbTransport, BridgeThatStopsAnsweringFailsEachRequest) {
    UsbBridgeSettings settings = SimBridge();
    settings.ReplyMarginMs = 2000;
    settings.BridgeSendWaitMs = 0;
    settings.BridgeRecvDefaultMs = 0;
    UsbFixture usb({{"PAVONIS_SIM_USB_FREEZE_ON", "HANG;"}}, settings);
    const auto connection = usb.connect();
    ASSERT_NE(connection, nullptr);
    EXPECT_FALSE(run(connection->SendBytes("HANG;")));
    EXPECT_EQ(run(connection->RecvBytes(100)), std::nullopt);
    EXPECT_EQ(run(usb.channel->SendCommand(Pairs({{"command", "open"}}))), std::nullopt);
}

TEST(UsbTransport, BridgeDyingMidRequestGivesNoneInsteadOfHanging) {
    UsbFixture usb({{"PAVONIS_SIM_USB_CRASH_ON", "BOOM;"}});
    const auto connection = usb.connect();
    ASSERT_NE(connection, nullptr);
    EXPECT_FALSE(run(connection->SendBytes("BOOM;")));
    EXPECT_EQ(run(connection->RecvBytes()), std::nullopt);
    EXPECT_EQ(run(usb.channel->SendCommand(Pairs({{"command", "open"}}))), std::nullopt);
    EXPECT_TRUE(run(usb.channel->StartAppBridgeIfNecessary())); // it did arrive once
}
