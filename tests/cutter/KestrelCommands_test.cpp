#include "cutter/CutterConnectionExtensions.h"
#include "cutter/KestrelCommandFactoryFactory.h"
#include "cutter/Utilities.h"
#include "cutter/commands/KestrelCommand_BD10_ReturnArgs3.h"
#include "cutter/commands/KestrelCommand_BD13_ReturnArgs2.h"
#include "cutter/commands/KestrelCommand_GETMAC.h"
#include "cutter/commands/KestrelCommand_RHVER.h"
#include "cutter/commands/KestrelCommand_RPGHEAD.h"
#include "cutter/commands/KestrelCommand_RSVER.h"
#include "cutter/commands/KestrelCommand_SETWIFI3_GetMac.h"
#include "cutter/commands/KestrelCommand_SETWIFI3_GetWifiFirmwareVersion.h"
#include "cutter/commands/KestrelCommand_ejectMat_BD36_N10000.h"
#include "cutter/commands/KestrelCommand_feedStatus_BD36.h"
#include "cutter/session/CutAndMonitorManager.h"
#include "cutter/tcp/TCPIPConnection1.h"

#include <gtest/gtest.h>

using namespace cutter;
using namespace cutter::detail;
using T = KestrelCommandResponseType;
using Ints = std::vector<std::int32_t>;

