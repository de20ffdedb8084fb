// The real program ended at the loading page's first frame while its start-up
// routine still waits (on the keyring, or with the alert that the sign-in is
// kept for this session only up): with no session bus the keyring fails at
// some moment around the end. Whatever resumes the routine then must not reach
// the window's services, which have gone. Many starts side by side, as the end
// falls at another point of the routine in each.
#include "TestPaths.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct EndedStart {
    std::unique_ptr<QTemporaryDir> home = std::make_unique<QTemporaryDir>();
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
};

void StartEndingAtFirstFrame(EndedStart& start) {
    const QString home = start.home->path();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("STITCHWORK_EXIT_WHEN_SHOWN", "1");
    // A bus that is not there: the keyring fails and the session-only alert comes.
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home + "/no-bus");
    env.insert("XDG_DATA_HOME", home + "/data");
    env.insert("XDG_CONFIG_HOME", home + "/config");
    env.insert("XDG_RUNTIME_DIR", home);
    env.insert("STITCHWORK_CLOUD_ENDPOINTS", testing_support::TestDataPath("/app/refused-endpoints.json"));
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    start.process->setProcessEnvironment(env);
    start.process->start(testing_support::ProgramPath("stitchwork"), {QStringLiteral("--page"), QStringLiteral("LoadingPage")});
}

TEST(StartupQuits, TheLoadingPageEndsCleanlyWhateverItsRoutineAwaits) {
    constexpr int kStarts = 60;
    constexpr int kSideBySide = 6;
    int keyringFailedBeforeTheEnd = 0;
    for (int first = 0; first < kStarts; first += kSideBySide) {
        std::vector<EndedStart> starts(kSideBySide);
        for (EndedStart& start : starts)
            StartEndingAtFirstFrame(start);
        for (std::size_t i = 0; i < starts.size(); ++i) {
            QProcess& process = *starts[i].process;
            SCOPED_TRACE(first + int(i));
            ASSERT_TRUE(process.waitForFinished(60000)) << "the start did not end";
            const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
            const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
            EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << errors.toStdString();
            EXPECT_EQ(process.exitCode(), 0) << errors.toStdString();
            EXPECT_TRUE(out.contains("window shown") && out.contains("page LoadingPage")) << out.toStdString();
            EXPECT_FALSE(errors.contains("AddressSanitizer") || errors.contains("runtime error")) << errors.toStdString();
            if (errors.contains("The sign-in is kept for this session only"))
                ++keyringFailedBeforeTheEnd;
        }
    }
    // The keyring's failure reached the routine (the alert's road) in some starts at least.
    EXPECT_GT(keyringFailedBeforeTheEnd, 0);
}

} // namespace
