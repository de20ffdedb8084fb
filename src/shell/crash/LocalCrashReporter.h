#pragma once
// The crash-report client of this build: reports are stored as JSON files in
// the application data folder ("crash-reports"); nothing leaves the machine.
#include "shell/crash/ICrashReporter.h"

#include <QMutex>

namespace shell {

class LocalCrashReporter final : public ICrashReporter {
public:
    static constexpr const char* FolderName = "crash-reports";

    explicit LocalCrashReporter(QString dataFolder);

    void TrackError(const QString& error, const Properties& properties = {},
                    const std::vector<ErrorAttachment>& attachments = {}) override;
    void SetAttachmentsCallback(AttachmentsCallback callback) override;

    QString ReportsFolder() const;

private:
    QString m_dataFolder;
    QMutex m_mutex;
    AttachmentsCallback m_callback;
};

} // namespace shell
