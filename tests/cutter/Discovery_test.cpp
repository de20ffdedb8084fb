// Service discovery against a real Avahi daemon. The daemon runs in a network
// namespace that the test creates, with a pair of virtual interfaces and no
// route out, so its multicast never leaves the namespace. Needs root and
// iproute2; skipped otherwise. Also the simulated cutter's own announcement,
// made in that namespace.
#include "CutterTestSupport.h"
#include "cutter/platform/Zeroconf_Uwp.h"
#include "TestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <unistd.h>

using namespace cutter;
using cuttertest::run;

namespace {
bool sh(const QString& command) {
    return QProcess::execute(QStringLiteral("sh"), {"-c", command}) == 0;
}

void write(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

class DiscoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0 || QProcess::execute("sh", {"-c", "command -v ip avahi-daemon avahi-publish >/dev/null"}) != 0)
            GTEST_SKIP() << "needs root, iproute2 and the Avahi daemon";
        ns = QStringLiteral("swdisc%1").arg(QCoreApplication::applicationPid());
        if (!sh(QStringLiteral("ip netns add %1 && ip netns exec %1 sh -c 'ip link add v0 type veth peer name v1 && "
                               "ip addr add 198.18.0.1/24 dev v0 && ip addr add 198.18.0.2/24 dev v1 && "
                               "ip link set v0 up && ip link set v1 up && ip link set lo up'")
                    .arg(ns)))
            GTEST_SKIP() << "network namespaces are not available here";
        nsCreated = true;
        // libdbus reads the system bus address once per process: every test uses the same path.
        const QString socket = QDir::temp().filePath(ns + ".bus");
        QFile::remove(socket);
        write(dir.filePath("bus.conf"),
              "<busconfig><type>system</type><listen>unix:path=" + socket.toUtf8() +
                  "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow user=\"*\"/><allow own=\"*\"/>"
                  "<allow send_destination=\"*\"/><allow receive_sender=\"*\"/></policy></busconfig>");
        write(dir.filePath("avahi.conf"), "[server]\nhost-name=swtest\nuse-ipv4=yes\nuse-ipv6=no\nallow-interfaces=" +
                                              Interfaces() + "\n[publish]\npublish-workstation=no\npublish-hinfo=no\n");
        busAddress = "unix:path=" + socket;
        bus.start("dbus-daemon", {"--nofork", "--config-file=" + dir.filePath("bus.conf")});
        for (int i = 0; i < 100 && !QFile::exists(socket); ++i)
            QThread::msleep(20);
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", busAddress.toUtf8());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SYSTEM_BUS_ADDRESS", busAddress);
        for (QProcess* process : {&daemon, &publisher, &simulator})
            process->setProcessEnvironment(env);
        // Its own mount namespace, so the daemon's pid file and socket stay out of the host's /run.
        sh("mkdir -p /run/avahi-daemon");
        daemon.start("unshare", {"-m", "sh", "-c",
                                 "mount -t tmpfs none /run/avahi-daemon && exec ip netns exec " + ns +
                                     " avahi-daemon --no-drop-root --no-chroot --no-rlimits -f " + dir.filePath("avahi.conf")});
        for (int i = 0; i < 100 && !Zeroconf_Uwp::BrowseOnce("_ready._tcp.local.", 0); ++i)
            QThread::msleep(50);
    }
    void TearDown() override {
        for (QProcess* process : {&simulator, &publisher, &daemon, &bus}) {
            process->terminate();
            process->waitForFinished(3000);
        }
        if (nsCreated)
            sh("ip netns del " + ns);
        QFile::remove(QDir::temp().filePath(ns + ".bus"));
        qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    }
    void publish(const QString& name, const QString& type) {
        publisher.start("avahi-publish", {"-s", name, type, "8080"});
        ASSERT_TRUE(publisher.waitForStarted());
    }

    virtual QByteArray Interfaces() const { return "v0,v1"; }

    QTemporaryDir dir;
    QString ns, busAddress;
    bool nsCreated = false;
    QProcess bus, daemon, publisher, simulator;
};

