#pragma once
// The folder of text files that travel with the next crash report
// ("crash-attachments" in the application data folder), its pruning at
// start-up and the callback that turns its files into attachments.
#include "shell/crash/ICrashReporter.h"

#include <QFile>
#include <QString>

#include <memory>

namespace shell {

class CrashLogs {
public:
    static constexpr const char* FolderName = "crash-attachments";

    // dataFolder: the local application data folder.
    explicit CrashLogs(QString dataFolder);

    // The folder, created when missing.
    QString loggingRoot() const;
    // A new (truncated) file name + "-" + GUID + ".txt", open for writing.
    std::unique_ptr<QFile> GenerateFileStreamForLogging(const QString& name) const;
    // Keeps the newest file of each name (the part before "-GUID"); a file
    // that cannot be deleted stays.
    void ReduceCrashLogs() const;
    // Attachments of every file in the folder; the reporter deletes each file
    // once the report carrying it is stored.
    std::vector<ErrorAttachment> Attachments() const;
    void MaybeRegisterCrashAttachments(ICrashReporter& reporter) const;

    // "name-8-4-4-4-12.txt" -> "name"; the whole base name when it has no GUID.
    static QString LogName(const QString& fileName);

private:
    QString m_dataFolder;
};

} // namespace shell
