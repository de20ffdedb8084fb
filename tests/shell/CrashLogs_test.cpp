// Crash-log files, their pruning, the attachments of the next report and the
// toolkit-warning listener, on real files with the real local reporter.
#include "shell/crash/CrashLogs.h"
#include "shell/crash/LocalCrashReporter.h"
#include "shell/crash/LoggingListeners.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>

using namespace shell;

namespace {

Q_LOGGING_CATEGORY(lcBinding, "Binding")

class CrashLogsTest : public ::testing::Test {
protected:
    QString Write(const QString& name, const QByteArray& text) {
        auto file = logs.GenerateFileStreamForLogging(name);
        EXPECT_NE(file, nullptr);
        file->write(text);
        const QString path = file->fileName();
        file->close();
        // Creation times must differ for "newest" to mean something.
        QThread::msleep(15);
        return QFileInfo(path).fileName();
    }
    QStringList Files() const { return QDir(logs.loggingRoot()).entryList(QDir::Files, QDir::Name); }
    QList<QJsonObject> Reports() const {
        QList<QJsonObject> reports;
        QDir folder(reporter.ReportsFolder());
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            reports << QJsonDocument::fromJson(file.readAll()).object();
        }
        return reports;
    }

    QTemporaryDir dir;
    CrashLogs logs{dir.path()};
    LocalCrashReporter reporter{dir.path()};
};

TEST_F(CrashLogsTest, FilesAreNamedByNameAndGuidInTheCreatedFolder) {
    EXPECT_TRUE(QDir(logs.loggingRoot()).exists());
    EXPECT_EQ(QFileInfo(logs.loggingRoot()).fileName(), "crash-attachments");
    const QString name = Write("usb", "x");
    EXPECT_EQ(name.size(), QString("usb-").size() + 36 + 4) << name.toStdString();
    EXPECT_EQ(CrashLogs::LogName(name), "usb");
    EXPECT_EQ(CrashLogs::LogName("plain.txt"), "plain");
}

TEST_F(CrashLogsTest, PruningKeepsTheNewestFileOfEachName) {
    struct Case {
        QStringList names;  // in order of creation
        QList<int> kept;    // indexes into names
    };
    const Case cases[] = {
        {{"usb", "usb", "usb"}, {2}},
        {{"usb", "wifi", "usb", "wifi"}, {2, 3}},
        {{"usb"}, {0}},
    };
    for (const Case& c : cases) {
        for (const QString& file : Files())
            QFile::remove(QDir(logs.loggingRoot()).filePath(file));
        QStringList written;
        for (const QString& name : c.names)
            written << Write(name, name.toUtf8());
        logs.ReduceCrashLogs();
        QStringList expected;
        for (int index : c.kept)
            expected << written[index];
        expected.sort();
        EXPECT_EQ(Files(), expected) << c.names.join(",").toStdString();
    }
}

TEST_F(CrashLogsTest, TheNextReportCarriesEachFileOnceAsPlainText) {
    logs.MaybeRegisterCrashAttachments(reporter);
    reporter.TrackError("empty folder");
    const QString name = Write("usb", "b'A\\x27'");
    reporter.TrackError("with a log");
    reporter.TrackError("after it");

    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 3);
    QMap<QString, QJsonArray> attachments;
    for (const QJsonObject& report : reports)
        attachments[report["error"].toString()] = report["attachments"].toArray();
    EXPECT_TRUE(attachments["empty folder"].isEmpty());
    EXPECT_TRUE(attachments["after it"].isEmpty());
    ASSERT_EQ(attachments["with a log"].size(), 1);
    const QJsonObject attached = attachments["with a log"][0].toObject();
    EXPECT_EQ(attached["fileName"].toString(), name);
    EXPECT_EQ(attached["contentType"].toString(), "text/plain");
    EXPECT_EQ(attached["content"].toString(), "b'A\\x27'");
    EXPECT_TRUE(Files().isEmpty()) << "deleted once the report carrying it was stored";
}

// A report file as the reporter names it, the i-th one second after the one before, long ago.
QString OldReportName(int i) {
    const QString minutesSeconds =
        QStringLiteral("%1%2").arg(i / 60, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'));
    return "20000301-12" + minutesSeconds + "000-" + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".json";
}

// The reports folder keeps the newest reports, by count and by size, when a
// reporter starts and after each report; files of other names stay.
TEST_F(CrashLogsTest, TheReportsFolderKeepsOnlyTheNewestReports) {
    constexpr qint64 large = 1536 * 1024;
    struct Case {
        const char* name;
        QList<qint64> sizes; // of the reports laid down, oldest first
        QList<int> kept;     // indexes into sizes
    };
    QList<int> lastTwenty;
    for (int i = 5; i < 25; ++i)
        lastTwenty << i;
    const Case cases[] = {
        {"fewer than the count", {10, 10, 10}, {0, 1, 2}},
        {"beyond the count", QList<qint64>(25, 10), lastTwenty},
        {"beyond the size", {10, large, 10, large}, {2, 3}},
        {"the newest larger than the size alone", {10, 3 * 1024 * 1024}, {1}},
    };
    QDir folder(reporter.ReportsFolder());
    const QStringList others{QStringLiteral("notes.txt"), QStringLiteral("20000301-120000000-short.json")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name : folder.entryList(QDir::Files))
            ASSERT_TRUE(folder.remove(name));
        QStringList names;
        for (int i = 0; i < c.sizes.size(); ++i) {
            names << OldReportName(i);
            QFile file(folder.filePath(names.back()));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(c.sizes[i], 'x'));
        }
        for (const QString& name : others) {
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        LocalCrashReporter starting{dir.path()};
        QStringList expected = others;
        for (int index : c.kept)
            expected << names[index];
        expected.sort();
        EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name), expected);
    }

    // A flood of warnings after the twenty kept: the twenty newest are the flood's.
    for (const QString& name : folder.entryList(QDir::Files))
        ASSERT_TRUE(folder.remove(name));
    for (int i = 0; i < LocalCrashReporter::KeptReports; ++i) {
        QFile file(folder.filePath(OldReportName(i)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{}");
    }
    for (int i = 0; i < 25; ++i)
        reporter.TrackError(QStringLiteral("Unable to detect a web browser %1").arg(i));
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), LocalCrashReporter::KeptReports);
    for (const QJsonObject& report : reports)
        EXPECT_TRUE(report["error"].toString().startsWith("Unable to detect a web browser"));
}

TEST_F(CrashLogsTest, ToolkitWarningsAreReportedWithLevelAndCategory) {
    LoggingListeners::SetupLoggingListeners(reporter);
    qCWarning(lcBinding) << "m";
    qCDebug(lcBinding) << "not a warning";
    LoggingListeners::Remove();
    qCWarning(lcBinding) << "after removal";

    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0]["error"].toString(), "m");
    EXPECT_EQ(reports[0]["properties"].toObject().toVariantMap(),
              (QVariantMap{{"level", "Warning"}, {"category", "Binding"}}));
}

} // namespace
