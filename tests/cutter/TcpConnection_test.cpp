#include "CutterTestSupport.h"

#include "cutter/CutterConnectionExtensions.h"
#include "cutter/KestrelCommandFactoryFactory.h"
#include "cutter/commands/KestrelCommand_RHVER.h"
#include "cutter/commands/KestrelCommand_RSVER.h"
#include "cutter/tcp/CutterConnectionFactory.h"
#include "cutter/tcp/TCPIPConnection1.h"

#include <QElapsedTimer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace cutter;
using namespace cuttertest;

namespace {

constexpr int group = 1;

std::shared_ptr<ICutterConnection> connectTo(const QString& address) {
    return run(CutterConnectionFactory::MakeTCPIPConnection(address));
}

TEST(TcpConnection, ReplySegmentsWithinAndBeyondTheGrace) {
    struct Case { int gapMs; QByteArray leftover; bool parsedAtOnce; };
    const Case cases[] = {
        {-1, "", true},
        {10, "", true},            // the rest arrives within the 50 ms grace
        {10, "RCMD=13,5,", true},  // text left over in front of the reply is skipped
        {250, "", false},          // the rest comes with the next receive
    };
    int n = 0;
    for (const Case& c : cases) {
        SimulatedCutter sim(loopback(group, ++n));
        ASSERT_TRUE(sim.listening);
        sim.frontEnd.faults().splitGapMs = c.gapMs;
        sim.frontEnd.faults().leftoverText = c.leftover;
        auto connection = connectTo(sim.address);
        const auto [ok, reply] = run(CutterConnectionExtensions::SendRecvCmd(
            connection, std::make_shared<KestrelCommand_RHVER>(), 1500, 1000));
        EXPECT_EQ(ok, c.parsedAtOnce) << c.gapMs;
        if (ok) {
            EXPECT_EQ(reply->StringArgs, QStringList{QStringLiteral("2.1")});
        } else {
            const auto rest = run(connection->RecvBytes(1000));
            ASSERT_TRUE(rest);
            EXPECT_TRUE(rest->endsWith("=2.1;")) << rest->constData();
        }
    }
}

TEST(TcpConnection, NoReplyIsAFailedExchange) {
    SimulatedCutter sim(loopback(group, 10));
    ASSERT_TRUE(sim.listening);
    sim.frontEnd.faults().noReply = true;
    auto connection = connectTo(sim.address);
    QElapsedTimer timer;
    timer.start();
    const auto [ok, reply] = run(CutterConnectionExtensions::SendRecvCmd(
        connection, std::make_shared<KestrelCommand_RSVER>(), 1500, 200));
    EXPECT_FALSE(ok);
    EXPECT_FALSE(reply);
    EXPECT_GE(timer.elapsed(), 190);
    EXPECT_EQ(run(CutterConnectionExtensions::RecvAsciiText(connection, 0)), QString(""));
}

TEST(TcpConnection, BytesArrivingBetweenReceivesComeInOrder) {
    SimulatedCutter sim(loopback(group, 11));
    ASSERT_TRUE(sim.listening);
    auto connection = connectTo(sim.address);
    ASSERT_TRUE(run(CutterConnectionExtensions::SendAsciiText(connection, QStringLiteral("RSVER;RHVER;"), std::nullopt)));
    pause(100);
    EXPECT_EQ(run(CutterConnectionExtensions::RecvAsciiText(connection, 0)), QStringLiteral("SVER=1.4.2;HVER=2.1;"));
    EXPECT_FALSE(run(CutterConnectionExtensions::SendAsciiText(connection, QString(), std::nullopt)));
    EXPECT_EQ(sim.commands(), "RSVER RHVER");
}

// A host that pours bytes out unasked (any host on port 8080 may answer a
// scan) is dropped once the unread bytes pass the cap, not queued without end.
TEST(TcpConnection, FloodingPeerIsDroppedAtTheCap) {
    constexpr qsizetype cap = 64 * 1024;
    struct Case { qint64 flood; bool dropped; };
    const Case cases[] = {{cap, false}, {4 * cap, true}};
    int n = 0;
    for (const Case& c : cases) {
        SimulatedCutter sim(loopback(group, 12 + n++));
        ASSERT_TRUE(sim.listening);
        sim.frontEnd.faults().floodBytes = c.flood;
        auto connection = std::make_shared<TCPIPConnection1>();
        connection->IPAddress = sim.address;
        connection->MaxQueuedBytes = cap;
        ASSERT_TRUE(run(connection->Connect()));
        for (int i = 0; i < (c.dropped ? 500 : 10) && connection->CanRead(); ++i)
            pause(20);
        EXPECT_EQ(!connection->CanRead(), c.dropped) << c.flood;
        if (!c.dropped) {
            qint64 received = 0;
            while (const auto some = run(connection->RecvBytes(500)))
                received += some->size();
            EXPECT_EQ(received, c.flood);
        }
    }
}

TEST(TcpConnection, RefusedThenReconnectsOnALaterSend) {
    const QString address = loopback(group, 20);
    QElapsedTimer timer;
    timer.start();
    auto connection = connectTo(address); // nothing listens yet: refused at once
    EXPECT_LT(timer.elapsed(), 2000);
    ASSERT_TRUE(connection);
    EXPECT_FALSE(connection->IsValidAndOpen());

    SimulatedCutter sim(address);
    ASSERT_TRUE(sim.listening);
    EXPECT_TRUE(run(connection->SendBytes("RPID;")));
    EXPECT_TRUE(connection->IsValidAndOpen());
    const auto reply = run(connection->RecvBytes());
    ASSERT_TRUE(reply);
    EXPECT_EQ(*reply, "PID=KESTREL-C16;");

    connection->Close();
    EXPECT_FALSE(connection->IsValidAndOpen());
    EXPECT_FALSE(connection->CanRead());
    EXPECT_FALSE(connection->CanWrite());
    EXPECT_TRUE(run(connection->SendBytes("RPID;")));
    EXPECT_EQ(sim.frontEnd.connectionsAccepted(), 2);
}

TEST(TcpConnection, ConnectTimesOutAfterTwoSeconds) {
    // A listener whose accept queue is full drops further connection
    // attempts silently, so connecting hangs until our own time-out.
    const QString address = loopback(group, 30);
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    const int yes = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(8080);
    ::inet_pton(AF_INET, address.toLatin1().constData(), &where.sin_addr);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&where), sizeof where), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    std::vector<std::unique_ptr<QTcpSocket>> fillers;
    for (int i = 0; i < 3; ++i) {
        fillers.push_back(std::make_unique<QTcpSocket>());
        fillers.back()->connectToHost(address, 8080);
    }
    pause(200);

    QElapsedTimer timer;
    timer.start();
    auto connection = connectTo(address);
    const auto elapsed = timer.elapsed();
    EXPECT_GE(elapsed, 1900);
    EXPECT_LT(elapsed, 4000);
    EXPECT_FALSE(connection->IsValidAndOpen());
    fillers.clear();
    ::close(listener);
}