// The daemon on the loopback interface too, where the simulated cutter announces itself.
class CutterSimAnnouncementTest : public DiscoveryTest {
protected:
    QByteArray Interfaces() const override { return "lo,v0,v1"; }
    // cutter-sim in the namespace, until it reports its announcement.
    QString StartSimulator(const QStringList& arguments) {
        simulator.setProcessChannelMode(QProcess::MergedChannels);
        simulator.start("ip", QStringList{"netns", "exec", ns, testing_support::ProgramPath("cutter-sim")} + arguments);
        QString output;
        for (int i = 0; i < 100 && !output.contains("announced"); ++i) {
            simulator.waitForReadyRead(50);
            output += QString::fromUtf8(simulator.readAll());
        }
        return output;
    }
};
} // namespace

TEST_F(DiscoveryTest, ResolvesTheAnnouncedCutters) {
    publish("Kestrel-44AB", "_pavonis-cutter._tcp");
    Zeroconf_Uwp zeroconf(1000);
    const auto [status, hosts] = run(zeroconf.ResolveAsync("_pavonis-cutter._tcp.local.", 3));
    EXPECT_EQ(status, ZeroconfStatus::ok);
    IZeroconf::Hosts expected{{"198.18.0.1", "Kestrel-44AB"}, {"198.18.0.2", "Kestrel-44AB"}};
    auto sorted = hosts;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, expected);
}

TEST_F(DiscoveryTest, NetworkWithoutCuttersGivesAnEmptyList) {
    publish("Printer", "_ipp._tcp");
    Zeroconf_Uwp zeroconf(500);
    const auto [status, hosts] = run(zeroconf.ResolveAsync("_pavonis-cutter._tcp.local.", 1));
    EXPECT_EQ(status, ZeroconfStatus::ok);
    EXPECT_TRUE(hosts.isEmpty());
    EXPECT_TRUE(ZeroconfExt::EmptyList(zeroconf).isEmpty());
    ZeroconfExt::TriggerPermissionsRequest(zeroconf); // the desktop asks nothing
}

TEST_F(DiscoveryTest, UnreachableDaemonIsReportedAsFailed) {
    daemon.terminate();
    daemon.waitForFinished(3000);
    Zeroconf_Uwp zeroconf(200);
    EXPECT_EQ(run(zeroconf.ResolveAsync("_pavonis-cutter._tcp.local.", 1)).first, ZeroconfStatus::failed);
}

TEST_F(CutterSimAnnouncementTest, TheSimulatedCutterIsFoundAtItsLoopbackAddressAlone) {
    const QString output = StartSimulator({"--address", "127.0.0.2", "--mac", "02:5C:11:0A:7E:42", "--announce"});
    EXPECT_TRUE(output.contains("announced as \"Kestrel-7E42\" (_pavonis-cutter._tcp)")) << output.toStdString();
    Zeroconf_Uwp zeroconf(1000);
    const auto [status, hosts] = run(zeroconf.ResolveAsync("_pavonis-cutter._tcp.local.", 3));
    EXPECT_EQ(status, ZeroconfStatus::ok);
    // Not on the namespace's other interfaces: the announcement stays on loopback.
    EXPECT_EQ(hosts, (IZeroconf::Hosts{{"127.0.0.2", "Kestrel-7E42"}}));
}

TEST_F(CutterSimAnnouncementTest, OnlyALoopbackAddressIsAnnounced) {
    const QString output = StartSimulator({"--address", "198.18.0.1", "--announce"});
    EXPECT_TRUE(output.contains("not announced: only a loopback IPv4 address is announced")) << output.toStdString();
    Zeroconf_Uwp zeroconf(500);
    EXPECT_TRUE(run(zeroconf.ResolveAsync("_pavonis-cutter._tcp.local.", 1)).second.isEmpty());
}
