#pragma once
// A small disk of its own for write failures a test can make real: a tmpfs
// mounted at a new folder in a mount namespace of the calling thread's own,
// so nothing of it shows outside the thread or outlives the process. Made
// full, the next write there fails with "no space"; made read-only, nothing
// can be created there, for root too (mode bits would not stop root). It
// needs the right to mount (the tests run as root); where it cannot be
// made, Why() says so and the test skips.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testing_support {

class SmallDisk {
public:
    // kibibytes: the disk's size; the folder is made when missing.
    explicit SmallDisk(const QString& folder, int kibibytes = 256) : m_folder(QDir::cleanPath(folder)) {
        if (!QDir().mkpath(m_folder)) {
            m_why = QStringLiteral("cannot make ") + m_folder;
            return;
        }
        if (!OwnNamespace()) {
            m_why = QStringLiteral("no mount namespace of its own: ") + QString::fromUtf8(std::strerror(errno));
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k,mode=0777";
        if (::mount("stitchwork-test", Path(), "tmpfs", 0, options.constData()) != 0) {
            m_why = QStringLiteral("cannot mount a tmpfs: ") + QString::fromUtf8(std::strerror(errno));
            return;
        }
        m_mounted = true;
    }
    ~SmallDisk() {
        if (m_mounted)
            ::umount2(Path().constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return m_mounted; }
    QString Why() const { return m_why; }
    QString Folder() const { return m_folder; }

    // Writes a filler until the disk takes no more page.
    bool Fill() {
        const QByteArray filler = Path() + "/.filler";
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'f');
        while (::write(fd, block.constData(), static_cast<size_t>(block.size())) > 0) {
        }
        const bool full = errno == ENOSPC;
        ::close(fd);
        return full;
    }
    // Read-only, or writable again without the filler.
    bool SetReadOnly(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        if (::mount(nullptr, Path().constData(), nullptr, flags, nullptr) != 0)
            return false;
        if (!readOnly)
            QFile::remove(m_folder + QStringLiteral("/.filler"));
        return true;
    }

private:
    QByteArray Path() const { return QFile::encodeName(m_folder); }
    // Once per thread: its own copy of the mounts, none of them shared back.
    static bool OwnNamespace() {
        thread_local bool own = false;
        if (!own)
            own = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        return own;
    }

    QString m_folder;
    QString m_why;
    bool m_mounted = false;
};

} // namespace testing_support
