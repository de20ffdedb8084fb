// Bytes through the real bridge program to the simulated device: the short
// and the long write path, reads, a stalled device, concurrent requests and
// the end of the program.
#include "BridgeProcess.h"

#include "usbbridge/Base64.h"

#include <gtest/gtest.h>
#include "TestPaths.h"


using bridge_test::BridgeProcess;
using bridge_test::Pairs;
using bridge_test::ReadFile;
using bridge_test::Result;

namespace {

std::string Payload(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('A' + i % 26); // no ";" so the device answers nothing
    return bytes;
}

std::string Base64(const std::string& bytes) {
    return usbbridge::Base64Encode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

Pairs Send(const std::string& base64) { return {{"command", "send"}, {"byte_sequence_base64", base64}}; }

class BridgeDeviceIo : public testing::Test {
protected:
    void TearDown() override { std::remove(m_devicePath.c_str()); }

    std::unique_ptr<BridgeProcess> Start(const std::string& presence = "present") {
        std::remove(m_devicePath.c_str());
        auto bridge = std::make_unique<BridgeProcess>(
            testing_support::ProgramPath("pavonis-usb-appbridge-sim").toStdString(), Pairs{{"PAVONIS_SIM_USB", presence},
                                          {"PAVONIS_SIM_USB_RESPONDER", "echo"},
                                          {"PAVONIS_SIM_USB_LOG", m_devicePath},
                                          {"PAVONIS_USB_APPBRIDGE_TIMINGS", bridge_test::kFastTimings}});
        EXPECT_TRUE(bridge->Announcement());
        return bridge;
    }

    std::string DeviceBytes() const { return ReadFile(m_devicePath); }

    const std::string m_devicePath = testing::TempDir() + "usb-device-" + std::to_string(::getpid());
};

} // namespace

TEST_F(BridgeDeviceIo, ShortAndLongSendsArriveAfterTheTerminator) {
    auto bridge = Start();
    ASSERT_EQ(bridge->Request({{"command", "open"}})->back(), (std::pair<std::string, std::string>{"result", "ok"}));
    const std::string shortPayload = Payload(1024);
    const std::string longPayload = Payload(1025);
    EXPECT_EQ(bridge->Request(Send(Base64(shortPayload))), Result("send", "ok"));
    EXPECT_EQ(DeviceBytes(), ";" + shortPayload);
    EXPECT_EQ(bridge->Request(Send(Base64(longPayload))), Result("send", "ok"));
    EXPECT_EQ(DeviceBytes(), ";" + shortPayload + longPayload);
}

TEST_F(BridgeDeviceIo, LongSendOnAFreshDeviceStillFollowsTheTerminator) {
    auto bridge = Start();
    bridge->Request({{"command", "open"}});
    const std::string payload = Payload(300000);
    EXPECT_EQ(bridge->Request(Send(Base64(payload))), Result("send", "ok"));
    EXPECT_EQ(DeviceBytes(), ";" + payload);
}

TEST_F(BridgeDeviceIo, DecodesSendsLeniently) {
    auto bridge = Start();
    bridge->Request({{"command", "open"}});
    EXPECT_EQ(bridge->Request(Send("QU\r\nJD=Ow")), Result("send", "ok"));
    EXPECT_EQ(bridge->Request({{"command", "recv"}}),
              (Pairs{{"request_command", "recv"}, {"result", "ok"}, {"byte_sequence_recv_base64", "QUJDOw=="}}));
    EXPECT_EQ(DeviceBytes(), ";ABC;");
}

// An empty send queues nothing, so nothing confirms it: the full wait, then failure.
TEST_F(BridgeDeviceIo, EmptySendIsNeverConfirmed) {
    auto bridge = Start();
    bridge->Request({{"command", "open"}});
    EXPECT_EQ(bridge->Request(Send("")), Result("send", "failed_to_send"));
    EXPECT_EQ(bridge->Request(Send(Base64("X;"))), Result("send", "ok"));
}

TEST_F(BridgeDeviceIo, StalledDeviceFailsSendsAndReadsButStillCloses) {
    auto bridge = Start("stalled");
    bridge->Request({{"command", "open"}});
    EXPECT_EQ(bridge->Request(Send(Base64("RSVER;"))), Result("send", "failed_to_send"));
    EXPECT_EQ(bridge->Request(Send(Base64(Payload(5000)))), Result("send", "failed_to_send"));
    EXPECT_EQ(bridge->Request({{"command", "recv"}}), Result("recv", "failed_to_recv"));
    EXPECT_EQ(bridge->Request({{"command", "close"}}), Result("close", "ok"));
    EXPECT_EQ(DeviceBytes(), "");
    bridge->CloseSocket();
    EXPECT_EQ(bridge->WaitExit(10000), 0);
}

// Requests run on threads of their own: while a "recv" waits for the device,
// requests that need no device are answered, their replies overtaking it.
TEST_F(BridgeDeviceIo, ServesRequestsWhileARecvWaits) {
    auto bridge = Start();
    bridge->Request({{"command", "open"}});
    const auto recv = bridge->Send({{"command", "recv"}, {"optional_timeout_in_integer_milliseconds", "1500"}});
    const auto logging = bridge->Send({{"command", "set_logging"}, {"value", "0"}});
    const auto debug = bridge->Send({{"command", "outputdebugstringa"}, {"value", "hello"}});
    EXPECT_EQ(bridge->WaitReply(logging), Result("set_logging", "ok"));
    EXPECT_EQ(bridge->WaitReply(debug), (Pairs{{"request_command", "outputdebugstringa"}}));
    EXPECT_EQ(bridge->WaitReply(recv), Result("recv", "failed_to_recv"));
    EXPECT_EQ(bridge->ArrivalOrder().back(), recv);
}

TEST_F(BridgeDeviceIo, ClosingTheConnectionEndsTheProgram) {
    const std::string cases[] = {"idle", "device open", "recv waiting", "broken frame"};
    for (const auto& which : cases) {
        auto bridge = Start();
        if (which != "idle")
            bridge->Request({{"command", "open"}});
        if (which == "recv waiting")
            bridge->Send({{"command", "recv"}, {"optional_timeout_in_integer_milliseconds", "600000"}});
        if (which == "broken frame")
            bridge->WriteAll(std::string("\xff\xff\xff\xff", 4));
        else
            bridge->CloseSocket();
        EXPECT_EQ(bridge->WaitExit(10000), 0) << which;
    }
}

TEST(BridgeSimulatedCutter, AnswersAVersionQueryThroughTheDevice) {
    BridgeProcess bridge(testing_support::ProgramPath("pavonis-usb-appbridge-sim").toStdString(), {{"PAVONIS_SIM_CUTTER", "softwareVersion=9.8.7"}});
    ASSERT_TRUE(bridge.Announcement());
    bridge.Request({{"command", "open"}});
    EXPECT_EQ(bridge.Request(Send(Base64("RSVER;"))), Result("send", "ok"));
    EXPECT_EQ(bridge.Request({{"command", "recv"}}),
              (Pairs{{"request_command", "recv"}, {"result", "ok"}, {"byte_sequence_recv_base64", Base64("SVER=9.8.7;")}}));
}
