// Started where there is no display, the real program says so and ends with
// 2, advising the command it was run as under a virtual display: the program
// as it was named and its arguments, quoted for a shell where they need it, or
// what the script that started it says it ran.
#include "TestPaths.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct StartWithoutDisplay {
    const char* name;
    // How it is started: through sh, the program standing in $0 (its path) and $1 (its folder).
    const char* shell;
    const char* startedAs; // STITCHWORK_STARTED_AS; none when null
    // The command advised, $PROGRAM standing for the program's path.
    const char* advised;
};

const StartWithoutDisplay kStarts[] = {
    {"by its path", "exec \"$0\"", nullptr, "$PROGRAM"},
    {"by its name on the PATH", "PATH=\"$1:$PATH\" exec stitchwork", nullptr, "stitchwork"},
    {"on a file whose name needs quoting", "exec \"$0\" \"/tmp/Anna's design (2).kyx\"", nullptr,
     "$PROGRAM '/tmp/Anna'\\''s design (2).kyx'"},
    {"on a page with a parameter", "exec \"$0\" --page AboutPage key=value", nullptr,
     "$PROGRAM --page AboutPage key=value"},
    {"by a script that says what it ran", "exec \"$0\" /work/notes.kyx", "scripts/run /work/notes.kyx",
     "scripts/run /work/notes.kyx"},
};

TEST(NoDisplayAdvice, TheAdviceNamesTheCommandThatWasRun) {
    const QString program = testing_support::ProgramPath("stitchwork");
    for (const StartWithoutDisplay& start : kStarts) {
        SCOPED_TRACE(start.name);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "STITCHWORK_STARTED_AS"})
            env.remove(QString::fromLatin1(name));
        if (start.startedAs)
            env.insert(QStringLiteral("STITCHWORK_STARTED_AS"), QString::fromLatin1(start.startedAs));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromUtf8(start.shell), program,
                                                  QFileInfo(program).absolutePath()});
        ASSERT_TRUE(process.waitForFinished(30000)) << "it hangs";
        EXPECT_EQ(process.exitCode(), 2);
        const QString advised = QString::fromUtf8(start.advised).replace(QStringLiteral("$PROGRAM"), program);
        EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()).toStdString(),
                  ("stitchwork: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                   "Run it from a desktop session, or under a virtual display: xvfb-run -a " +
                   advised + "\n")
                      .toStdString());
    }
}

} // namespace