TEST(TcpConnection, CreateFactoryIdentifiesTheCutterInOrder) {
    SimulatedCutter sim(loopback(group, 40));
    ASSERT_TRUE(sim.listening);
    auto connection = connectTo(sim.address);
    const auto factory = run(KestrelCommandFactoryFactory().CreateFactory(connection));
    ASSERT_TRUE(factory);
    EXPECT_EQ(sim.commands(), "RSVER RHVER RPGHEAD");
    EXPECT_TRUE(connection->IsValidAndOpen());
}

TEST(TcpConnection, ConcurrentExchangesDoNotTakeEachOthersReplies) {
    SimulatedCutter sim(loopback(group, 50));
    ASSERT_TRUE(sim.listening);
    sim.frontEnd.faults().replyDelayMs = 30;
    auto connection = connectTo(sim.address);
    auto first = CutterConnectionExtensions::SendRecvCmd(connection, std::make_shared<KestrelCommand_RSVER>(), 1500, 1000);
    auto second = CutterConnectionExtensions::SendRecvCmd(connection, std::make_shared<KestrelCommand_RHVER>(), 1500, 1000);
    const auto [firstOk, firstReply] = run(std::move(first));
    const auto [secondOk, secondReply] = run(std::move(second));
    ASSERT_TRUE(firstOk);
    ASSERT_TRUE(secondOk);
    EXPECT_EQ(firstReply->StringArgs, QStringList{"1.4.2"});
    EXPECT_EQ(secondReply->StringArgs, QStringList{"2.1"});
}

} // namespace
