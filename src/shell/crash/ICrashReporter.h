#pragma once
// The crash-report client: handled errors with properties and text
// attachments. The attachment callback runs when a report is prepared.
#include <QByteArray>
#include <QMap>
#include <QString>

#include <functional>
#include <vector>

namespace shell {

struct ErrorAttachment {
    QString fileName;
    QByteArray content;
    QString contentType = QStringLiteral("text/plain");
    // The crash-log file it came from; removed once the report is stored.
    QString sourcePath;
};

class ICrashReporter {
public:
    using Properties = QMap<QString, QString>;
    using AttachmentsCallback = std::function<std::vector<ErrorAttachment>()>;

    virtual ~ICrashReporter() = default;
    virtual void TrackError(const QString& error, const Properties& properties = {},
                            const std::vector<ErrorAttachment>& attachments = {}) = 0;
    virtual void SetAttachmentsCallback(AttachmentsCallback callback) = 0;

    // The client reported to by code that has no services of its own
    // (fire-and-forget tasks, toolkit warnings); set once at start-up.
    static void SetCurrent(ICrashReporter* reporter);
    static ICrashReporter* Current();
};

} // namespace shell
