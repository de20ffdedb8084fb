// The request table of the bridge, served by the real program over its socket.
#include "BridgeProcess.h"

#include <gtest/gtest.h>

#include <regex>
#include "TestPaths.h"

using bridge_test::BridgeProcess;
using bridge_test::Pairs;
using bridge_test::ReadFile;
using bridge_test::Result;

namespace {

std::string TempPath(const std::string& name) {
    return testing::TempDir() + name + std::to_string(::getpid());
}

} // namespace

TEST(BridgeProtocol, AnnouncesItsServiceFirst) {
    BridgeProcess bridge(testing_support::ProgramPath("pavonis-usb-appbridge-sim").toStdString());
    ASSERT_TRUE(bridge.Started());
    const auto announcement = bridge.Announcement();
    ASSERT_TRUE(announcement);
    EXPECT_EQ(announcement->requestId, 0u);
    EXPECT_EQ(announcement->pairs, (Pairs{{"service", "CommunicationService"}}));
}

// One conversation, in order: each request and the exact reply, pair order included.
TEST(BridgeProtocol, ServesTheRequestTable) {
    struct Row {
        Pairs request;
        Pairs reply;
    };
    const std::string abc = "QUJDOw=="; // "ABC;"
    const Row rows[] = {
        {{}, Result("", "unknown_command")},
        {{{"command", "Open"}}, Result("Open", "unknown_command")},
        {{{"command", "dance"}, {"value", "1"}}, Result("dance", "unknown_command")},
        {{{"command", "close"}}, Result("close", "ok")},
        {{{"command", "send"}, {"byte_sequence_base64", abc}}, Result("send", "no_device_open")},
        {{{"command", "recv"}}, Result("recv", "no_device_open")},
        {{{"command", "set_logging"}}, Result("set_logging", "bad_input_args")},
        {{{"command", "set_logging"}, {"value", "abc"}}, Result("set_logging", "bad_input_args")},
        {{{"command", "set_logging"}, {"value", "99999999999"}}, Result("set_logging", "bad_input_args")},
        {{{"command", "set_logging"}, {"value", " -1"}}, Result("set_logging", "ok")},
        {{{"command", "set_logging"}, {"value", "2abc"}}, Result("set_logging", "ok")},
        {{{"command", "set_logging"}, {"value", "0"}}, Result("set_logging", "ok")},
        {{{"command", "outputdebugstringa"}, {"value", "x"}}, {{"request_command", "outputdebugstringa"}}},
        {{{"command", "outputdebugstringa"}}, {{"request_command", "outputdebugstringa"}}},
        {{{"command", "open"}}, {{"request_command", "open"}, {"usb_connection_token", "1"}, {"result", "ok"}}},
        {{{"command", "open"}}, Result("open", "already_opened")},
        {{{"command", "send"}}, Result("send", "bad_input_args")},
        {{{"command", "send"}, {"optional_timeout_in_integer_milliseconds", "soon"}, {"byte_sequence_base64", abc}},
         Result("send", "bad_input_args")},
        {{{"command", "send"}, {"optional_timeout_in_integer_milliseconds", "1500"}, {"byte_sequence_base64", abc}},
         Result("send", "ok")},
        {{{"command", "recv"}}, {{"request_command", "recv"}, {"result", "ok"}, {"byte_sequence_recv_base64", abc}}},
        {{{"command", "recv"}, {"optional_timeout_in_integer_milliseconds", "0"}}, Result("recv", "failed_to_recv")},
        {{{"command", "recv"}, {"optional_timeout_in_integer_milliseconds", "-5"}}, Result("recv", "failed_to_recv")},
        {{{"command", "recv"}, {"optional_timeout_in_integer_milliseconds", "250"}}, Result("recv", "failed_to_recv")},
        // A wrong token leaves the device open, so the send after it still works.
        {{{"command", "close"}, {"usb_connection_token", "7"}}, Result("close", "ok")},
        {{{"command", "send"}, {"byte_sequence_base64", "REVGOw=="}}, Result("send", "ok")},
        {{{"command", "recv"}, {"optional_timeout_in_integer_milliseconds", "1000"}},
         {{"request_command", "recv"}, {"result", "ok"}, {"byte_sequence_recv_base64", "REVGOw=="}}},
        {{{"command", "close"}}, Result("close", "ok")},
        {{{"command", "send"}, {"byte_sequence_base64", abc}}, Result("send", "no_device_open")},
        {{{"command", "open"}}, {{"request_command", "open"}, {"usb_connection_token", "2"}, {"result", "ok"}}},
        {{{"command", "close"}, {"usb_connection_token", "2"}}, Result("close", "ok")},
        {{{"command", "recv"}, {"command", "open"}}, Result("recv", "no_device_open")},
    };
    BridgeProcess bridge(testing_support::ProgramPath("pavonis-usb-appbridge-sim").toStdString(), {{"PAVONIS_SIM_USB_RESPONDER", "echo"},
                                                  {"PAVONIS_USB_APPBRIDGE_TIMINGS", bridge_test::kFastTimings}});
    ASSERT_TRUE(bridge.Announcement());
    int index = 0;
    for (const auto& row : rows) {
        const auto reply = bridge.Request(row.request);
        ASSERT_TRUE(reply) << "row " << index;
        EXPECT_EQ(*reply, row.reply) << "row " << index;
        ++index;
    }
}

