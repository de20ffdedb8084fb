#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

#include <vector>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace app {

namespace {

// Open connections at most: the rest wait in the kernel's queue, so a flood
// of them cannot take every file the program may open.
constexpr int kMaxConnections = 16;
// After an accept that failed for want of files or memory, before the next try.
constexpr int kAcceptPauseMs = 200;
// How often the running program looks whether its socket file is still there.
constexpr int kSocketCheckMs = 1000;
// A holder that no socket lets this start reach by then is said to be out of reach
// (longer than the holder takes to make its socket again).
constexpr int kReachMs = 5000;
// The longest request: "open ", a path of MaxPathBytes bytes percent-encoded, "\n".
constexpr qint64 kMaxRequestBytes = 5 + 3 * qint64(SingleInstance::MaxPathBytes) + 1;

QByteArray NativePath(const QString& path) { return QFile::encodeName(path); }

QString ErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The later start has closed its end: it gave up waiting (its wait ran out,
// it was ended) and said so, so its request is not served any more. A peer
// that only shut its writing side still waits for the answer.
bool PeerGone(const QLocalSocket& socket) {
    if (socket.state() != QLocalSocket::ConnectedState)
        return true;
    pollfd peer{int(socket.socketDescriptor()), 0, 0};
    return ::poll(&peer, 1, 0) == 1 && (peer.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Where the socket goes when the runtime folder's path is too long for one: the user's alone.
QString FallbackSocketFolder() { return QDir(QDir::tempPath()).filePath(QStringLiteral("stitchwork-%1").arg(::getuid())); }

bool IsOwnFolder(const QString& path) {
    struct stat folder {};
    return ::lstat(NativePath(path).constData(), &folder) == 0 && S_ISDIR(folder.st_mode) && folder.st_uid == ::getuid();
}

// The name this program runs as, as the process table shows it.
QString ExecutableName(qint64 pid) {
    const QFileInfo exe(QStringLiteral("/proc/%1/exe").arg(pid));
    return QFileInfo(exe.symLinkTarget()).fileName().remove(QStringLiteral(" (deleted)"));
}

QString UserName(uid_t uid) {
    const passwd* user = ::getpwuid(uid);
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid);
}

// The process holding a flock on the file of that inode, from the kernel's
// list of locks: a lock this user cannot open can still be seen to be held. 0: none.
qint64 FlockHolder(ino_t inode) {
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray wanted = QByteArray::number(quint64(inode));
    for (const QByteArray& line : locks.readAll().split('\n')) {
        // "1: FLOCK  ADVISORY  WRITE 1234 08:02:131090 0 EOF"; the device is left out: on some
        // file systems the one stat reports is not the one the lock is listed under.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields[1] == "FLOCK" && fields[5].split(':').value(2) == wanted)
            return std::max<qint64>(fields[4].toLongLong(), 1);
    }
    return 0;
}

bool IsRunningStitchwork(qint64 pid) {
    if (pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno != EPERM))
        return false;
    const QString name = ExecutableName(pid);
    return !name.isEmpty() && name == ExecutableName(QCoreApplication::applicationPid());
}

// The lock's text: the holder's process, program and host, as QLockFile writes
// it, then the socket paths it may listen on, so that a start under another
// runtime folder finds it too.
QByteArray LockText(const QStringList& sockets) {
    QByteArray text = QByteArray::number(QCoreApplication::applicationPid()) + "\nstitchwork\n" +
                      QSysInfo::machineHostName().toUtf8() + "\n";
    for (const QString& socket : sockets) {
        if (!socket.contains(QLatin1Char('\n')))
            text += NativePath(socket) + "\n";
    }
    return text;
}

// Lines of a lock this program wrote: a process number, a program name, a host
// of printable text, then socket paths; anything else is garbage.
bool ParseLockText(const QByteArray& text, qint64& pid, QString& host, QStringList& sockets) {
    const QList<QByteArray> lines = text.split('\n');
    bool numeric = false;
    pid = lines.value(0).toLongLong(&numeric);
    host = QString::fromUtf8(lines.value(2)).trimmed();
    const bool printable = std::none_of(host.begin(), host.end(), [](QChar c) { return !c.isPrint(); });
    if (lines.size() < 4 || !numeric || pid <= 0 || lines[1].trimmed().isEmpty() || host.isEmpty() || !printable) {
        pid = 0;
        host.clear();
        return false;
    }
    for (qsizetype i = 3; i < lines.size(); ++i) {
        if (lines[i].startsWith('/'))
            sockets << QFile::decodeName(lines[i]);
    }
    return true;
}

// The socket paths a readable lock of ours names; none otherwise.
QStringList LockedSockets(const QString& path) {
    const int fd = ::open(NativePath(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    char text[4 * SingleInstance::MaxPathBytes] = {};
    const ssize_t length = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    qint64 pid = 0;
    QString host;
    QStringList sockets;
    ParseLockText(QByteArray(text, int(std::max<ssize_t>(length, 0))), pid, host, sockets);
    return sockets;
}

// What an instance holds once its work is done: kept until the process ends
// (after the application object has waited for its threads), so that a later
// start meanwhile finds the folder held, its request queued on the socket, and
// waits rather than running beside a program still ending over the same store.
struct HeldUntilExit {
    int lock = -1;
    QByteArray lockPath;
    int listener = -1;
    QByteArray socketPath;
    ino_t socketInode = 0;
};

class HeldUntilExitList {
public:
    ~HeldUntilExitList() {
        for (const HeldUntilExit& held : m_held) {
            struct stat now {};
            if (held.listener >= 0) {
                if (::lstat(held.socketPath.constData(), &now) == 0 && now.st_ino == held.socketInode)
                    ::unlink(held.socketPath.constData());
                ::close(held.listener);
            }
            if (held.lock >= 0) {
                struct stat lock {};
                if (::fstat(held.lock, &lock) == 0 && ::lstat(held.lockPath.constData(), &now) == 0 &&
                    SameFile(lock, now))
                    ::unlink(held.lockPath.constData());
                ::close(held.lock);
            }
        }
    }
    void Add(HeldUntilExit held) { m_held.push_back(std::move(held)); }

private:
    std::vector<HeldUntilExit> m_held;
};

void HoldUntilExit(HeldUntilExit held) {
    static HeldUntilExitList list;
    list.Add(std::move(held));
}

// A lock file complete before its name appears, so nobody sees it empty:
// written unnamed, then linked in (where the file system has no unnamed files, made in place).
int LinkLockFile(const QString& path, const QStringList& sockets, int& error) {
    const QByteArray name = NativePath(path);
    const QByteArray text = LockText(sockets);
    const QByteArray folder = NativePath(QFileInfo(path).absolutePath());
    int fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::flock(fd, LOCK_EX | LOCK_NB);
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        if (::write(fd, text.constData(), size_t(text.size())) == text.size() &&
            ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
            return fd;
        error = errno;
        ::close(fd);
        if (error == EEXIST || error == EACCES || error == EROFS)
            return -1;
    } else if (errno == EACCES || errno == EROFS || errno == ENOENT) {
        error = errno;
        return -1;
    }
    fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    ::flock(fd, LOCK_EX | LOCK_NB);
    if (::write(fd, text.constData(), size_t(text.size())) != text.size())
        qWarning().noquote() << "The lock file could not be written:" << path << ErrorText(errno);
    return fd;
}

} // namespace

struct SingleInstance::Holder {
    qint64 pid = 0;
    QString host;
    QString owner;
    bool folder = false;
    bool link = false;
    QString linkTarget; // empty: the link leads nowhere
    QString rawTarget;
    int error = 0; // why it could not be removed
};

// What asking the socket paths found.
struct SingleInstance::Asked {
    bool answered = false;
    bool reached = false; // a socket took the connection
    bool foreign = false; // a socket there refuses this user: a program of another user may listen
    QString unreachable;  // why the last socket could not be reached
};

enum class SingleInstance::Verdict {
    Gone,      // no lock there now
    TakenOver, // nobody held it; it is removed
    Held,      // a running program holds it
    NotAFile,  // something else has the name
    OtherHost, // written on another computer, which may run a program over this folder
    Stuck,     // nobody holds it, but it cannot be removed
};

SingleInstance::SingleInstance(QString dataFolder, QObject* parent)
    : QObject(parent), m_dataFolder(std::move(dataFolder)) {}

SingleInstance::~SingleInstance() {
    m_socketCheck.reset();
    m_accepting.reset();
    if (m_listener >= 0 || m_lock >= 0)
        HoldUntilExit({m_lock, NativePath(m_lockPath), m_listener, NativePath(m_socketPath), ino_t(m_socketInode)});
}

QStringList SingleInstance::SocketPaths(const QString& dataFolder) {
    QDir().mkpath(dataFolder);
    const QString folder = QDir(dataFolder).canonicalPath();
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    const QString name =
        QStringLiteral("stitchwork-") +
        QString::fromLatin1(QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(24));
    QStringList paths;
    for (const QString& path : {QDir(runtime).filePath(name), QDir(FallbackSocketFolder()).filePath(name)}) {
        if (size_t(NativePath(path).size()) < sizeof(sockaddr_un::sun_path) && !paths.contains(path))
            paths << path;
    }
    return paths;
}

bool SingleInstance::CreateLock(const QString& path, int& error) {
    error = 0;
    m_lock = LinkLockFile(path, SocketPaths(m_dataFolder), error);
    if (m_lock < 0)
        return false;
    m_lockPath = path;
    return true;
}

SingleInstance::Verdict SingleInstance::Judge(const QString& path, Holder& holder, const Asked& asked) const {
    const QByteArray name = NativePath(path);
    struct stat seen {};
    if (::lstat(name.constData(), &seen) != 0)
        return Verdict::Gone;
    holder.owner = UserName(seen.st_uid);
    if (S_ISLNK(seen.st_mode)) {
        holder.link = true;
        char target[4 * MaxPathBytes] = {};
        const ssize_t length = ::readlink(name.constData(), target, sizeof target - 1);
        holder.rawTarget = QFile::decodeName(QByteArray(target, int(std::max<ssize_t>(length, 0))));
        struct stat pointed {};
        if (::stat(name.constData(), &pointed) == 0)
            holder.linkTarget = holder.rawTarget;
        return Verdict::NotAFile;
    }
    if (!S_ISREG(seen.st_mode)) {
        holder.folder = S_ISDIR(seen.st_mode);
        return Verdict::NotAFile;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return Verdict::Gone;
        if (errno != EACCES)
            return Verdict::Held;
        // Unreadable: not removed while a process holds it (another user's program: its socket may be one
        // this user cannot reach), nor while a socket of the folder refuses this user.
        holder.pid = FlockHolder(seen.st_ino);
        if (holder.pid > 0 || asked.foreign)
            return Verdict::Held;
        struct stat again {};
        if (::lstat(name.constData(), &again) != 0 || !SameFile(seen, again))
            return Verdict::Gone;
        if (::unlink(name.constData()) == 0)
            return Verdict::TakenOver;
        holder.error = errno;
        return Verdict::Stuck;
    }
    char text[4 * MaxPathBytes] = {};
    const ssize_t length = ::read(fd, text, sizeof text - 1);
    QStringList sockets;
    const bool parsed =
        ParseLockText(QByteArray(text, int(std::max<ssize_t>(length, 0))), holder.pid, holder.host, sockets);
    if (parsed && holder.host != QSysInfo::machineHostName()) {
        ::close(fd);
        return Verdict::OtherHost;
    }
    // Every holder keeps an exclusive lock on the file's open description for as long as it runs.
    bool held = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        held = errno == EWOULDBLOCK ? true : IsRunningStitchwork(holder.pid);
    if (held && holder.pid <= 0)
        holder.pid = FlockHolder(seen.st_ino);
    // Removed only while this start holds the file it judged, and only if the name still is that file.
    struct stat judged {}, now {};
    Verdict verdict = Verdict::Held;
    if (!held) {
        if (::fstat(fd, &judged) != 0 || ::lstat(name.constData(), &now) != 0 || !SameFile(judged, now)) {
            verdict = Verdict::Gone;
        } else if (::unlink(name.constData()) == 0) {
            verdict = Verdict::TakenOver;
        } else {
            holder.error = errno;
            verdict = Verdict::Stuck;
        }
    }
    ::close(fd);
    return verdict;
}

SingleInstance::Asked SingleInstance::AskRunning(const QStringList& paths, int waitMs) {
    QElapsedTimer waited;
    waited.start();
    const QByteArray file = NativePath(m_fileToOpen);
    const QByteArray activate(ActivateRequest);
    // A path too long to carry only brings the window forward.
    const QByteArray open = !file.startsWith('/') || file.size() > MaxPathBytes
                                ? activate
                                : OpenRequest + file.toPercentEncoding("/") + "\n";
    Asked asked;
    for (const QString& path : paths) {
        const auto left = [&] { return int(std::max<qint64>(waitMs - waited.elapsed(), 1)); };
        struct stat socket {};
        // The first reason is kept: the socket that the runtime folder would have.
        const auto unreachable = [&](const QString& why) {
            if (asked.unreachable.isEmpty())
                asked.unreachable = why;
        };
        if (::lstat(NativePath(path).constData(), &socket) != 0) {
            unreachable(QStringLiteral("there is no socket at %1").arg(path));
            continue;
        }
        // Only a socket in a folder of the user's own can speak for the user's program.
        if (!IsOwnFolder(QFileInfo(path).absolutePath())) {
            unreachable(QStringLiteral("the folder of its socket %1 is not this user's").arg(path));
            continue;
        }
        if (socket.st_uid != ::getuid()) {
            asked.foreign = true;
            asked.unreachable = QStringLiteral("its socket %1 belongs to the user %2").arg(path, UserName(socket.st_uid));
            continue;
        }
        // Sent twice before giving up on the file: an older program closes a request it does not know.
        for (const QByteArray& request : {open, open, activate}) {
            if (AskAt(path, request, left(), asked)) {
                asked.answered = true;
                m_fileHandedOver = request != activate;
                return asked;
            }
            if (!asked.reached || request == activate)
                break;
        }
    }
    return asked;
}

bool SingleInstance::AskAt(const QString& path, const QByteArray& request, int waitMs, Asked& asked) {
    QElapsedTimer waited;
    waited.start();
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(1000)) {
        switch (socket.error()) {
        case QLocalSocket::ConnectionRefusedError:
            if (asked.unreachable.isEmpty())
                asked.unreachable = QStringLiteral("nothing listens on its socket %1").arg(path);
            break;
        case QLocalSocket::SocketAccessError:
            asked.foreign = true;
            asked.unreachable = QStringLiteral("its socket %1 refuses this user").arg(path);
            break;
        default:
            if (asked.unreachable.isEmpty())
                asked.unreachable =
                    QStringLiteral("its socket %1 takes no connection (%2)").arg(path, socket.errorString());
            break;
        }
        return false;
    }
    asked.reached = true;
    socket.write(request);
    socket.waitForBytesWritten(1000);
    while (!socket.canReadLine() && socket.state() == QLocalSocket::ConnectedState &&
           socket.waitForReadyRead(int(std::max<qint64>(waitMs - waited.elapsed(), 1))))
        ;
    const QByteArray expected = request == ActivateRequest ? ActivatedAnswer : OpeningAnswer;
    return socket.canReadLine() && socket.readLine() == expected;
}

SingleInstance::Claim SingleInstance::Take(int waitMs) {
    const QString folder = QDir::toNativeSeparators(m_dataFolder);
    const QString lockPath = QDir(m_dataFolder).filePath(QString::fromLatin1(LockFileName));
    const QString shownLock = QDir::toNativeSeparators(lockPath);
    QDir().mkpath(m_dataFolder);
    QElapsedTimer waited;
    waited.start();
    bool reached = false;
    for (;;) {
        int error = 0;
        if (CreateLock(lockPath, error)) {
            if (!Listen())
                qWarning().noquote() << "A later start cannot reach this program: no socket path could be listened on";
            // Made again when its file goes (a cleaner of the runtime folder, a user).
            m_socketCheck = std::make_unique<QTimer>();
            m_socketCheck->setInterval(kSocketCheckMs);
            connect(m_socketCheck.get(), &QTimer::timeout, this, &SingleInstance::KeepListening);
            m_socketCheck->start();
            return Claim::Own;
        }
        // The holder may be starting: it listens at once, but answers once its window is there.
        // The sockets its lock names first: it may run under another runtime folder.
        QStringList sockets = LockedSockets(lockPath);
        for (const QString& path : SocketPaths(m_dataFolder)) {
            if (!sockets.contains(path))
                sockets << path;
        }
        const Asked asked = AskRunning(sockets, int(std::max<qint64>(waitMs - waited.elapsed(), 1)));
        if (asked.answered)
            return Claim::HandedOver;
        reached = reached || asked.reached;
        if (error != EEXIST) {
            // Never run on unlocked: a second program would share the store.
            m_refusal = QStringLiteral("stitchwork: the data folder %1 cannot be locked (%2); this start ends, so that "
                                       "no two programs work on it at once.\nMake the folder writable, then start "
                                       "again.\n")
                            .arg(folder, ErrorText(error));
            return Claim::Blocked;
        }
        Holder holder;
        switch (Judge(lockPath, holder, asked)) {
        case Verdict::TakenOver:
            continue;
        case Verdict::Stuck:
            m_refusal = QStringLiteral("stitchwork: %1 is left from a program that no longer runs over %2, but it "
                                       "cannot be removed (%3); this start ends.\nRemove it, then start again.\n")
                            .arg(shownLock, folder, ErrorText(holder.error));
            return Claim::Blocked;
        case Verdict::NotAFile:
            if (holder.link) {
                m_refusal = (holder.linkTarget.isEmpty()
                                 ? QStringLiteral("stitchwork: %1, where the program that runs over %2 keeps its "
                                                  "lock, is a link to nothing (%3); this start ends.\nRemove it, then "
                                                  "start again.\n")
                                 : QStringLiteral("stitchwork: %1, where the program that runs over %2 keeps its "
                                                  "lock, is a link to %3, not a file; this start ends.\nRemove it, "
                                                  "then start again.\n"))
                                .arg(shownLock, folder, QDir::toNativeSeparators(holder.rawTarget));
                return Claim::Blocked;
            }
            m_refusal = (holder.folder ? QStringLiteral("stitchwork: %1, where the program that runs over %2 keeps its "
                                                        "lock, is a folder (owner: %3); this start ends.\nRemove that "
                                                        "folder, then start again.\n")
                                       : QStringLiteral("stitchwork: %1, where the program that runs over %2 keeps its "
                                                        "lock, is not a file (owner: %3); this start ends.\nRemove it, "
                                                        "then start again.\n"))
                            .arg(shownLock, folder, holder.owner);
            return Claim::Blocked;
        case Verdict::OtherHost:
            m_refusal = QStringLiteral("stitchwork: %1 says that Stitchwork (process %2 on the computer %3) runs over "
                                       "%4; this start ends.\nIf it does not run there, delete %1, then start again.\n")
                            .arg(shownLock)
                            .arg(holder.pid)
                            .arg(holder.host, folder);
            return Claim::Blocked;
        case Verdict::Gone: // changed meanwhile by another start: judged again after the wait
            QThread::msleep(100);
            continue;
        case Verdict::Held:
            break;
        }
        QString process;
        if (holder.pid > 0) {
            struct stat running {};
            const bool ownUser = ::stat(QByteArray("/proc/" + QByteArray::number(holder.pid)).constData(), &running) != 0 ||
                                 running.st_uid == ::getuid();
            process = ownUser ? QStringLiteral(" (process %1)").arg(holder.pid)
                              : QStringLiteral(" (process %1 of the user %2)").arg(holder.pid).arg(UserName(running.st_uid));
        }
        // Held, but no socket took a connection: said within seconds, not after the whole wait.
        if (!reached && waited.elapsed() >= std::min(kReachMs, waitMs)) {
            m_refusal = QStringLiteral("stitchwork: Stitchwork%1 runs over %2, but this start cannot reach it: %3; this "
                                       "start ends.\nBring its window to the front, or end it, then start again.\n")
                            .arg(process, folder,
                                 asked.unreachable.isEmpty() ? QStringLiteral("no socket answers") : asked.unreachable);
            return Claim::Unanswered;
        }
        if (waited.elapsed() >= waitMs) {
            m_refusal = QStringLiteral("stitchwork: another Stitchwork%1 is running over %2 but does not answer; this "
                                       "start ends.\n")
                            .arg(process, folder);
            return Claim::Unanswered;
        }
        QThread::msleep(100);
    }
}

bool SingleInstance::Listen() {
    for (const QString& path : SocketPaths(m_dataFolder)) {
        if (ListenAt(path))
            return true;
    }
    return false;
}

bool SingleInstance::ListenAt(const QString& path) {
    const QByteArray name = NativePath(path);
    // The folder of the fallback path is the user's alone.
    const QString parent = QFileInfo(path).absolutePath();
    if (parent == FallbackSocketFolder()) {
        ::mkdir(NativePath(parent).constData(), 0700);
        if (!IsOwnFolder(parent) || ::chmod(NativePath(parent).constData(), 0700) != 0)
            return false;
    }
    // What a crashed holder left; nobody else listens there while the lock is ours.
    struct stat left {};
    if (::lstat(name.constData(), &left) == 0 && S_ISSOCK(left.st_mode))
        ::unlink(name.constData());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    struct stat bound {};
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(name.constData(), 0600) != 0 || ::listen(fd, 64) != 0 || ::lstat(name.constData(), &bound) != 0) {
        qWarning().noquote() << "Cannot listen on" << path << ErrorText(errno);
        ::close(fd);
        return false;
    }
    m_listener = fd;
    m_socketPath = path;
    m_socketInode = bound.st_ino;
    m_accepting = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(m_accepting.get(), &QSocketNotifier::activated, this, &SingleInstance::Accept);
    return true;
}

void SingleInstance::KeepListening() {
    struct stat now {};
    if (m_listener >= 0 && ::lstat(NativePath(m_socketPath).constData(), &now) == 0 && now.st_ino == m_socketInode)
        return;
    m_accepting.reset();
    if (m_listener >= 0)
        ::close(m_listener);
    m_listener = -1;
    if (Listen())
        qInfo().noquote() << "The socket" << m_socketPath << "was gone; it is made again";
}

void SingleInstance::Accept() {
    if (m_listener < 0)
        return;
    // A turn takes what one queue holds, then the window's events go on (the notifier comes back for the rest).
    for (int turn = 0;; ++turn) {
        if (turn == 64)
            return;
        // Full: the oldest connection that has not sent its request makes room, so that a
        // client that keeps connecting cannot keep a later start's request waiting.
        if (m_connections >= kMaxConnections) {
            if (m_waiting.isEmpty())
                break;
            // Its request may have come meanwhile, unread while this turn accepts.
            QLocalSocket* oldest = m_waiting.first();
            oldest->waitForReadyRead(0);
            Answer(oldest);
            if (m_waiting.removeOne(oldest)) {
                oldest->abort();
                delete oldest;
            }
            continue;
        }
        const int descriptor = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor >= 0) {
            Serve(descriptor);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return;
        // Out of files or memory: the connection waits in the queue; try again shortly, still listening.
        m_acceptPaused = true;
        QTimer::singleShot(kAcceptPauseMs, this, [this] {
            m_acceptPaused = false;
            ResumeAccepting();
        });
        break;
    }
    m_accepting->setEnabled(false);
}

void SingleInstance::ResumeAccepting() {
    if (m_accepting && !m_acceptPaused && (m_connections < kMaxConnections || !m_waiting.isEmpty())) {
        m_accepting->setEnabled(true);
        // What queued meanwhile; once, however many connections ended.
        if (!m_acceptQueued) {
            m_acceptQueued = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_acceptQueued = false;
                    Accept();
                },
                Qt::QueuedConnection);
        }
    }
}

