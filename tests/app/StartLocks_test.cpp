// What a start finds in the data folder's lock file, and what it does: a lock
// no running program holds is taken over and the window shows; one that
// cannot be judged from here ends the start at once, naming the file, whose
// it is and how to free it; a holder that no socket lets it reach is said
// within seconds, naming it; a running program gets the start handed over.
#include "ProgramStarts.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSysInfo>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace {

struct LockCase {
    const char* name;
    // Leaves the lock as the case has it (the fixture's home is fresh).
    std::function<void(const QString& lock)> prepare;
    // What the start writes to standard error and how it ends; nothing
    // expected: the window shows and the lock is the new program's.
    std::function<QString(const QString& lock, const QString& folder, const QString& socket)> refusal;
    bool asOtherUser = false;
    // Held by this process while the start runs (an exclusive flock), as a running program holds it.
    bool held = false;
};

void WriteLockText(const QString& lock, const QByteArray& text) {
    QFile file(lock);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QByteArray HostLine() { return QSysInfo::machineHostName().toUtf8(); }

// A process of this machine that has ended.
qint64 EndedProcess() {
    QProcess ended;
    ended.start(QStringLiteral("true"));
    EXPECT_TRUE(ended.waitForFinished(10000));
    return ended.processId() > 0 ? ended.processId() : 0;
}

QString UserName() { return QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name); }

// This process holds the lock, as a running program does, but listens nowhere.
QString UnreachableHolder(const QString& folder, const QString& socket, bool otherUser) {
    const QString user = otherUser ? " of the user " + UserName() : QString();
    return "stitchwork: Stitchwork (process " + QString::number(::getpid()) + user + ") runs over " + folder +
           ", but this start cannot reach it: there is no socket at " + socket +
           "; this start ends.\nBring its window to the front, or end it, then start again.\n";
}

class StartLocksTest : public ProgramStarts, public ::testing::WithParamInterface<LockCase> {};
class HeldLockTest : public ProgramStarts {};

const LockCase kLockCases[] = {
    {"Empty", [](const QString& lock) { WriteLockText(lock, {}); }, nullptr},
    {"Garbage", [](const QString& lock) { WriteLockText(lock, "\x01\xfe garbage\n\n\nmore\n"); },
     nullptr},
    {"GarbageLines", [](const QString& lock) { WriteLockText(lock, "\x01\xfe garbage\nmore\nnot a host\n"); },
     nullptr},
    {"Unreadable",
     [](const QString& lock) {
         WriteLockText(lock, QByteArray::number(EndedProcess()) + "\nstitchwork\n" + HostLine() + "\n");
         ASSERT_TRUE(QFile::setPermissions(lock, {}));
     },
     nullptr, true},
    // Held by a process of another user (as root's program over this user's folder), whose socket this user cannot reach.
    {"UnreadableHeld", [](const QString& lock) { WriteLockText(lock, "1\nstitchwork\n" + HostLine() + "\n"); },
     [](const QString&, const QString& folder, const QString& socket) {
         return UnreachableHolder(folder, socket, ::geteuid() == 0);
     },
     true, true},
    {"HeldUnreachable",
     [](const QString& lock) {
         WriteLockText(lock, QByteArray::number(::getpid()) + "\nstitchwork\n" + HostLine() + "\n");
     },
     [](const QString&, const QString& folder, const QString& socket) {
         return UnreachableHolder(folder, socket, false);
     },
     false, true},
    {"DeadProcess",
     [](const QString& lock) {
         WriteLockText(lock, QByteArray::number(EndedProcess()) + "\nstitchwork\n" + HostLine() + "\n");
     },
     nullptr},
    {"AnotherProgramsProcess",
     [](const QString& lock) {
         WriteLockText(lock, QByteArray::number(::getppid()) + "\nstitchwork\n" + HostLine() + "\n");
     },
     nullptr},
    {"Folder", [](const QString& lock) { ASSERT_TRUE(QDir().mkpath(lock)); },
     [](const QString& lock, const QString& folder, const QString&) {
         return "stitchwork: " + lock + ", where the program that runs over " + folder +
                " keeps its lock, is a folder (owner: " + UserName() +
                "); this start ends.\nRemove that folder, then start again.\n";
     }},
    {"DanglingLink",
     [](const QString& lock) { ASSERT_TRUE(QFile::link(QStringLiteral("/nonexistent/stitchwork.lock"), lock)); },
     [](const QString& lock, const QString& folder, const QString&) {
         return "stitchwork: " + lock + ", where the program that runs over " + folder +
                " keeps its lock, is a link to nothing (/nonexistent/stitchwork.lock); this start ends.\nRemove it, "
                "then start again.\n";
     }},
    {"OtherHost",
     [](const QString& lock) { WriteLockText(lock, "4242\nstitchwork\nworkshop-laptop\n"); },
     [](const QString& lock, const QString& folder, const QString&) {
         return "stitchwork: " + lock + " says that Stitchwork (process 4242 on the computer workshop-laptop) runs over " +
                folder + "; this start ends.\nIf it does not run there, delete " + lock + ", then start again.\n";
     }},
};

