#include "shell/crash/LocalCrashReporter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUuid>

#include <atomic>

namespace shell {
namespace {

std::atomic<ICrashReporter*> current{nullptr};

} // namespace

void ICrashReporter::SetCurrent(ICrashReporter* reporter) { current = reporter; }
ICrashReporter* ICrashReporter::Current() { return current; }

LocalCrashReporter::LocalCrashReporter(QString dataFolder) : m_dataFolder(std::move(dataFolder)) { ReduceReports(); }

void LocalCrashReporter::ReduceReports() const {
    // "yyyyMMdd-HHmmsszzz-<uuid>.json": by name is by the time written.
    static const QRegularExpression reportName(QStringLiteral(
        "^\\d{8}-\\d{9}-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.json$"));
    const QDir folder(ReportsFolder());
    int kept = 0;
    qint64 bytes = 0;
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files, QDir::Name | QDir::Reversed)) {
        if (!reportName.match(file.fileName()).hasMatch())
            continue;
        bytes += file.size();
        if (kept == 0 || (kept < KeptReports && bytes <= KeptBytes))
            ++kept;
        else
            QFile::remove(file.filePath());
    }
}

QString LocalCrashReporter::ReportsFolder() const {
    const QString folder = QDir(m_dataFolder).filePath(QString::fromLatin1(FolderName));
    QDir().mkpath(folder);
    return folder;
}

void LocalCrashReporter::SetAttachmentsCallback(AttachmentsCallback callback) {
    QMutexLocker lock(&m_mutex);
    m_callback = std::move(callback);
}

void LocalCrashReporter::TrackError(const QString& error, const Properties& properties,
                                    const std::vector<ErrorAttachment>& attachments) {
    QMutexLocker lock(&m_mutex);
    std::vector<ErrorAttachment> all = attachments;
    if (m_callback) {
        const auto fromCallback = m_callback();
        all.insert(all.end(), fromCallback.begin(), fromCallback.end());
    }
    QJsonObject report;
    report.insert("error", error);
    report.insert("time", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    QJsonObject props;
    for (auto it = properties.begin(); it != properties.end(); ++it)
        props.insert(it.key(), it.value());
    report.insert("properties", props);
    QJsonArray files;
    for (const ErrorAttachment& attachment : all) {
        files.append(QJsonObject{{"fileName", attachment.fileName},
                                 {"contentType", attachment.contentType},
                                 {"content", QString::fromUtf8(attachment.content)}});
    }
    report.insert("attachments", files);

    const QString name = QDateTime::currentDateTimeUtc().toString("yyyyMMdd-HHmmsszzz") + QLatin1Char('-') +
                         QUuid::createUuid().toString(QUuid::WithoutBraces) + ".json";
    QSaveFile file(QDir(ReportsFolder()).filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QJsonDocument(report).toJson());
    if (!file.commit())
        return;
    ReduceReports();
    // Sent at most once: a log file goes only when the report holding it is stored.
    for (const ErrorAttachment& attachment : all) {
        if (!attachment.sourcePath.isEmpty())
            QFile::remove(attachment.sourcePath);
    }
}

} // namespace shell
