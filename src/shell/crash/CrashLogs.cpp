#include "shell/crash/CrashLogs.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QUuid>

namespace shell {

CrashLogs::CrashLogs(QString dataFolder) : m_dataFolder(std::move(dataFolder)) {}

QString CrashLogs::loggingRoot() const {
    const QString root = QDir(m_dataFolder).filePath(QString::fromLatin1(FolderName));
    QDir().mkpath(root);
    return root;
}

std::unique_ptr<QFile> CrashLogs::GenerateFileStreamForLogging(const QString& name) const {
    const QString guid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto file = std::make_unique<QFile>(QDir(loggingRoot()).filePath(name + QLatin1Char('-') + guid + ".txt"));
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return nullptr;
    return file;
}

QString CrashLogs::LogName(const QString& fileName) {
    static const QRegularExpression guidSuffix(QStringLiteral(
        "^(.*)-[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}\\.txt$"));
    const auto match = guidSuffix.match(fileName);
    return match.hasMatch() ? match.captured(1) : QFileInfo(fileName).completeBaseName();
}

void CrashLogs::ReduceCrashLogs() const {
    const QFileInfoList files = QDir(loggingRoot()).entryInfoList(QDir::Files);
    QHash<QString, QFileInfo> newest;
    for (const QFileInfo& file : files) {
        const QString name = LogName(file.fileName());
        auto it = newest.find(name);
        if (it == newest.end()) {
            newest.insert(name, file);
            continue;
        }
        // The older of the two goes; ties keep the later name, so the choice is stable.
        const bool newer = file.birthTime().isValid() && it->birthTime().isValid()
                               ? file.birthTime() > it->birthTime() ||
                                     (file.birthTime() == it->birthTime() && file.fileName() > it->fileName())
                               : file.lastModified() > it->lastModified() ||
                                     (file.lastModified() == it->lastModified() && file.fileName() > it->fileName());
        QFile::remove(newer ? it->filePath() : file.filePath());
        if (newer)
            *it = file;
    }
}

std::vector<ErrorAttachment> CrashLogs::Attachments() const {
    std::vector<ErrorAttachment> attachments;
    const QFileInfoList files = QDir(loggingRoot()).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& info : files) {
        QFile file(info.filePath());
        // An unreadable file stays for the next report.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        attachments.push_back({info.fileName(), file.readAll(), QStringLiteral("text/plain"), info.filePath()});
    }
    return attachments;
}

void CrashLogs::MaybeRegisterCrashAttachments(ICrashReporter& reporter) const {
    reporter.SetAttachmentsCallback([logs = *this] { return logs.Attachments(); });
}

} // namespace shell