TEST_P(StartLocksTest, TheStartTakesOverOrSaysAtOnceWhatBlocksIt) {
    const LockCase& lockCase = GetParam();
    if (lockCase.asOtherUser && !OtherUserCanStart())
        GTEST_SKIP() << "user " << kOtherUser << " cannot reach the program or its test data";
    ASSERT_TRUE(QDir().mkpath(DataFolder()));
    lockCase.prepare(LockFile());
    const int held = lockCase.held ? ::open(QFile::encodeName(LockFile()).constData(), O_RDONLY | O_CLOEXEC) : -1;
    const auto release = qScopeGuard([held] {
        if (held >= 0)
            ::close(held);
    });
    if (lockCase.held) {
        ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
        if (lockCase.asOtherUser) {
            ASSERT_TRUE(QFile::setPermissions(LockFile(), {}));
        }
    }
    if (lockCase.asOtherUser)
        PrepareHomeForOtherUser();
    QElapsedTimer took;
    took.start();
    QProcess& start = Start({QStringLiteral("--page"), QStringLiteral("AboutPage")}, true, lockCase.asOtherUser);
    ASSERT_TRUE(start.waitForFinished(60000));
    const QString errors = Errors(start);
    if (lockCase.refusal) {
        EXPECT_EQ(start.exitCode(), 1);
        // Where the runtime folder's socket would be (that folder may be the other user's by now).
        const QString socket = QDir(RuntimeFolder()).filePath(QFileInfo(SocketFile()).fileName());
        EXPECT_EQ(errors.toStdString(), lockCase.refusal(LockFile(), DataFolder(), socket).toStdString());
        EXPECT_LT(took.elapsed(), 10000) << "said at once, not after waiting for an answer";
        struct stat left {};
        EXPECT_EQ(::lstat(QFile::encodeName(LockFile()).constData(), &left), 0) << "left as it was";
        return;
    }
    EXPECT_EQ(start.exitCode(), 0) << errors.toStdString();
    EXPECT_TRUE(Output(start).contains(QStringLiteral("stitchwork: window shown "))) << errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(LockFile())) << "the program that took it over removes it when it ends";
}

INSTANTIATE_TEST_SUITE_P(Locks, StartLocksTest, ::testing::ValuesIn(kLockCases),
                         [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

// Held by a running program: a later start is handed over, the lock left to
// it; and while it runs the lock names it.
TEST_F(HeldLockTest, ALockHeldByARunningProgramHandsTheStartOver) {
    QProcess& running = Start({QStringLiteral("--page"), QStringLiteral("AboutPage")});
    ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(LockFile()); }));
    QFile lock(LockFile());
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    EXPECT_EQ(lock.readLine(), QByteArray::number(running.processId()) + "\n");

    QProcess& later = Start({});
    ASSERT_TRUE(later.waitForFinished(60000));
    EXPECT_EQ(later.exitCode(), 0) << Errors(later).toStdString();
    EXPECT_EQ(Output(later).toStdString(), kBroughtToFront);
    EXPECT_TRUE(StillRunning(running));
    EXPECT_TRUE(QFileInfo::exists(LockFile()));
}

// A data folder this user may not write: the start says so and ends, never
// running unlocked beside another.
TEST_F(HeldLockTest, ADataFolderThatCannotBeLockedEndsTheStartSayingSo) {
    if (!OtherUserCanStart())
        GTEST_SKIP() << "user " << kOtherUser << " cannot reach the program or its test data";
    ASSERT_TRUE(QDir().mkpath(DataFolder()));
    PrepareHomeForOtherUser();
    if (RunsAsOtherUser())
        ASSERT_EQ(::chown(QFile::encodeName(DataFolder()).constData(), 0, 0), 0) << "kept from the other user";
    else
        ASSERT_TRUE(QFile::setPermissions(DataFolder(), QFile::ReadOwner | QFile::ExeOwner));
    QProcess& start = Start({}, true, true);
    ASSERT_TRUE(start.waitForFinished(60000));
    EXPECT_EQ(start.exitCode(), 1);
    EXPECT_EQ(Errors(start).toStdString(),
              ("stitchwork: the data folder " + DataFolder() +
               " cannot be locked (Permission denied); this start ends, so that no two programs work on it at once.\n"
               "Make the folder writable, then start again.\n")
                  .toStdString());
}

} // namespace
