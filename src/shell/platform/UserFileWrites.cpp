#include "shell/platform/UserFileWrites.h"

#include "core/IPreferences.h"

#include <QDebug>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shell::UserFileWrites {
namespace {

const QString Suffix = QStringLiteral(".stitchwork-save");

QString Journal() { return QString::fromLatin1(JournalKey); }

QStringList Listed(const core::IPreferences& journal) {
    return journal.Get(Journal(), QString()).split(u'\n', Qt::SkipEmptyParts);
}

void SetListed(core::IPreferences& journal, const QStringList& paths) {
    if (paths.isEmpty())
        journal.Remove(Journal());
    else
        journal.Set(Journal(), paths.join(u'\n'));
}

QString TemporaryBeside(const QString& path) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString tag;
    for (int i = 0; i < 6; ++i)
        tag += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return path + u'.' + tag + Suffix;
}

void Unlist(core::IPreferences* journal, const QString& temporary) {
    if (!journal)
        return;
    QStringList listed = Listed(*journal);
    listed.removeAll(temporary);
    SetListed(*journal, listed);
}

// Fills the temporary, which must not exist yet: a file of the user's is never
// opened. `created` tells whether it was made here, so only then is it removed.
// The temporary takes the replaced file's owner and mode bits as they are.
// Plain system calls, so a failure keeps its errno for the message.
std::optional<SaveFailure> Fill(const QString& temporary, const QString& target, const QByteArray& bytes,
                                const struct stat* replaced, bool& created) {
    const int fd = ::open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    created = fd >= 0;
    if (!created) {
        const int error = errno;
        qWarning() << "saving" << target << "failed:" << qt_error_string(error);
        return FailureOf(target, error);
    }
    if (replaced) {
        // Root hands the file back to its owner; a user keeps its group where a member of it.
        if (::fchown(fd, replaced->st_uid, replaced->st_gid) != 0)
            (void)::fchown(fd, static_cast<uid_t>(-1), replaced->st_gid);
        (void)::fchmod(fd, replaced->st_mode & 07777);
    }
    int error = 0;
    for (qsizetype done = 0; done < bytes.size() && !error;) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (wrote > 0)
            done += wrote;
        else if (wrote < 0 && errno != EINTR)
            error = errno;
    }
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error && errno != EINTR)
        error = errno;
    if (!error)
        return std::nullopt;
    qWarning() << "saving" << target << "failed:" << qt_error_string(error);
    return FailureOf(target, error);
}

} // namespace

bool IsTemporaryName(const QString& fileName) {
    static const QRegularExpression pattern(QStringLiteral(R"(^.+\.[A-Za-z0-9]{6}\.stitchwork-save$)"));
    return pattern.match(fileName).hasMatch();
}

std::optional<SaveFailureReason> RefusalOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt; // nothing there to replace
    if (!S_ISREG(status.st_mode))
        return SaveFailureReason::NotRegularFile; // a folder, a device or a pipe is never replaced by a file
    // Root passes every access check, so only the mode bits can say that a
    // file is write-protected: a file nobody may write is left alone by root too.
    const bool writable = ::geteuid() == 0
                              ? (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0
                              : ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
    if (!writable)
        return SaveFailureReason::WriteProtected;
    return std::nullopt;
}

bool MayReplace(const QString& path) { return !RefusalOf(path); }

SaveFailure FailureOf(const QString& path, int error) {
    SaveFailure failure{path, SaveFailureReason::Other, qt_error_string(error)};
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        failure.reason = SaveFailureReason::FolderNotWritable;
        break;
    case ENOSPC:
    case EDQUOT:
        failure.reason = SaveFailureReason::DiskFull;
        break;
    case ENOENT:
    case ENOTDIR:
        failure.reason = QFileInfo(path).absoluteDir().exists() ? SaveFailureReason::Other
                                                                 : SaveFailureReason::FolderGone;
        break;
    default:
        break;
    }
    return failure;
}

bool Write(const QString& asked, const QByteArray& bytes, core::IPreferences* journal,
           const std::function<void()>& beforeRename) {
    return !WriteOrSayWhy(asked, bytes, journal, beforeRename);
}

std::optional<SaveFailure> WriteOrSayWhy(const QString& asked, const QByteArray& bytes, core::IPreferences* journal,
                                         const std::function<void()>& beforeRename) {
    if (journal)
        RemoveLeftovers(*journal);
    // A link keeps pointing at the file it names; the file is replaced.
    const QFileInfo askedInfo(asked);
    const QString path = askedInfo.isSymLink() ? askedInfo.symLinkTarget() : asked;
    if (!QFileInfo(path).absoluteDir().exists()) {
        qWarning() << "saving" << path << "failed: its folder is gone";
        return SaveFailure{path, SaveFailureReason::FolderGone, QString()};
    }
    if (const std::optional<SaveFailureReason> refusal = RefusalOf(path)) {
        qWarning() << "saving" << path << "refused:"
                   << (*refusal == SaveFailureReason::NotRegularFile ? "it is not a regular file"
                                                                     : "the file is write-protected");
        return SaveFailure{path, *refusal, QString()};
    }
    struct stat replaced {};
    const bool replacing = ::stat(QFile::encodeName(path).constData(), &replaced) == 0 && S_ISREG(replaced.st_mode);
    const QString temporary = TemporaryBeside(path);
    // Listed before it exists: a kill at any later moment leaves it found.
    if (journal)
        SetListed(*journal, Listed(*journal) << temporary);
    bool created = false;
    if (std::optional<SaveFailure> failure =
            Fill(temporary, path, bytes, replacing ? &replaced : nullptr, created)) {
        if (created)
            QFile::remove(temporary);
        Unlist(journal, temporary);
        return failure;
    }
    if (beforeRename)
        beforeRename();
    // rename(2) replaces the file in one step.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        const int error = errno;
        qWarning() << "saving" << path << "failed:" << qt_error_string(error);
        QFile::remove(temporary);
        Unlist(journal, temporary);
        return FailureOf(path, error);
    }
    Unlist(journal, temporary);
    return std::nullopt;
}

void RemoveLeftovers(core::IPreferences& journal) {
    const QStringList listed = Listed(journal);
    if (listed.isEmpty())
        return;
    QStringList kept;
    for (const QString& temporary : listed) {
        const QFileInfo file(temporary);
        if (!IsTemporaryName(file.fileName()) || !file.isFile())
            continue;
        if (!QFile::remove(temporary)) {
            qWarning() << "an unfinished save's temporary stays:" << temporary;
            kept << temporary;
        }
    }
    SetListed(journal, kept);
}

} // namespace shell::UserFileWrites
