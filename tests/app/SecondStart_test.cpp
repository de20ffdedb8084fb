// The real program started twice over one data folder of the test's own,
// offscreen: a later start brings the running window to the front and ends,
// two starts at once leave one program, and a program killed outright leaves
// nothing that keeps the next start from running.
#include "app/SingleInstance.h"
#include "TestPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

const QString kSecondStartPage = QStringLiteral("AboutPage");
const char* const kBroughtToFront = "stitchwork: Stitchwork is already running; its window was brought to the front\n";

class SecondStartTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const auto& process : started) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(10000);
            }
        }
    }

    // The program's own data folder under the test's home.
    QString DataFolder() const { return home.filePath(QStringLiteral("data/Stitchwork/Stitchwork")); }
    QString LockFile() const {
        return QDir(DataFolder()).filePath(QString::fromLatin1(app::SingleInstance::LockFileName));
    }

    QProcess& Start(QStringList arguments, bool exitWhenShown = false) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_DATA_HOME", home.filePath(QStringLiteral("data")));
        env.insert("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")));
        env.insert("STITCHWORK_CLOUD_ENDPOINTS", testing_support::TestDataPath("/app/refused-endpoints.json"));
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        env.remove("STITCHWORK_EXIT_WHEN_SHOWN");
        if (exitWhenShown)
            env.insert("STITCHWORK_EXIT_WHEN_SHOWN", "1");
        started.push_back(std::make_unique<QProcess>());
        QProcess& process = *started.back();
        process.setProcessEnvironment(env);
        process.start(testing_support::ProgramPath("stitchwork"), arguments);
        EXPECT_TRUE(process.waitForStarted(10000));
        return process;
    }
    static bool WaitFor(const std::function<bool()>& condition, int ms = 60000) {
        return QTest::qWaitFor(condition, ms);
    }
    // Not ended within a moment: the program goes on.
    static bool StillRunning(QProcess& process) {
        return !process.waitForFinished(300) && process.state() == QProcess::Running;
    }
    static QString Output(QProcess& process) { return QString::fromLocal8Bit(process.readAllStandardOutput()); }

    QTemporaryDir home;
    std::vector<std::unique_ptr<QProcess>> started;
};

TEST_F(SecondStartTest, ALaterStartBringsTheRunningWindowToTheFrontAndEndsLeavingItsFile) {
    QProcess& first = Start({QStringLiteral("--page"), kSecondStartPage});
    ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(LockFile()); })) << "the first start holds the folder";

    const QString design = testing_support::TestDataPath("/editor/canvas-fixture.kyx");
    QProcess& second = Start({design});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    // Said only once the running program has brought its window to the front.
    EXPECT_EQ(Output(second), QString::fromLatin1(kBroughtToFront) + "stitchwork: " + design +
                                  " was not opened: open it in the running window\n");
    EXPECT_TRUE(StillRunning(first)) << "the first program goes on";

    // A third start while the first still runs ends the same way.
    QProcess& third = Start({});
    ASSERT_TRUE(third.waitForFinished(60000));
    EXPECT_EQ(third.exitCode(), 0);
    EXPECT_EQ(Output(third), QString::fromLatin1(kBroughtToFront));
    EXPECT_TRUE(StillRunning(first));
}

TEST_F(SecondStartTest, TwoStartsAtOnceLeaveOneProgram) {
    QProcess& one = Start({QStringLiteral("--page"), kSecondStartPage});
    QProcess& other = Start({QStringLiteral("--page"), kSecondStartPage});
    ASSERT_TRUE(WaitFor([&] { return one.state() == QProcess::NotRunning || other.state() == QProcess::NotRunning; }));
    QProcess& ended = one.state() == QProcess::NotRunning ? one : other;
    EXPECT_TRUE(StillRunning(&ended == &one ? other : one)) << "exactly one program runs";
    EXPECT_EQ(ended.exitCode(), 0) << ended.readAllStandardError().toStdString();
    EXPECT_EQ(Output(ended), QString::fromLatin1(kBroughtToFront));
}

// A program killed outright leaves its lock file and its socket; the next
// start takes both over and shows its window.
TEST_F(SecondStartTest, AfterAKilledProgramTheNextStartRuns) {
    QProcess& killed = Start({QStringLiteral("--page"), kSecondStartPage});
    const QString socket = app::SingleInstance::SocketPath(DataFolder());
    ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(LockFile()) && QFileInfo::exists(socket); }));
    killed.kill();
    ASSERT_TRUE(killed.waitForFinished(10000));
    ASSERT_EQ(killed.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(QFileInfo::exists(LockFile()) && QFileInfo::exists(socket)) << "both left behind";

    QProcess& next = Start({QStringLiteral("--page"), kSecondStartPage}, true);
    ASSERT_TRUE(next.waitForFinished(60000));
    EXPECT_EQ(next.exitCode(), 0) << next.readAllStandardError().toStdString();
    const QString shown = Output(next);
    EXPECT_TRUE(shown.contains(QStringLiteral("stitchwork: window shown ")) &&
                shown.contains(QStringLiteral("page AboutPage")))
        << shown.toStdString();
}

} // namespace