TEST(BridgeProtocol, OpenReportsWhyNoDeviceOpened) {
    const std::pair<std::string, std::string> cases[] = {
        {"absent", "no_device_found"},
        {"lowercase", "no_device_found"},
        {"busy", "couldnt_open_device"},
    };
    for (const auto& [presence, result] : cases) {
        BridgeProcess bridge(testing_support::ProgramPath("pavonis-usb-appbridge-sim").toStdString(), {{"PAVONIS_SIM_USB", presence}});
        ASSERT_TRUE(bridge.Announcement()) << presence;
        EXPECT_EQ(bridge.Request({{"command", "open"}}), Result("open", result)) << presence;
    }
}

TEST(BridgeProtocol, LogsOnlyWithinTheLevel) {
    const std::string errPath = TempPath("bridge-log");
    {
        BridgeProcess bridge(testing_support::ProgramPath("pavonis-usb-appbridge-sim").toStdString(), {{"PAVONIS_USB_APPBRIDGE_TIMINGS", bridge_test::kFastTimings}},
                             errPath);
        ASSERT_TRUE(bridge.Announcement());
        bridge.Request({{"command", "outputdebugstringa"}, {"value", "quiet-text"}});
        bridge.Request({{"command", "open"}});
        bridge.Request({{"command", "close"}});
        bridge.Request({{"command", "set_logging"}, {"value", "1"}});
        bridge.Request({{"command", "outputdebugstringa"}, {"value", "loud-text"}});
        // Terminal controls and line ends from the application arrive escaped.
        bridge.Request({{"command", "outputdebugstringa"}, {"value", "a\x1b[2J\r\n\x7f" + std::string(1, '\0') + "b"}});
        bridge.Request({{"command", "open"}});
        bridge.Request({{"command", "close"}});
        bridge.CloseSocket();
        EXPECT_EQ(bridge.WaitExit(10000), 0);
    }
    const std::string log = ReadFile(errPath);
    std::remove(errPath.c_str());
    EXPECT_EQ(log.find("quiet-text"), std::string::npos);
    EXPECT_NE(log.find("loud-text"), std::string::npos);
    EXPECT_NE(log.find("a\\x1b[2J\\x0d\\x0a\\x7f\\x00b"), std::string::npos) << log;
    EXPECT_EQ(log.find('\x1b'), std::string::npos);
    // Level 1 lines, and none of level 2.
    const std::regex started(R"(\n? {0,7}\d+\.\d{3} - PVNS-USB-AB Started ThreadRead\(\.\.\) and ThreadSend\(\.\.\)\n)");
    EXPECT_TRUE(std::regex_search(log, started)) << log;
    EXPECT_NE(log.find("PVNS-USB-AB Killing ThreadSend(..) done.\n"), std::string::npos);
    EXPECT_NE(log.find("PVNS-USB-AB CloseHandle(1)\n"), std::string::npos);
    EXPECT_EQ(log.find("WriteFile"), std::string::npos);
}

TEST(BridgeProtocol, ShippedBridgeFindsNoCutterHere) {
    BridgeProcess bridge(testing_support::ProgramPath("pavonis-usb-appbridge").toStdString());
    const auto announcement = bridge.Announcement();
    ASSERT_TRUE(announcement);
    EXPECT_EQ(announcement->pairs, (Pairs{{"service", "CommunicationService"}}));
    EXPECT_EQ(bridge.Request({{"command", "open"}}), Result("open", "no_device_found"));
    bridge.CloseSocket();
    EXPECT_EQ(bridge.WaitExit(10000), 0);
}
