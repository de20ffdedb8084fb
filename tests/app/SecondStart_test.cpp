// The real program started twice over one data folder of the test's own,
// offscreen: a later start brings the running window to the front, hands it
// its file (HandedOverFiles_test opens it there) and ends,
// two starts at once leave one program, and a program killed outright leaves
// nothing that keeps the next start from running.
#include "ProgramStarts.h"

namespace {

const QString kSecondStartPage = QStringLiteral("AboutPage");

// Each test a home of its own.
class SecondStartTest : public ProgramStarts {};

TEST_F(SecondStartTest, ALaterStartBringsTheRunningWindowToTheFrontAndHandsItItsFile) {
    QProcess& first = Start({QStringLiteral("--page"), kSecondStartPage});
    ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(LockFile()); })) << "the first start holds the folder";

    const QString design = testing_support::TestDataPath("/editor/canvas-fixture.kyx");
    QProcess& second = Start({design});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    // Said only once the running program has brought its window to the front.
    EXPECT_EQ(Output(second), QString::fromLatin1(kBroughtToFront) + "stitchwork: " + design +
                                  " was handed to the running window\n");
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
    const QString socket = SocketFile();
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
