// The file named on the command line, as the real program meets it: a design
// with an SVG picture opens every time (its picture is drawn only once the
// application object exists); what is no regular file, or larger than the
// reader takes, is refused at once with a message and exit code 1 (in the
// test modes; a user is told in the window), never an abort or a hang, also by
// a start that hands over to a running program.
#include "ProgramStarts.h"
#include "SvgDrawingSupport.h"

#include <QElapsedTimer>
#include <QUuid>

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
    // Found out only by reading it, while the window shows.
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

// The program's own lines of standard error: a failure found by reading comes
// once the window is made, after what Qt's platform plugin says of it.
std::string OwnLinesOf(const QString& errors) {
    QString own;
    for (const QString& line : errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (line.startsWith(QLatin1String("stitchwork: ")))
            own += line + QLatin1Char('\n');
    return own.toStdString();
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
        EXPECT_EQ(OwnLinesOf(Errors(start)), RefusalOf(refused, path));
        EXPECT_EQ(Output(start), QString()) << "no frame reported";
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

// The read slowed by the tests' own hook at a document's read, far beyond what
// the test waits: the window shows while it runs (its first frame ends the
// test mode's start, a quit), and quitting does not wait for the read.
TEST_F(CommandLineFilesTest, TheWindowShowsWhileTheFileIsReadAndQuittingDoesNotWaitForTheRead) {
    const QString design = testing_support::TestDataPath("/app/svg-picture.kyx");
    qputenv("STITCHWORK_TEST_SLOW_READ_MS", "120000");
    QElapsedTimer took;
    took.start();
    QProcess& start = Start({design}, true);
    qunsetenv("STITCHWORK_TEST_SLOW_READ_MS");
    ASSERT_TRUE(start.waitForFinished(60000)) << "the start waits for the read";
    EXPECT_LT(took.elapsed(), 30000) << "the process is gone well before the read's 120 s";
    EXPECT_EQ(start.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(start.exitCode(), 0) << Errors(start).toStdString();
    const QString output = Output(start);
    EXPECT_TRUE(output.contains(QStringLiteral("window shown"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("page CraftingMachineCanvasPage"))) << output.toStdString();
}

// A design whose picture's drawing is slowed far beyond the test by the
// drawing program's setting: the editor settles with the grey box, the
// program quits on its own (the settling test mode), and the drawing program
// it started, found by a mark in its environment, is gone with it.
TEST_F(CommandLineFilesTest, QuittingEndsThePicturesDrawing) {
    const QString design = QDir(files.path()).filePath(QStringLiteral("poppy.kyx"));
    QFile file(design);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(testing_support::HalfRedPictureDesign("Poppy"));
    file.close();
    const QByteArray mark = "STITCHWORK_TEST_DRAWING_MARK=" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    qputenv("STITCHWORK_TEST_DRAWING_MARK", mark.mid(mark.indexOf('=') + 1));
    qputenv("STITCHWORK_TEST_SVG_DRAW_DELAY_MS", "120000");
    qputenv("STITCHWORK_SVG_DRAW_LIMIT_MS", "120000");
    qputenv("STITCHWORK_EXIT_WHEN_SETTLED", "CraftingMachineCanvasPage");
    QProcess& start = Start({design});
    for (const char* name : {"STITCHWORK_TEST_DRAWING_MARK", "STITCHWORK_TEST_SVG_DRAW_DELAY_MS",
                             "STITCHWORK_SVG_DRAW_LIMIT_MS", "STITCHWORK_EXIT_WHEN_SETTLED"})
        qunsetenv(name);
    bool seen = false;
    ASSERT_TRUE(WaitFor([&] {
        seen = seen || !testing_support::DrawingChildren(0, mark).empty();
        return start.state() == QProcess::NotRunning;
    })) << "the program waits for the drawing";
    EXPECT_EQ(start.exitCode(), 0) << Errors(start).toStdString();
    EXPECT_TRUE(Output(start).contains(QStringLiteral("page CraftingMachineCanvasPage, settled after")));
    EXPECT_TRUE(seen) << "the picture was being drawn while the editor settled";
    EXPECT_TRUE(WaitFor([&] { return testing_support::DrawingChildren(0, mark).empty(); }, 3000))
        << "a drawing outlived the program";
}

} // namespace