namespace {

TEST(KestrelCommands, StatusReplies) {
    struct Case { const char* reply; std::optional<T> status; std::optional<Ints> ints; };
    const Case cases[] = {
        {"RCMD=10,0,0,0;", T::machineStatus_standby, Ints{0, 0, 0}},
        {"RCMD=10,1,1,0;", T::machineStatus_busy, Ints{1, 1, 0}},
        {"RCMD=10,1,0,0;", T::machineStatus_paused, Ints{1, 0, 0}},
        {"RCMD=10,2,-1,5;", T::machineStatus_paused, Ints{2, -1, 5}},
        {"RCMD=10,0,0,2;", T::machineStatus_blade_error, Ints{0, 0, 2}},
        {"RCMD=10,1,0,2;", T::machineStatus_blade_error, Ints{0, 0, 2}},
        {"RCMD=10,0,1,0;", std::nullopt, Ints{0, 1, 0}},
        {"RCMD=10,-1,0,0;", std::nullopt, Ints{-1, 0, 0}},
        {"SVER=1;RCMD=10,0,0,0;", T::machineStatus_standby, Ints{0, 0, 0}}, // leftover first
        {"RCMD=10,0,0;", std::nullopt, std::nullopt},
        {"RCMD=10,-,0,0;", std::nullopt, std::nullopt},          // unparsable: no reply, no failure
        {"RCMD=10,1-2,0,0;", std::nullopt, std::nullopt},
        {"RCMD=10,4294967296,0,0;", std::nullopt, std::nullopt}, // beyond 32 bits
        {"", std::nullopt, std::nullopt},
    };
    const KestrelCommand_BD10_ReturnArgs3 command;
    EXPECT_EQ(command.FormCommand(), ";BD:10;");
    for (const Case& c : cases) {
        const auto parsed = command.ParseResponse(c.reply);
        ASSERT_EQ(parsed.has_value(), c.ints.has_value()) << c.reply;
        if (parsed) {
            EXPECT_EQ(parsed->specialResponse, c.status) << c.reply;
            EXPECT_EQ(parsed->IntArgs, c.ints) << c.reply;
        }
    }
}

TEST(KestrelCommands, ProgressReplies) {
    const std::pair<const char*, std::optional<Ints>> cases[] = {
        {"RCMD=13,120,4000;", Ints{120, 4000}},
        {"xx;RCMD=13,0,0;", Ints{0, 0}},
        {"RCMD=13,120;", std::nullopt},
        {"RCMD=13,99999999999,0;", std::nullopt},
        {"RCMD=13,-,0;", std::nullopt},
    };
    const KestrelCommand_BD13_ReturnArgs2 command;
    EXPECT_EQ(command.FormCommand(), ";BD:13;");
    for (const auto& [reply, ints] : cases) {
        const auto parsed = command.ParseResponse(reply);
        EXPECT_EQ(parsed ? parsed->IntArgs : std::nullopt, ints) << reply;
    }
}

TEST(KestrelCommands, FeedAndEjectReplies) {
    const std::pair<const char*, std::optional<T>> feed[] = {
        {"RCMD=36,0,0;", T::fedOut}, {"RCMD=36,1,0;", T::fedIn}, {"RCMD=36,0,7;", T::fedIn},
        {"RCMD=36,;", std::nullopt}, {"RCMD=36,1,2,3;", std::nullopt}, {"RCMD=36,,1;", std::nullopt},
    };
    const KestrelCommand_feedStatus_BD36 feedCommand;
    for (const auto& [reply, type] : feed) {
        const auto parsed = feedCommand.ParseResponse(reply);
        EXPECT_EQ(parsed ? parsed->specialResponse : std::nullopt, type) << reply;
    }
    const KestrelCommand_ejectMat_BD36_N10000 eject;
    EXPECT_EQ(eject.FormCommand(), "BD:36,-10000,0,1;");
    EXPECT_TRUE(eject.ParseResponse("RCMD=36,;").has_value());
    EXPECT_FALSE(eject.ParseResponse("RCMD=10,0,0,0;").has_value());
}

TEST(KestrelCommands, TextReplies) {
    struct Case { std::shared_ptr<KestrelCommand> command; const char* bytes; const char* reply; std::optional<QString> text; std::optional<T> special; };
    const Case cases[] = {
        {std::make_shared<KestrelCommand_RSVER>(), "RSVER;", "SVER=1.4.2;", "1.4.2", std::nullopt},
        {std::make_shared<KestrelCommand_RHVER>(), "RHVER;", "RCMD=10,0,0,0;HVER=2.1,x;", "2.1", std::nullopt},
        {std::make_shared<KestrelCommand_RHVER>(), "RHVER;", "HVER=;", "", std::nullopt},
        {std::make_shared<KestrelCommand_RHVER>(), "RHVER;", "nothing", std::nullopt, std::nullopt},
        {std::make_shared<KestrelCommand_RPGHEAD>(), "RPGHEAD;", "PGHEAD=PGDIYA;", "PGDIYA", T::pghead_12inch_PGDIYA},
        {std::make_shared<KestrelCommand_RPGHEAD>(), "RPGHEAD;", "PGHEAD=PGSFSLQB;", "PGSFSLQB", T::pghead_24inch_PGSFSLQB},
        {std::make_shared<KestrelCommand_RPGHEAD>(), "RPGHEAD;", "PGHEAD=PGKESTL;", "PGKESTL", T::pghead_c16inch_PGKESTL},
        {std::make_shared<KestrelCommand_RPGHEAD>(), "RPGHEAD;", "PGHEAD=pgkestl;", "pgkestl", std::nullopt},
        {std::make_shared<KestrelCommand_GETMAC>(), "GETMAC;", "; MAC=A4:C1:38:0F:22:9E;", "a4:c1:38:0f:22:9e", std::nullopt},
        {std::make_shared<KestrelCommand_SETWIFI3_GetMac>(), "SETWIFI=3;", "MAC=A4:C1:38:0F:22:9E;", std::nullopt, std::nullopt},
        {std::make_shared<KestrelCommand_SETWIFI3_GetMac>(), "SETWIFI=3;", "MAC=a4:c1:38:0f:22:9e;", "a4:c1:38:0f:22:9e", std::nullopt},
        {std::make_shared<KestrelCommand_SETWIFI3_GetWifiFirmwareVersion>(), "SETWIFI=3;", ";WIFIVER=3.2.1;", "3.2.1", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.command->FormCommand(), c.bytes);
        const auto parsed = c.command->ParseResponse(c.reply);
        ASSERT_EQ(parsed.has_value(), c.text.has_value()) << c.reply;
        if (parsed) {
            EXPECT_EQ(parsed->StringArgs, QStringList{*c.text}) << c.reply;
            EXPECT_EQ(parsed->specialResponse, c.special) << c.reply;
        }
    }
}

TEST(KestrelCommands, FactoryMakesEveryKindAndRefusesUnknown) {
    const std::pair<KestrelCommandType, const char*> kinds[] = {
        {KestrelCommandType::machineStatus_bd10, ";BD:10;"},
        {KestrelCommandType::dataProcessingProgress_bd13, ";BD:13;"},
        {KestrelCommandType::feedStatus_bd36, "BD:36;"},
        {KestrelCommandType::ejectMat_bd36_N10000, "BD:36,-10000,0,1;"},
        {KestrelCommandType::pauseResumeCutting_bd100_7, "BD:100,7;"},
        {KestrelCommandType::startCutting_bd100_17, "BD:100,17;"},
        {KestrelCommandType::cancelCutting_bd100_6, "BD:100,6;"},
        {KestrelCommandType::getMacAddress, "GETMAC;"},
    };
    // No cutter needed: a connection that cannot connect still yields the factory.
    auto connection = std::make_shared<TCPIPConnection1>();
    connection->IPAddress = QStringLiteral("127.9.0.1");
    const auto factory = QCoro::waitFor(KestrelCommandFactoryFactory().CreateFactory(connection));
    ASSERT_TRUE(factory);
    for (const auto& [kind, bytes] : kinds) {
        const auto command = factory->CreateCommand(kind);
        ASSERT_TRUE(command);
        EXPECT_EQ(command->FormCommand(), bytes);
        EXPECT_EQ(command->HasResponse(), !QByteArray(bytes).startsWith("BD:100"));
    }
    EXPECT_EQ(factory->CreateCommand(static_cast<KestrelCommandType>(8)), nullptr);
}

TEST(KestrelCommands, AsciiConversionAndIPv4Check) {
    EXPECT_EQ(KestrelCommand::AsciiToBytes(QStringLiteral("SETWIFI=Café;")), "SETWIFI=Caf?;");
    EXPECT_EQ(KestrelCommand::AsciiToBytes(QString()), "");
    EXPECT_EQ(KestrelCommand::BytesToAscii("A\xC3\xA9;"), QStringLiteral("A??;"));
    const std::pair<const char*, bool> addresses[] = {
        {"192.168.16.254", true}, {"0.0.0.0", true}, {"10.0.0", false}, {"1.2.3.4.5", false},
        {"1.2.3.256", false}, {"1.2.-3.4", false}, {"", false}, {"   ", false}, {"a.b.c.d", false},
    };
    for (const auto& [text, valid] : addresses)
        EXPECT_EQ(Utilities::ValidateIPv4(QString::fromLatin1(text)), valid) << text;
}

TEST(KestrelCommands, PlotFilterBytesAndCount) {
    struct Case { const char* plot; const char* sent; int count; };
    const Case cases[] = {
        // leading ";IN;", two blanks after a ";" and one doubled ";"
        {";IN;T1,2,3,4;  U0,0 D0,100;;U0,0 @;", ";IN;T1,2,3,4;U0,0 D0,100;U0,0 @;", 31},
        // an embedded progress query is sent but not counted
        {"U0,0 BD:13;D5,5 @;", "U0,0 BD:13;D5,5 @;", 12},
        {"U1,1   D2,2;;;@;", "U1,1 D2,2;@;", 12},
        {";IN;@;", ";IN;@;", 5},
        {"U0,0 BD:BD:13;13;@;", "U0,0 BD:BD:13;13;@;", 7}, // removal that uncovers another
        {";  ;U1 ; ;", ";U1 ;", 5},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        const auto [bytes, count] = CutAndMonitorManager::FilterPltForKestrel(QString::fromLatin1(c.plot));
        EXPECT_EQ(bytes, c.sent) << c.plot;
        EXPECT_EQ(count, c.count) << c.plot;
    }
}

TEST(KestrelCommands, LoggingOnlyWithALogger) {
    TCPIPConnection1 connection;
    int evaluated = 0;
    auto makeInfo = [&] { ++evaluated; return QStringLiteral("info"); };
    CutterConnectionExtensions::MaybeLog(connection, makeInfo);
    CutterConnectionExtensions::MaybeLogException(connection, makeInfo, QStringLiteral("boom"));
    EXPECT_EQ(evaluated, 0);

    QStringList lines;
    connection.SetLogger([&](const QString& line) { lines.append(line); });
    CutterConnectionExtensions::MaybeLog(connection, makeInfo);
    CutterConnectionExtensions::MaybeLogException(connection, makeInfo, QStringLiteral("boom"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d{3} info$")).match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" info failed with exception boom")));
}

TEST(KestrelCommands, FriendlyBytes) {
    const std::tuple<QByteArray, bool, const char*> cases[] = {
        {QByteArray(), true, "{none}"},
        {QByteArray("BD:10;\n\x1b", 8), true, "BD:10;\\xA\\x1B"},
        {QByteArray(10, 'A'), true, "AAAAAAAAAA"},
        {QByteArray(11, 'A'), true, "|11|AAAAAAAAAAA"},
        {QByteArray(11, 'A'), false, "AAAAAAAAAAA"},
    };
    for (const auto& [bytes, showSize, text] : cases)
        EXPECT_EQ(TCPIPConnectionBase::FriendlyBytes(bytes, showSize), QString::fromLatin1(text));
}

} // namespace
