#include "shell/platform/AppFileService.h"
#include "shell/platform/ISaveFilePicker.h"
#include "shell/platform/UserFileWrites.h"
#include "shell/preferences/SettingsPreferences.h"
#include "TestPaths.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace shell;

namespace {

// Stands in for the dialog: answers a path, or none for a cancel, and records the request.
struct AnsweringPicker final : ISaveFilePicker {
    std::optional<QString> answer;
    QStringList asked;
    std::optional<QString> PickSaveFile(const QString& suggestedFileName, const QString& choiceName,
                                        const QStringList& choices) override {
        asked = {suggestedFileName, choiceName, choices.join(',')};
        return answer;
    }
};

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class AppFileServiceTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    std::shared_ptr<AnsweringPicker> picker = std::make_shared<AnsweringPicker>();
    AppFileService service{picker};
};

} // namespace

TEST_F(AppFileServiceTest, CopyOfAFileReplacesThePickedFileWhole) {
    writeFile(path("source.kyx"), "abc");
    writeFile(path("target.kyx"), QByteArray(10 * 1024, 'x'));
    picker->answer = path("target.kyx");
    const FileSaveStatus status = QCoro::waitFor(
        service.SaveFile(QString(path("source.kyx")), QString("My project"), QString("KYX File"), QStringList{".kyx"}));
    EXPECT_EQ(status, FileSaveStatus::Success);
    EXPECT_EQ(readAll(path("target.kyx")), "abc");
    EXPECT_EQ(picker->asked, (QStringList{"My project", "KYX File", ".kyx"}));
}

