#pragma once
// The crash-report client of this build: reports are stored as JSON files in
// the application data folder ("crash-reports"); nothing leaves the machine.
// The folder keeps the newest reports only (KeptReports, KeptBytes together):
// older ones go, oldest first, when the reporter is made and after each write.
#include "shell/crash/ICrashReporter.h"

#include <QMutex>

namespace shell {

class LocalCrashReporter final : public ICrashReporter {
public:
    static constexpr const char* FolderName = "crash-reports";
    static constexpr int KeptReports = 20;
    // The newest report stays whatever its size.
    static constexpr qint64 KeptBytes = 2 * 1024 * 1024;

    explicit LocalCrashReporter(QString dataFolder);

    void TrackError(const QString& error, const Properties& properties = {},
                    const std::vector<ErrorAttachment>& attachments = {}) override;
    void SetAttachmentsCallback(AttachmentsCallback callback) override;

    QString ReportsFolder() const;
    // Removes what lies beyond the newest reports; other files of the folder stay.
    void ReduceReports() const;

private:
    QString m_dataFolder;
    QMutex m_mutex;
    AttachmentsCallback m_callback;
};

} // namespace shell
