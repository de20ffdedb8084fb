#include "cloud/http/CloudReports.h"

#include "cloud/CloudLog.h"
#include "cloud/http/CloudHttpClient.h"
#include "cloud/http/SessionTokenHolder.h"

#include <nlohmann/json.hpp>

namespace cloud {

namespace {

QByteArray scrubBytes(QByteArray bytes, const QList<QByteArray>& secrets) {
    for (const QByteArray& secret : secrets) {
        if (!secret.isEmpty())
            bytes.replace(secret, CloudReports::Redacted);
    }
    return bytes;
}

} // namespace

CloudReports::CloudReports(shell::ICrashReporter* reporter, std::shared_ptr<SessionTokenHolder> session)
    : m_reporter(reporter), m_session(std::move(session)) {}

QByteArray CloudReports::Scrub(const QByteArray& bytes) const {
    if (!m_session)
        return bytes;
    const QString token = m_session->Token();
    const QString email = m_session->AccountEmail();
    // Also the percent-encoded forms, as they appear in form bodies and addresses.
    return scrubBytes(bytes, {token.toUtf8(), email.toUtf8(), QUrl::toPercentEncoding(token),
                              QUrl::toPercentEncoding(email)});
}

QString CloudReports::Scrub(const QString& text) const { return QString::fromUtf8(Scrub(text.toUtf8())); }

void CloudReports::Report(const QString& error, std::optional<shell::ErrorAttachment> attachment) const {
    std::vector<shell::ErrorAttachment> attachments;
    if (attachment) {
        attachment->content = Scrub(attachment->content).left(MaxAttachmentBytes);
        attachments.push_back(std::move(*attachment));
    }
    const QString message = Scrub(error);
    qCWarning(lcCloud).noquote() << "Reported:" << message;
    if (m_reporter)
        m_reporter->TrackError(message, {}, attachments);
}

void CloudReports::Diagnostic(const QString& line) const { qCDebug(lcCloud).noquote() << Scrub(line); }

shell::ErrorAttachment CloudReports::HeadersAttachment(const CloudHttpClient& client) const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    const QByteArray token = m_session ? m_session->Token().toUtf8() : QByteArray();
    for (const auto& [name, value] : client.DefaultHeaders()) {
        auto& values = object[name.toStdString()] = nlohmann::ordered_json::array();
        if (token.isEmpty() || !value.contains(token))
            values.push_back(value.toStdString());
    }
    shell::ErrorAttachment attachment;
    attachment.fileName = QStringLiteral("headers.json");
    attachment.content = QByteArray::fromStdString(object.dump());
    return attachment;
}

shell::ErrorAttachment CloudReports::ResponseAttachment(const QByteArray& body) const {
    shell::ErrorAttachment attachment;
    attachment.fileName = QStringLiteral("response.json");
    attachment.content = body;
    return attachment;
}

} // namespace cloud
