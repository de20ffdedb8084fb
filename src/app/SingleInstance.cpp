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

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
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

QByteArray NativePath(const QString& path) { return QFile::encodeName(path); }

QString ErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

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

bool IsRunningStitchwork(qint64 pid) {
    if (pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno != EPERM))
        return false;
    const QString name = ExecutableName(pid);
    return !name.isEmpty() && name == ExecutableName(QCoreApplication::applicationPid());
}

// The lock's text: the holder's process, program and host, as QLockFile writes it.
QByteArray LockText() {
    return QByteArray::number(QCoreApplication::applicationPid()) + "\nstitchwork\n" +
           QSysInfo::machineHostName().toUtf8() + "\n";
}

// A lock file complete before its name appears, so nobody sees it empty:
// written unnamed, then linked in (where the file system has no unnamed files, made in place).
int LinkLockFile(const QString& path, int& error) {
    const QByteArray name = NativePath(path);
    const QByteArray text = LockText();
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
    int error = 0; // why it could not be removed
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
    m_accepting.reset();
    if (m_listener >= 0) {
        struct stat now {};
        if (::lstat(NativePath(m_socketPath).constData(), &now) == 0 && now.st_ino == m_socketInode)
            ::unlink(NativePath(m_socketPath).constData());
        ::close(m_listener);
    }
    if (m_lock >= 0) {
        struct stat held {}, now {};
        if (::fstat(m_lock, &held) == 0 && ::lstat(NativePath(m_lockPath).constData(), &now) == 0 &&
            SameFile(held, now))
            ::unlink(NativePath(m_lockPath).constData());
        ::close(m_lock);
    }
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
    m_lock = LinkLockFile(path, error);
    if (m_lock < 0)
        return false;
    m_lockPath = path;
    return true;
}

SingleInstance::Verdict SingleInstance::Judge(const QString& path, Holder& holder) const {
    const QByteArray name = NativePath(path);
    struct stat seen {};
    if (::lstat(name.constData(), &seen) != 0)
        return Verdict::Gone;
    holder.owner = QFileInfo(path).owner();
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
        // Unreadable: not a lock this program writes, and nothing answered for it.
        struct stat again {};
        if (::lstat(name.constData(), &again) != 0 || !SameFile(seen, again))
            return Verdict::Gone;
        if (::unlink(name.constData()) == 0)
            return Verdict::TakenOver;
        holder.error = errno;
        return Verdict::Stuck;
    }
    char text[512] = {};
    const ssize_t length = ::read(fd, text, sizeof text - 1);
    const QList<QByteArray> lines = QByteArray(text, int(std::max<ssize_t>(length, 0))).split('\n');
    bool numeric = false;
    holder.pid = lines.value(0).toLongLong(&numeric);
    if (!numeric)
        holder.pid = 0;
    holder.host = QString::fromUtf8(lines.value(2)).trimmed();
    if (!holder.host.isEmpty() && holder.host != QSysInfo::machineHostName()) {
        ::close(fd);
        return Verdict::OtherHost;
    }
    // Every holder keeps an exclusive lock on the file's open description for as long as it runs.
    bool held = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        held = errno == EWOULDBLOCK ? true : IsRunningStitchwork(holder.pid);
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

bool SingleInstance::AskRunning(const QString& dataFolder, int waitMs) const {
    QElapsedTimer waited;
    waited.start();
    for (const QString& path : SocketPaths(dataFolder)) {
        // Only a socket in a folder of the user's own can speak for the user's program.
        if (!QFileInfo::exists(path) || !IsOwnFolder(QFileInfo(path).absolutePath()))
            continue;
        QLocalSocket socket;
        socket.connectToServer(path);
        if (!socket.waitForConnected(1000))
            continue;
        socket.write(ActivateRequest);
        socket.waitForBytesWritten(1000);
        while (!socket.canReadLine() && socket.state() == QLocalSocket::ConnectedState &&
               socket.waitForReadyRead(int(std::max<qint64>(waitMs - waited.elapsed(), 1))))
            ;
        if (socket.canReadLine() && socket.readLine() == ActivatedAnswer)
            return true;
    }
    return false;
}

SingleInstance::Claim SingleInstance::Take(int waitMs) {
    const QString folder = QDir::toNativeSeparators(m_dataFolder);
    const QString lockPath = QDir(m_dataFolder).filePath(QString::fromLatin1(LockFileName));
    const QString shownLock = QDir::toNativeSeparators(lockPath);
    QDir().mkpath(m_dataFolder);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        int error = 0;
        if (CreateLock(lockPath, error)) {
            if (!Listen())
                qWarning().noquote() << "A later start cannot reach this program: no socket path could be listened on";
            return Claim::Own;
        }
        // The holder may be starting: it listens at once, but answers once its window is there.
        if (AskRunning(m_dataFolder, int(std::max<qint64>(waitMs - waited.elapsed(), 1))))
            return Claim::HandedOver;
        if (error != EEXIST) {
            // Never run on unlocked: a second program would share the store.
            m_refusal = QStringLiteral("stitchwork: the data folder %1 cannot be locked (%2); this start ends, so that "
                                       "no two programs work on it at once.\nMake the folder writable, then start "
                                       "again.\n")
                            .arg(folder, ErrorText(error));
            return Claim::Blocked;
        }
        Holder holder;
        switch (Judge(lockPath, holder)) {
        case Verdict::TakenOver:
            continue;
        case Verdict::Stuck:
            m_refusal = QStringLiteral("stitchwork: %1 is left from a program that no longer runs over %2, but it "
                                       "cannot be removed (%3); this start ends.\nRemove it, then start again.\n")
                            .arg(shownLock, folder, ErrorText(holder.error));
            return Claim::Blocked;
        case Verdict::NotAFile:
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
        case Verdict::Held:
            break;
        }
        if (waited.elapsed() >= waitMs) {
            const QString process = holder.pid > 0 ? QStringLiteral(" (process %1)").arg(holder.pid) : QString();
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

void SingleInstance::Accept() {
    if (m_listener < 0)
        return;
    while (m_connections < kMaxConnections) {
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
    if (m_accepting && !m_acceptPaused && m_connections < kMaxConnections) {
        m_accepting->setEnabled(true);
        // What queued meanwhile.
        QMetaObject::invokeMethod(this, &SingleInstance::Accept, Qt::QueuedConnection);
    }
}

void SingleInstance::Serve(int descriptor) {
    auto* socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        ::close(descriptor);
        delete socket;
        return;
    }
    ++m_connections;
    connect(socket, &QObject::destroyed, this, [this] {
        --m_connections;
        ResumeAccepting();
    });
    // Nothing longer than the request is ever kept.
    socket->setReadBufferSize(qint64(std::strlen(ActivateRequest)));
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Answer(socket); });
    QTimer::singleShot(IdleConnectionMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    Answer(socket);
}

void SingleInstance::Answer(QLocalSocket* socket) {
    const QByteArray request(ActivateRequest);
    const QByteArray sent = socket->peek(request.size());
    if (!request.startsWith(sent)) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    if (sent.size() < request.size())
        return;
    socket->read(request.size());
    emit activationRequested();
    socket->write(ActivatedAnswer);
    socket->flush();
    socket->disconnectFromServer();
}

} // namespace app
