// The cutter-sim program keeps its name and the Wi-Fi it was given in its
// state file between runs, never the Wi-Fi password (127.9.110.2).
#include "CutterTestSupport.h"
#include "TestPaths.h"

#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One run of the program until it is stopped; what it printed.
struct CutterSimRun {
    CutterSimRun(const QString& state, QStringList extra) {
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(testing_support::ProgramPath("cutter-sim"),
                      QStringList{"--address", kAddress, "--state", state} + extra);
        EXPECT_TRUE(WaitFor("cutter-sim on")) << output.toStdString();
    }
    ~CutterSimRun() {
        process.terminate();
        process.waitForFinished(3000);
    }
    bool WaitFor(const QString& text) {
        for (int i = 0; i < 100 && !output.contains(text); ++i) {
            process.waitForReadyRead(50);
            output += QString::fromUtf8(process.readAll());
        }
        return output.contains(text);
    }
    static constexpr const char* kAddress = "127.9.110.2";
    QProcess process;
    QString output;
};

QByteArray ReadStateFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(CutterSimState, NameAndWifiGivenAreKeptForTheNextRunWithoutThePassword) {
    QTemporaryDir folder;
    const QString state = folder.filePath("cutter-state.json");
    {
        CutterSimRun first(state, {"--name", "Workshop cutter"});
        QTcpSocket socket;
        socket.connectToHost(CutterSimRun::kAddress, 8080);
        ASSERT_TRUE(socket.waitForConnected(3000));
        socket.write("SETWIFI=Home\\,Net,WPA2,hunter22,0;");
        ASSERT_TRUE(socket.waitForBytesWritten(3000));
        ASSERT_TRUE(first.WaitFor("SETWIFI=")) << first.output.toStdString();
        for (int i = 0; i < 100 && !ReadStateFile(state).contains("Home,Net"); ++i)
            cuttertest::pause(30);
    }
    const QByteArray kept = ReadStateFile(state);
    EXPECT_TRUE(kept.contains("Workshop cutter")) << kept.toStdString();
    EXPECT_FALSE(kept.contains("hunter22")) << kept.toStdString();

    // The next run without a name keeps the one given, and says which Wi-Fi it has.
    CutterSimRun second(state, {});
    EXPECT_TRUE(second.output.contains("given the Wi-Fi \"Home,Net\" on an earlier run")) << second.output.toStdString();
    EXPECT_TRUE(ReadStateFile(state).contains("Workshop cutter"));
}

TEST(CutterSimState, AnUnreadableStateFileStopsTheProgramWithTheReason) {
    QTemporaryDir folder;
    const QString state = folder.filePath("cutter-state.json");
    QFile file(state);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{not json");
    file.close();
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(testing_support::ProgramPath("cutter-sim"), {"--address", CutterSimRun::kAddress, "--state", state});
    ASSERT_TRUE(process.waitForFinished(5000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAll().startsWith("cannot read " + state.toUtf8() + ": "));
    EXPECT_EQ(ReadStateFile(state), "{not json") << "left as it was";
}

TEST(CutterSimState, WithoutAnAvahiDaemonItSaysItIsNotAnnouncedAndStillAnswers) {
    QTemporaryDir folder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + folder.filePath("no-bus"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(testing_support::ProgramPath("cutter-sim"), {"--address", CutterSimRun::kAddress, "--announce"});
    QString output;
    for (int i = 0; i < 100 && !output.contains("not announced"); ++i) {
        process.waitForReadyRead(50);
        output += QString::fromUtf8(process.readAll());
    }
    EXPECT_TRUE(output.contains("not announced: avahi client: Daemon not running")) << output.toStdString();
    QTcpSocket socket;
    socket.connectToHost(CutterSimRun::kAddress, 8080);
    EXPECT_TRUE(socket.waitForConnected(3000));
    process.terminate();
    process.waitForFinished(3000);
}