TEST_F(AppFileServiceTest, CancelOrMissingSourceWritesNothing) {
    writeFile(path("source.kyx"), "abc");
    writeFile(path("target.kyx"), "old");
    picker->answer.reset();
    EXPECT_EQ(QCoro::waitFor(service.SaveFile(QString(path("source.kyx")), QString("n"), QString("KYX File"),
                                              QStringList{".kyx"})),
              FileSaveStatus::OperationCancelled);
    picker->answer = path("target.kyx");
    EXPECT_EQ(QCoro::waitFor(service.SaveFile(QString(path("missing.kyx")), QString("n"), QString("KYX File"),
                                              QStringList{".kyx"})),
              FileSaveStatus::Failed);
    EXPECT_EQ(readAll(path("target.kyx")), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(AppFileServiceTest, BytesGiveTheSavedNameAndFolder) {
    picker->answer = path("copy.kyx");
    const SavedFileLocation saved = QCoro::waitFor(
        service.SaveFile(QByteArray("data"), QString("copy"), QString("KYX File"), QStringList{".kyx"}));
    EXPECT_EQ(saved.first, "copy.kyx");
    EXPECT_EQ(saved.second, QDir(dir.path()).absolutePath());
    EXPECT_EQ(readAll(path("copy.kyx")), "data");

    picker->answer.reset();
    const SavedFileLocation cancelled = QCoro::waitFor(
        service.SaveFile(QByteArray("data"), QString("copy"), QString("KYX File"), QStringList{".kyx"}));
    EXPECT_FALSE(cancelled.first || cancelled.second);
}

TEST_F(AppFileServiceTest, FailedWriteKeepsTheOldContent) {
    // The folder of the target cannot take the temporary file written first.
    QDir(dir.path()).mkdir("locked");
    writeFile(path("locked/target.kyx"), "old content");
    QFile::setPermissions(path("locked"), QFile::ReadOwner | QFile::ExeOwner);
    if (QFile(path("locked/probe")).open(QIODevice::WriteOnly)) GTEST_SKIP() << "running with permission to write anywhere";
    picker->answer = path("locked/target.kyx");
    const SavedFileLocation saved = QCoro::waitFor(
        service.SaveFile(QByteArray("new"), QString("target"), QString("KYX File"), QStringList{".kyx"}));
    EXPECT_FALSE(saved.first || saved.second);
    EXPECT_EQ(readAll(path("locked/target.kyx")), "old content");
    QFile::setPermissions(path("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(AppFileServiceTest, TextIntoAnExistingFileOfAFolder) {
    writeFile(path("notes.json"), QByteArray(4096, 'z'));
    struct Case { QString folder; QString name; QString extension; FileSaveStatus status; };
    const Case cases[] = {
        {dir.path(), "notes", ".json", FileSaveStatus::Success},
        {dir.path(), "notes", "json", FileSaveStatus::Success},
        {dir.path(), "absent", ".json", FileSaveStatus::FileDoesNotExsist},
        {dir.path(), "../notes", ".json", FileSaveStatus::FileDoesNotExsist},
        {path("no-such-folder"), "notes", ".json", FileSaveStatus::Failed},
        {QString(), "notes", ".json", FileSaveStatus::Failed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QCoro::waitFor(service.SaveFile(QString(u8"Grüße ✂"), c.folder, c.name, c.extension)), c.status)
            << c.folder.toStdString() << " " << c.name.toStdString() << c.extension.toStdString();
    }
    EXPECT_EQ(readAll(path("notes.json")), QString(u8"Grüße ✂").toUtf8()); // UTF-8, no byte-order mark
    EXPECT_FALSE(QFile::exists(path("absent.json")));
}

TEST_F(AppFileServiceTest, RenamingInPlaceAlwaysFails) {
    writeFile(path("old.kyx"), "x");
    EXPECT_EQ(QCoro::waitFor(service.SaveFile(dir.path(), QString("Title"), QString("old.kyx"))), FileSaveStatus::Failed);
    EXPECT_EQ(readAll(path("old.kyx")), "x");
}

// A save killed between its whole temporary and the rename (a real SIGKILL in
// a child): the file is whole, and the next start or the next save removes
// the temporary; a file of the user's that only looks like one stays.
TEST_F(AppFileServiceTest, AKilledSaveLeavesNothingBesideTheFileAfterTheNextStartOrSave) {
    const QString settings = path("settings.ini");
    QDir(dir.path()).mkdir("Designs");
    const QDir designs(path("Designs"));
    const QStringList usersOwn{"design.kyx", "design.kyx.pUMMSn", "design.kyx.Ab12Cd.stitchwork-save"};
    for (const QString& name : usersOwn) writeFile(designs.filePath(name), "old");
    const auto killedSave = [&] {
        QProcess child;
        child.start(testing_support::ProgramPath("save-kill-child"),
                    {designs.filePath("design.kyx"), settings, QString::number(6 * 1024 * 1024)});
        ASSERT_TRUE(child.waitForFinished(60000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardError().toStdString();
        EXPECT_EQ(readAll(designs.filePath("design.kyx")), "old") << "the file stays whole";
        EXPECT_EQ(designs.entryList(QDir::Files | QDir::Hidden).size(), usersOwn.size() + 1) << "the temporary stays";
    };
    const struct {
        const char* name;
        std::function<void(std::shared_ptr<SettingsPreferences>)> next;
    } cases[] = {
        {"the next start", [](std::shared_ptr<SettingsPreferences> preferences) {
             UserFileWrites::RemoveLeftovers(*preferences);
         }},
        {"the next save, of another file", [&](std::shared_ptr<SettingsPreferences> preferences) {
             writeFile(path("other.kyx"), "x");
             AppFileService next(picker, preferences);
             EXPECT_EQ(QCoro::waitFor(next.SaveFile(QString("new"), dir.path(), QString("other"), QString(".kyx"))),
                       FileSaveStatus::Success);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        killedSave();
        c.next(std::make_shared<SettingsPreferences>(settings));
        QStringList expected = usersOwn;
        expected.sort();
        EXPECT_EQ(designs.entryList(QDir::Files | QDir::Hidden, QDir::Name).join(", ").toStdString(),
                  expected.join(", ").toStdString());
    }
}

// What is not a regular file is never replaced by one, whoever saves: a
// folder, a named pipe (never opened: a write would wait for a reader), a
// socket or a device of the chosen name is left, writable or not, on the road
// Save As takes and on the one Save takes, and the failure says what it is.
TEST_F(AppFileServiceTest, WhatIsNotARegularFileIsNeverReplaced) {
    const QString folder = path("folder.kyx");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString pipe = path("pipe.kyx");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
    const QString socketPath = path("socket.kyx");
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(socketPath);
    ASSERT_LT(std::size_t(encoded.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, encoded.constData(), std::size_t(encoded.size()));
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const QString device = path("device.kyx");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), device));
    const auto kind = [](const QString& file) {
        struct stat status {};
        return ::lstat(QFile::encodeName(file).constData(), &status) == 0 ? int(status.st_mode & S_IFMT) : -1;
    };
    const struct {
        QString target;
        int kind; // as it stands before and after
    } cases[] = {
        {folder, S_IFDIR}, {pipe, S_IFIFO}, {socketPath, S_IFSOCK}, {device, S_IFLNK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        ASSERT_EQ(kind(c.target), c.kind);
        EXPECT_EQ(UserFileWrites::RefusalOf(c.target), SaveFailureReason::NotRegularFile);
        EXPECT_FALSE(UserFileWrites::MayReplace(c.target));
        picker->answer = c.target;
        const SavedFileLocation saved = QCoro::waitFor(
            service.SaveFile(QByteArray("new"), QString("target"), QString("KYX File"), QStringList{".kyx"}));
        EXPECT_FALSE(saved.first);
        ASSERT_TRUE(saved.failure);
        EXPECT_EQ(int(saved.failure->reason), int(SaveFailureReason::NotRegularFile));
        const std::optional<SaveFailure> over = QCoro::waitFor(service.SaveOverFile(QByteArray("new"), c.target));
        ASSERT_TRUE(over);
        EXPECT_EQ(int(over->reason), int(SaveFailureReason::NotRegularFile)) << "there, though not a file";
        EXPECT_EQ(kind(c.target), c.kind);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 3) << "no temporary stays";
    ::close(socket);
}

// Saving over a file keeps its mode bits exactly, and a file this user may not
// write is left as it was, whoever runs the save: as root, which passes every
// access check, a file with no write bit for anyone is refused all the same.
TEST_F(AppFileServiceTest, AWriteProtectedFileIsRefusedAndEveryReplacedFileKeepsItsMode) {
    const struct {
        QFileDevice::Permissions mode;
        bool saved;
    } cases[] = {
        {QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther, false},                     // 0444
        {QFile::ReadOwner, false},                                                          // 0400
        {QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther, true}, // 0644
        {QFile::ReadOwner | QFile::WriteOwner, true},                                       // 0600
        {QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
             QFile::ReadOther | QFile::ExeOther,
         true},                                                                             // 0755
        {QFile::WriteOwner, true},                                                          // 0200
    };
    const auto modeBits = [](const QString& file) {
        struct stat status {};
        return ::stat(QFile::encodeName(file).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
    };
    for (const auto& c : cases) {
        const QString target = path("target.kyx");
        QFile::remove(target);
        writeFile(target, "old");
        ASSERT_TRUE(QFile::setPermissions(target, c.mode));
        const int before = modeBits(target);
        SCOPED_TRACE(QString::number(before, 8).toStdString());
        EXPECT_EQ(UserFileWrites::MayReplace(target), c.saved);
        // The road Save As takes (a picked place) and the one Save takes (the project's own file).
        picker->answer = target;
        const SavedFileLocation saved = QCoro::waitFor(
            service.SaveFile(QByteArray("new"), QString("target"), QString("KYX File"), QStringList{".kyx"}));
        EXPECT_EQ(bool(saved.first), c.saved);
        EXPECT_EQ(QCoro::waitFor(service.SaveFile(QString("newer"), dir.path(), QString("target"), QString(".kyx"))),
                  c.saved ? FileSaveStatus::Success : FileSaveStatus::FileDoesNotExsist);
        EXPECT_EQ(modeBits(target), before);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(readAll(target), c.saved ? "newer" : "old");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"target.kyx"})
            << "no temporary stays";
    }
}

// Root saving over a user's file hands it back to that user: a save must not
// leave the user a file of root's that they can no longer change.
TEST_F(AppFileServiceTest, ASaveByRootKeepsTheFilesOwner) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const QString target = path("theirs.kyx");
    writeFile(target, "old");
    ASSERT_EQ(::chown(QFile::encodeName(target).constData(), 65534, 65534), 0);
    EXPECT_EQ(QCoro::waitFor(service.SaveFile(QString("new"), dir.path(), QString("theirs"), QString(".kyx"))),
              FileSaveStatus::Success);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
    EXPECT_EQ(readAll(target), "new");
}

// The save dialog (Qt's own, offscreen, in a child with the widgets it needs)
// does not take a write-protected file or what is no regular file (a named
// pipe, which a write would wait on for ever): after Qt's own "replace?" it
// says why and asks again; a file that can be written is taken.
TEST_F(AppFileServiceTest, TheSaveDialogSaysWhyAFileCannotBeReplacedAndAsksAgain) {
    const struct {
        const char* name;
        QFileDevice::Permissions mode; // none: a named pipe
        QString output;
    } cases[] = {
        {"design.kyx", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther,
         "message: design.kyx is write-protected and cannot be replaced. Choose another name or folder.\n"
         "dialogs: 2\npicked: none\n"},
        {"design.kyx", QFile::ReadOwner | QFile::WriteOwner, "dialogs: 1\npicked: " + path("design.kyx") + "\n"},
        {"fifo.kyx", {},
         "message: fifo.kyx is not a regular file and cannot be replaced. Choose another name or folder.\n"
         "dialogs: 2\npicked: none\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output.toStdString());
        const QString target = path(QString::fromLatin1(c.name));
        QFile::remove(target);
        if (c.mode) {
            writeFile(target, "old");
            ASSERT_TRUE(QFile::setPermissions(target, c.mode));
        } else {
            ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0666), 0);
        }
        QProcess child;
        child.start(testing_support::ProgramPath("save-dialog-child"), {target});
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromUtf8(child.readAllStandardOutput()).toStdString(), c.output.toStdString());
        if (c.mode) {
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
            EXPECT_EQ(readAll(target), "old");
        } else {
            struct stat status {};
            EXPECT_TRUE(::stat(QFile::encodeName(target).constData(), &status) == 0 && S_ISFIFO(status.st_mode));
        }
    }
}
