#pragma once
// The real program started offscreen over a home of the test's own (data,
// settings and runtime folders), with the cloud at a loopback port that
// refuses. On a machine where the tests run as root, a start can run as
// another user, for whom a file's permissions mean something.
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
#include <unistd.h>
#include <vector>

namespace {

// What a later start says when it has handed over to the running program.
const char* const kBroughtToFront = "stitchwork: Stitchwork is already running; its window was brought to the front\n";

class ProgramStarts : public ::testing::Test {
protected:
    static constexpr uid_t kOtherUser = 65534;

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
    // The runtime folder the program's socket is in.
    QString RuntimeFolder() const { return home.filePath(QStringLiteral("runtime")); }
    // The socket the running program listens on, as a later start finds it.
    QString SocketFile() const {
        const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(RuntimeFolder()));
        const QString path = app::SingleInstance::SocketPath(DataFolder());
        qputenv("XDG_RUNTIME_DIR", before);
        return path;
    }
    // As root, the program runs as another user over a home that user owns.
    static bool RunsAsOtherUser() { return ::geteuid() == 0; }
    // False where the other user cannot reach the program or its test data (a
    // checkout in a folder of root's own): such a start is skipped.
    static bool OtherUserCanStart() {
        if (!RunsAsOtherUser())
            return true;
        QProcess check;
        check.start(QStringLiteral("setpriv"),
                    {QStringLiteral("--reuid=%1").arg(kOtherUser), QStringLiteral("--regid=%1").arg(kOtherUser),
                     QStringLiteral("--clear-groups"), QStringLiteral("--"), QStringLiteral("test"), QStringLiteral("-x"),
                     testing_support::ProgramPath("stitchwork"), QStringLiteral("-a"), QStringLiteral("-r"),
                     testing_support::TestDataPath("/app/refused-endpoints.json")});
        return check.waitForFinished(10000) && check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0;
    }

    // As root: the home given to the other user, for a start as that user; what
    // the test wants kept from that user it takes back afterwards.
    void PrepareHomeForOtherUser() {
        if (!RunsAsOtherUser())
            return;
        QDir().mkpath(home.filePath(QStringLiteral("cache")));
        QDir().mkpath(RuntimeFolder());
        GiveHomeTo(kOtherUser);
    }

    // `asOtherUser`: after PrepareHomeForOtherUser.
    QProcess& Start(QStringList arguments, bool exitWhenShown = false, bool asOtherUser = false) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_DATA_HOME", home.filePath(QStringLiteral("data")));
        env.insert("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")));
        env.insert("STITCHWORK_CLOUD_ENDPOINTS", testing_support::TestDataPath("/app/refused-endpoints.json"));
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        // Other tests sign in on the keyring this run shares: none of their sign-ins is this start's.
        env.insert("STITCHWORK_TEST_KEYRING_SERVICE", QStringLiteral("program-start-") + QFileInfo(home.path()).fileName());
        env.remove("STITCHWORK_EXIT_WHEN_SHOWN");
        // The user's alone, as the system makes it.
        QDir().mkpath(RuntimeFolder());
        QFile::setPermissions(RuntimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert("XDG_RUNTIME_DIR", RuntimeFolder());
        if (exitWhenShown)
            env.insert("STITCHWORK_EXIT_WHEN_SHOWN", "1");
        QString program = testing_support::ProgramPath("stitchwork");
        if (asOtherUser && RunsAsOtherUser()) {
            env.insert("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")));
            env.insert("HOME", home.path());
            arguments = QStringList{QStringLiteral("--reuid=%1").arg(kOtherUser),
                                    QStringLiteral("--regid=%1").arg(kOtherUser), QStringLiteral("--clear-groups"),
                                    QStringLiteral("--"), program} +
                        arguments;
            program = QStringLiteral("setpriv");
        }
        started.push_back(std::make_unique<QProcess>());
        QProcess& process = *started.back();
        process.setProcessEnvironment(env);
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForStarted(10000));
        return process;
    }
    // Everything under the home, but what the test made another user's own.
    void GiveHomeTo(uid_t user) const {
        const auto give = [user](const QString& path) {
            if (QFileInfo(path).ownerId() == ::geteuid()) {
                EXPECT_EQ(::lchown(QFile::encodeName(path).constData(), user, user), 0) << path.toStdString();
            }
        };
        give(home.path());
        std::function<void(const QDir&)> walk = [&](const QDir& folder) {
            for (const QFileInfo& entry :
                 folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
                give(entry.filePath());
                if (entry.isDir() && !entry.isSymLink())
                    walk(QDir(entry.filePath()));
            }
        };
        walk(QDir(home.path()));
    }
    static bool WaitFor(const std::function<bool()>& condition, int ms = 60000) {
        return QTest::qWaitFor(condition, ms);
    }
    // Not ended within a moment: the program goes on.
    static bool StillRunning(QProcess& process) {
        return !process.waitForFinished(300) && process.state() == QProcess::Running;
    }
    static QString Output(QProcess& process) { return QString::fromLocal8Bit(process.readAllStandardOutput()); }
    static QString Errors(QProcess& process) { return QString::fromLocal8Bit(process.readAllStandardError()); }

    QTemporaryDir home;
    std::vector<std::unique_ptr<QProcess>> started;
};

} // namespace
