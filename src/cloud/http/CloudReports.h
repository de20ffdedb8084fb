#pragma once
// Failures that cloud clients only record: an error without properties and at
// most one attachment to the crash-report client. The session token and the
// signed-in e-mail are scrubbed from the message and the attachment, and an
// attachment is capped at MaxAttachmentBytes. Diagnostic lines go scrubbed to
// the "stitchwork.cloud" category.
#include "shell/crash/ICrashReporter.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace cloud {

class CloudHttpClient;
class SessionTokenHolder;

class CloudReports {
public:
    static constexpr qsizetype MaxAttachmentBytes = 64 * 1024;
    static constexpr const char* Redacted = "[redacted]";

    CloudReports(shell::ICrashReporter* reporter, std::shared_ptr<SessionTokenHolder> session);

    void Report(const QString& error, std::optional<shell::ErrorAttachment> attachment = std::nullopt) const;
    void Diagnostic(const QString& line) const;

    // "headers.json": the session headers of the given client as a JSON object
    // of header name to values, a header that carries the token with none.
    shell::ErrorAttachment HeadersAttachment(const CloudHttpClient& client) const;
    // "response.json": the reply body as received.
    shell::ErrorAttachment ResponseAttachment(const QByteArray& body) const;

    QString Scrub(const QString& text) const;
    QByteArray Scrub(const QByteArray& bytes) const;

private:
    shell::ICrashReporter* m_reporter;
    std::shared_ptr<SessionTokenHolder> m_session;
};

} // namespace cloud
