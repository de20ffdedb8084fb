// The file named on the command line, as the real program meets it: a design
// with an SVG picture opens every time (its picture is drawn only once the
// application object exists); what is no regular file, or larger than the
// reader takes, is refused at once with a message and exit code 1, never an
// abort or a hang, also by a start that hands over to a running program.
#include "ProgramStarts.h"

#include <QElapsedTimer>

#include <sys/stat.h>

namespace {

struct RefusedFile {
    const char* name;
    // The file in `folder`; its path.
    std::function<QString(const QDir& folder)> make;
    // What the start writes to standard error, %1 standing for the path.
    const char* refusal;
};

const RefusedFile kRefusedFiles[] = {
    {"an endless device", [](const QDir&) { return QStringLiteral("/dev/zero"); },
     "stitchwork: cannot read %1: it is a device, not a file\n"},
    {"a named pipe nobody writes",
     [](const QDir& folder) {
         const QString pipe = folder.filePath(QStringLiteral("pipe.kyx"));
         EXPECT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
         return pipe;
     },
     "stitchwork: cannot read %1: it is a named pipe, not a file\n"},
    {"a folder",
     [](const QDir& folder) {
         const QString inner = folder.filePath(QStringLiteral("folder.kyx"));
         EXPECT_TRUE(QDir().mkpath(inner));
         return inner;
     },
     "stitchwork: cannot read %1: it is a folder\n"},
    {"a file of 5 GiB",
     [](const QDir& folder) {
         QFile sparse(folder.filePath(QStringLiteral("huge.kyx")));
         EXPECT_TRUE(sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64(5) << 30));
         return sparse.fileName();
     },
     "stitchwork: cannot open %1: Failed in OpenKYX - the file is larger than 1 GiB.\n"},
    // Found out only by reading it, while the window is prepared: the window is never made.
    {"a picture, not a design",
     [](const QDir& folder) {
         const QString picture = folder.filePath(QStringLiteral("picture.kyx"));
         EXPECT_TRUE(QFile::copy(testing_support::TestDataPath("/document/images/dot-8x8.png"), picture));
         return picture;
     },
     "stitchwork: %1 is not a kyx file\n"},
};

std::string RefusalOf(const RefusedFile& refused, const QString& path) {
    return QString::fromLatin1(refused.refusal).arg(path).toStdString();
}

class CommandLineFilesTest : public ProgramStarts {
protected:
    QTemporaryDir files;
};

TEST_F(CommandLineFilesTest, WhatIsNoRegularFileOrIsOverTheCapIsRefusedAtOnce) {
    for (const RefusedFile& refused : kRefusedFiles) {
        SCOPED_TRACE(refused.name);
        const QString path = refused.make(QDir(files.path()));
        QElapsedTimer took;
        took.start();
        QProcess& start = Start({path}, true);
        ASSERT_TRUE(start.waitForFinished(30000)) << "it hangs";
        EXPECT_EQ(start.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(start.exitCode(), 1);
        EXPECT_EQ(Errors(start).toStdString(), RefusalOf(refused, path));
        EXPECT_EQ(Output(start), QString()) << "no window shown";
        EXPECT_LT(took.elapsed(), 10000);
    }
}

// Only its kind is looked at: a writer waiting on a named pipe keeps waiting
// (opening the pipe would have let it write and go on).
TEST_F(CommandLineFilesTest, ANamedPipeIsRefusedWithoutBeingOpened) {
    const QString path = kRefusedFiles[1].make(QDir(files.path()));
    QProcess writer;
    writer.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo design > \"$0\""), path});
    ASSERT_TRUE(writer.waitForStarted(10000));
    QProcess& start = Start({path}, true);
    ASSERT_TRUE(start.waitForFinished(30000)) << "it hangs";
    EXPECT_EQ(Errors(start).toStdString(), RefusalOf(kRefusedFiles[1], path));
    EXPECT_TRUE(StillRunning(writer)) << "the pipe was opened";
    writer.kill();
    writer.waitForFinished(10000);
}

TEST_F(CommandLineFilesTest, ALaterStartGivenWhatCannotBeReadSaysSoAndEnds) {
    QProcess& running = Start({QStringLiteral("--page"), QStringLiteral("AboutPage")});
    ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(SocketFile()); }));
    const RefusedFile& pipe = kRefusedFiles[1];
    const QString path = pipe.make(QDir(files.path()));
    QProcess& later = Start({path});
    ASSERT_TRUE(later.waitForFinished(30000)) << "it hangs";
    EXPECT_EQ(later.exitCode(), 1);
    EXPECT_EQ(Output(later).toStdString(), kBroughtToFront + ("stitchwork: " + path).toStdString() +
                                               " was handed to the running window\n");
    EXPECT_EQ(Errors(later).toStdString(), RefusalOf(pipe, path));
    EXPECT_TRUE(StillRunning(running));
}

// Drawing its picture while the application object was being made crashed
// about every other start offscreen (every start on a display).
TEST_F(CommandLineFilesTest, ADesignWithAnSvgPictureOpensEveryTime) {
    const QString design = testing_support::TestDataPath("/app/svg-picture.kyx");
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run);
        QProcess& start = Start({design}, true);
        ASSERT_TRUE(start.waitForFinished(60000));
        EXPECT_EQ(start.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(start.exitCode(), 0) << Errors(start).toStdString();
        EXPECT_TRUE(Output(start).contains(QStringLiteral("page CraftingMachineCanvasPage")));
    }
}

} // namespace