void SingleInstance::Serve(int descriptor) {
    // Only the user's own programs may ask (the socket's mode and folder say so too).
    struct ucred peer {};
    socklen_t length = sizeof peer;
    if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ::getuid()) {
        ::close(descriptor);
        return;
    }
    auto* socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        ::close(descriptor);
        delete socket;
        return;
    }
    ++m_connections;
    m_waiting.append(socket);
    connect(socket, &QObject::destroyed, this, [this, socket] {
        m_waiting.removeOne(socket);
        --m_connections;
        ResumeAccepting();
    });
    // Nothing longer than the longest request is ever kept.
    socket->setReadBufferSize(kMaxRequestBytes);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Answer(socket); });
    QTimer::singleShot(IdleConnectionMs, socket, [this, socket] { Drop(socket); });
    Answer(socket);
}

void SingleInstance::Drop(QLocalSocket* socket) {
    m_waiting.removeOne(socket);
    socket->abort();
    socket->deleteLater();
}

void SingleInstance::Answer(QLocalSocket* socket) {
    if (!m_waiting.contains(socket))
        return;
    const QByteArray activate(ActivateRequest);
    const QByteArray open(OpenRequest);
    const QByteArray sent = socket->peek(kMaxRequestBytes);
    if (sent.isEmpty())
        return;
    if (sent.front() == activate.front()) {
        if (!activate.startsWith(sent.left(activate.size()))) {
            Drop(socket);
            return;
        }
        if (sent.size() < activate.size())
            return;
        socket->read(activate.size());
        if (PeerGone(*socket)) {
            Drop(socket);
            return;
        }
        m_waiting.removeOne(socket);
        emit activationRequested();
        socket->write(ActivatedAnswer);
    } else if (open.startsWith(sent.left(open.size()))) {
        // "open ", the path percent-encoded, "\n".
        const qsizetype end = sent.indexOf('\n');
        if (end < 0) {
            if (sent.size() >= kMaxRequestBytes)
                Drop(socket);
            return;
        }
        // An absolute path of the user's, as the later start sent it; opened with every check of a command-line file.
        const QByteArray path = QByteArray::fromPercentEncoding(sent.mid(open.size(), end - open.size()));
        if (!path.startsWith('/') || path.size() > MaxPathBytes || path.contains('\0')) {
            Drop(socket);
            return;
        }
        socket->read(end + 1);
        if (PeerGone(*socket)) {
            Drop(socket);
            return;
        }
        m_waiting.removeOne(socket);
        emit activationRequested();
        emit openRequested(QFile::decodeName(path));
        socket->write(OpeningAnswer);
    } else {
        Drop(socket);
        return;
    }
    socket->flush();
    socket->disconnectFromServer();
}

} // namespace app
