#pragma once
// Runs one test of this binary again in a child process without the test's
// keyring: its own home folder, no display, the given session bus (none:
// no session bus at all) and a marker variable the child checks. The keyring
// library keeps its first bus connection for the whole process, so a start
// without a keyring needs a process of its own.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testing_support {

struct ChildRun {
    bool finished = false;
    int exitCode = -1;
    QString output;
    // Whether gtest ran the one test and it passed.
    bool Passed() const { return finished && exitCode == 0 && output.contains(QLatin1String("[  PASSED  ] 1 test")); }
};

inline ChildRun RunKeyringlessChild(const QString& home, const QString& busAddress, const char* marker,
                                    const QString& sourceFile, const QString& filter, int timeoutMs) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    if (!busAddress.isEmpty())
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    env.insert(QString::fromLatin1(marker), QStringLiteral("1"));
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        env.insert(QString::fromLatin1(variable), home);
    env.remove(QStringLiteral("DISPLAY"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--source-file=") + sourceFile, QStringLiteral("--gtest_filter=") + filter});
    ChildRun run;
    run.finished = child.waitForFinished(timeoutMs);
    if (!run.finished) {
        child.kill();
        child.waitForFinished();
    }
    run.exitCode = child.exitCode();
    run.output = QString::fromUtf8(child.readAll());
    return run;
}

// Every file under `folder`, relative to it.
inline QStringList FilesUnder(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    return files;
}

} // namespace testing_support
