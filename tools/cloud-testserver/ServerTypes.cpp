#include "ServerTypes.h"

#include <QUrl>

#include <utility>

namespace cloudtest {

QString ServiceName(Service service) {
    switch (service) {
    case Service::Account: return QStringLiteral("account");
    case Service::Hub: return QStringLiteral("hub");
    case Service::Download: return QStringLiteral("download");
    case Service::Vault: return QStringLiteral("vault");
    case Service::Library: return QStringLiteral("library");
    case Service::Help: return QStringLiteral("help");
    }
    return {};
}

namespace {

QByteArray headerIn(const Headers& headers, const QByteArray& name) {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QString formDecode(QByteArray text) {
    text.replace('+', ' ');
    return QUrl::fromPercentEncoding(text);
}

} // namespace

QByteArray RequestContext::Header(const QByteArray& name) const { return headerIn(headers, name); }

QByteArray LoggedRequest::Header(const QByteArray& name) const { return headerIn(headers, name); }

QString RequestContext::BearerToken() const {
    const QByteArray value = Header("Authorization").trimmed();
    if (!value.startsWith("Bearer "))
        return {};
    return QString::fromUtf8(value.mid(7).trimmed());
}

QString RequestContext::SessionTokenHeader() const { return QString::fromUtf8(Header("Session-Token").trimmed()); }

QList<QPair<QString, QString>> RequestContext::FormFields() const {
    QList<QPair<QString, QString>> fields;
    for (const QByteArray& pair : body.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        if (equals < 0)
            fields.append({formDecode(pair), QString()});
        else
            fields.append({formDecode(pair.left(equals)), formDecode(pair.mid(equals + 1))});
    }
    return fields;
}

QString RequestContext::FormField(const QString& name) const {
    for (const auto& [key, value] : FormFields()) {
        if (key == name)
            return value;
    }
    return {};
}

Reply Reply::Json(int status, QByteArray body) {
    Reply reply;
    reply.status = status;
    reply.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json; charset=utf-8")));
    reply.body = std::move(body);
    return reply;
}

bool LaterReply::Answer(Reply reply) {
    if (m_answered)
        return false;
    m_answered = true;
    // Dropping the writer lets go of the connection it holds.
    if (const auto writer = std::exchange(m_writer, {}))
        writer(reply);
    return true;
}

Reply Reply::Status(int status) {
    Reply reply;
    reply.status = status;
    return reply;
}

Reply Reply::BadRequest() { return Json(400, R"({"errors":["BadRequest"]})"); }

} // namespace cloudtest
