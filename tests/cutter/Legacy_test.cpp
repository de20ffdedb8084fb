#include "CutterTestSupport.h"
#include "cutter/legacy/CutterConnectionExtensions2.h"
#include "cutter/tcp/CutterConnectionFactory.h"

#include <gtest/gtest.h>

using namespace cutter;
using cuttertest::loopback;
using cuttertest::run;
using cuttertest::SimulatedCutter;
using WithReply = NetworkUtilities::KestrelCommandWithReply;
using NoReply = NetworkUtilities::KestrelCommandNoReply;

namespace {
constexpr int legacyGroup = 62;
}

TEST(Legacy, RequestsAndTheirRepliesFromTheCutter) {
    SimulatedCutter sim(loopback(legacyGroup, 1));
    const auto connection = run(CutterConnectionFactory::MakeTCPIPConnection(sim.address));
    struct Case {
        WithReply command;
        int size;
        QString reply;
    };
    const Case cases[] = {
        {WithReply::SoftwareVersion, 0, "SVER=1.4.2;"},
        {WithReply::MACAddress, 0, "MAC=A4:C1:38:0F:22:9E;"},
        {WithReply::GetReadyForIncomingData, 1200, ";RCMD=20,0,1200;"},
        {WithReply::ReportReceivedDataCount, 1200, ";RCMD=20,0,1200;"},
        {WithReply::LoadMaterialImmediately, 0, "RCMD=36,1,0;"},
        {WithReply::UnloadMaterialImmediately, 0, "RCMD=36,0,0;"},
        {WithReply::CheckMaterialLoadingStatus, 0, "RCMD=36,0,0;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(CutterConnectionExtensions2::SendCommandWithResponseAsync(connection, c.command, c.size)), c.reply);
    EXPECT_EQ(sim.commands(), "RSVER GETMAC BD:20,1200,1 wBD:20,1200,0 BD:36,0,0,1 BD:36,-10000,0 BD:36");
    sim.frontEnd.faults().noReply = true;
    const auto silent = run(CutterConnectionExtensions2::SendCommandWithResponseAsync(connection, WithReply::HardwareVersion));
    EXPECT_EQ(silent, QString(""));
}

TEST(Legacy, NoReplyCommandsAndFirmwareAddress) {
    SimulatedCutter sim(loopback(legacyGroup, 2));
    const auto connection = run(CutterConnectionFactory::MakeTCPIPConnection(sim.address));
    struct Case {
        NoReply command;
        QString parameter;
        bool sent;
    };
    const Case cases[] = {
        {NoReply::UpWiFi, "http://fw.example/wifi.bin", true},
        {NoReply::UpWiFi, "", false},
        {NoReply::UpWiFi, "x;BD:100,6", false},
        {NoReply::PauseResume, "", true},
        {static_cast<NoReply>(9), "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(CutterConnectionExtensions2::SendCommandNoResponseAsync(connection, c.command, c.parameter)), c.sent);
    cuttertest::pause(100);
    EXPECT_EQ(sim.commands(), "UPWIFI=http://fw.example/wifi.bin BD:100,7");
    EXPECT_EQ(sim.engine.wifi().upgradeAddresses(), QList<QByteArray>{"http://fw.example/wifi.bin"});
}

TEST(Legacy, CommandTextsAndValidity) {
    EXPECT_EQ(NetworkUtilities::CommandText(WithReply::GetReadyForIncomingData, 1200), "BD:20,1200,1;");
    EXPECT_EQ(NetworkUtilities::CommandText(WithReply::ReportReceivedDataCount, 1200), "wBD:20,1200,0;");
    EXPECT_EQ(NetworkUtilities::CommandText(NoReply::MoveToOrigin), "IN;U0,0;@;");
    EXPECT_EQ(NetworkUtilities::CommandText(static_cast<WithReply>(42)), QString());
    struct Case {
        QString reply;
        WithReply command;
        bool valid;
    };
    const Case cases[] = {
        {";SVER=V1.2;", WithReply::SoftwareVersion, true},
        {"SVER=V1.2;", WithReply::SoftwareVersion, true},
        {";SVER=V1.2;", WithReply::HardwareVersion, false},
        {"HVER=V2;", WithReply::HardwareVersion, true},
        {"", WithReply::MACAddress, false},
        {"MAC=aa;", WithReply::MACAddress, true},
        {";RCMD=20,0,5;", WithReply::GetReadyForIncomingData, true},
        {"RCMD=20,0,5;", WithReply::GetReadyForIncomingData, false},
        {";RCMD=12,1,2;", WithReply::ReportCuttingProgress, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutterConnectionExtensions2::IsCommandReplyValid(c.reply, c.command), c.valid) << c.reply.toStdString();
    EXPECT_EQ(NetworkUtilities::EstimateDataTransferringTimeInMilliSeconds(12345), 6469);
    EXPECT_EQ(NetworkUtilities::GetMachineCuttingStartModeCommand(2), "BD:37,2;");
    EXPECT_EQ(NetworkUtilities::GetMachineCuttingStartModeCommand(3), "");
    EXPECT_EQ(NetworkUtilities::CleanUpPltData("IN;\n  U0,0;\tD1,1"), "IN U0,0 D1,1");
}

TEST(Legacy, DirectSocketQueries) {
    SimulatedCutter sim(loopback(legacyGroup, 3));
    EXPECT_TRUE(run(NetworkUtilities::InformKestrelOnComingData(sim.address, 8080, 1200)));
    EXPECT_EQ(run(NetworkUtilities::QueryKestrelMachineReceivedDataCountAsync(1200, sim.address, 8080)), 0);
    EXPECT_EQ(run(NetworkUtilities::QueryKestrelMachineReceivedDataCountAsync(1200, loopback(legacyGroup, 99), 8080)), -1);
    EXPECT_TRUE(run(NetworkUtilities::SendCommandOverTCPIPAsyncNoReply(sim.address, 8080, NoReply::Start)));
    EXPECT_FALSE(run(NetworkUtilities::SendCommandOverTCPIPAsyncNoReply(sim.address, 8080, NoReply::UpWiFi)));
    const auto status = run(NetworkUtilities::QueryCutterStatus(sim.address, 0));
    EXPECT_TRUE(status.isResponding);
    EXPECT_TRUE(status.IsIdleAndHasFinishedSendAndCut());
    EXPECT_FALSE(run(NetworkUtilities::QueryCutterStatus(loopback(legacyGroup, 99), 0)).isResponding);
    cuttertest::pause(100);
    EXPECT_EQ(sim.commands(), "BD:20,1200,1 wBD:20,1200,0 BD:100,17 BD:10");
}

// A cutting job of a few tens of megabytes overflowed "processed * 100" in
// 32 bits; the percentage stays within 0..100 whatever the cutter reports.
TEST(Legacy, CuttingPercentageOfLargeJobs) {
    const std::pair<QByteArray, int> cases[] = {
        {"RCMD=13,30000000,40000000;", 75},
        {"RCMD=13,2000000000,1000000000;", 100},
        {"RCMD=13,1,3;", 33},
    };
    int n = 0;
    for (const auto& [progress, percentage] : cases) {
        SimulatedCutter sim(loopback(legacyGroup, 10 + n++),
                            {.fixedReplies = {{"BD:10", "RCMD=10,1;"}, {"BD:13", progress}}});
        const auto status = run(NetworkUtilities::QueryCutterStatus(sim.address, 0));
        EXPECT_TRUE(status.isCutting) << progress.constData();
        EXPECT_EQ(status.cuttingPercentage, percentage) << progress.constData();
    }
}

TEST(Legacy, BlockSenderStreamsFollowsTheCountAndResendsTheRestWhenItStalls) {
    SimulatedCutter sim(loopback(legacyGroup, 4));
    const auto tick = [] { run(NetworkUtilities::OnDataTransferProgressTimerElapsed()); };
    // Leading with the start mode makes the simulator count what follows: 19 of the 27 bytes.
    const QString plot = "BD:37,1;IN;U0,0;D100,100;@;";
    EXPECT_FALSE(run(NetworkUtilities::SendTextBlockToKestrelOverTCPIPAsyncAutoResume(loopback(legacyGroup, 99), 8080, plot)));
    ASSERT_TRUE(run(NetworkUtilities::SendTextBlockToKestrelOverTCPIPAsyncAutoResume(sim.address, 8080, plot)));
    NetworkUtilities::StopTransferProgressTimer(); // the ticks are driven by hand
    cuttertest::pause(100);
    const std::string streamed = "BD:20,27,1 BD:37,1 <plot>";
    EXPECT_EQ(sim.commands(), streamed);

    // 27 / 5 + 4000 ms pass in three ticks without a query; then the count grows once.
    for (int i = 0; i < 4; ++i)
        tick();
    EXPECT_EQ(sim.commands(), streamed + " wBD:20,27,0");
    EXPECT_EQ(NetworkUtilities::ReceivedDataReporting(), QList<int>{19});

    // It stays at 19: five stalled ticks wait, the sixth reconnects and sends the text from offset 19 on.
    for (int i = 0; i < 5; ++i)
        tick();
    cuttertest::pause(100);
    EXPECT_EQ(sim.engine.commandTexts().count("BD:20,27,1"), 1);
    tick();
    NetworkUtilities::StopTransferProgressTimer();
    cuttertest::pause(100);
    const QStringList log = sim.engine.commandTexts();
    ASSERT_GE(log.size(), 3);
    EXPECT_EQ(cuttertest::joined(log.mid(log.size() - 3)), "BD:20,8,1 0,100 @");
}

// A received count is the cutter's only if it lies within the plot: -9 would
// have the block sender resend from mid(-9), the whole plot again.
TEST(Legacy, ReceivedCountsOutsideThePlotAreNoAnswer) {
    SimulatedCutter sim(loopback(legacyGroup, 5));
    const std::pair<QByteArray, int> cases[] = {
        {"-9", -1}, {"-1", -1}, {"0", 0}, {"1200", 1200}, {"1201", -1},
    };
    for (const auto& [count, expected] : cases) {
        sim.engine.settings().fixedReplies = {{"wBD:20,1200,0", ";RCMD=20," + count + ",0;"}};
        EXPECT_EQ(run(NetworkUtilities::QueryKestrelMachineReceivedDataCountAsync(1200, sim.address, 8080)), expected)
            << count.constData();
    }

    // The stalled block sender told -9 again and again sends nothing twice.
    SimulatedCutter stalled(loopback(legacyGroup, 6), {.fixedReplies = {{"wBD:20,27,0", ";RCMD=20,-9,0;"}}});
    ASSERT_TRUE(run(NetworkUtilities::SendTextBlockToKestrelOverTCPIPAsyncAutoResume(stalled.address, 8080,
                                                                                    "BD:37,1;IN;U0,0;D100,100;@;")));
    NetworkUtilities::StopTransferProgressTimer();
    for (int i = 0; i < 12; ++i)
        run(NetworkUtilities::OnDataTransferProgressTimerElapsed());
    NetworkUtilities::StopTransferProgressTimer();
    cuttertest::pause(100);
    EXPECT_EQ(stalled.engine.commandTexts().count("BD:20,27,1"), 1) << stalled.commands();
    EXPECT_TRUE(NetworkUtilities::ReceivedDataReporting().isEmpty());
}
