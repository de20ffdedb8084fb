#pragma once
// One cloud HTTP client: a handler (shared cookie store) plus the session
// headers this client carries and its total time per request. The headers are
// built per request from the session holder. Plain http goes only to loopback
// hosts; anything else fails before a connection is made.
#include "cloud/http/FormBody.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

class QIODevice;

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>

namespace cloud {

class CloudHttpHandler;
class SessionTokenHolder;

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// Which session headers a client sends while a token is present.
enum class SessionHeaders {
    None = 0,
    Authorization = 1, // "Authorization: Bearer <token>"
    SessionToken = 2,  // "Session-Token: <token>"
    Both = 3,
};

enum class HttpOutcome {
    Replied,      // a whole reply arrived, whatever its status
    RequestError, // the service was not reached or the reply broke off
    TimedOut,     // the total time per request ran out
};

struct HttpRequest {
    QByteArray method = "GET";
    QString url;
    QByteArray body;
    QByteArray contentType;
    HttpHeaders headers;
    // An upload that makes something new at the service: sent at most once.
    // Qt's network stack sends a request again when its connection ends
    // without a reply, which for an upload the service stored means a second
    // copy; this body cannot be rewound, so the request fails instead.
    bool sendOnce = false;
    // Set: the body is written here as it arrives instead of into the reply.
    QIODevice* sink = nullptr;
    // Above zero: a longer body (or one the sink refuses) ends the request
    // as a RequestError, so an endless reply costs neither memory nor disk.
    qint64 maxBodyBytes = 0;
};

struct HttpReply {
    HttpOutcome outcome = HttpOutcome::RequestError;
    int status = 0;
    QString reason; // the status line's reason phrase
    QByteArray body;
    HttpHeaders headers;
    QString error;

    bool Replied() const { return outcome == HttpOutcome::Replied; }
    bool IsStatus(int code) const { return Replied() && status == code; }
    bool IsSuccessStatus() const { return Replied() && status >= 200 && status <= 299; }
    QByteArray Header(const QByteArray& name) const;
};

class CloudHttpClient {
public:
    CloudHttpClient(std::shared_ptr<CloudHttpHandler> handler, std::shared_ptr<SessionTokenHolder> session,
                    SessionHeaders sessionHeaders, std::chrono::milliseconds timeout);

    QCoro::Task<HttpReply> Send(HttpRequest request);
    QCoro::Task<HttpReply> Get(QString url);
    QCoro::Task<HttpReply> PostForm(QString url, FormBody::Fields fields);
    // JSON text in UTF-8 as "application/json".
    QCoro::Task<HttpReply> SendJson(QByteArray method, QString url, QByteArray json, HttpHeaders headers = {});

    // The session headers a request would carry now, values included.
    HttpHeaders DefaultHeaders() const;
    SessionHeaders Headers() const { return m_sessionHeaders; }
    std::chrono::milliseconds Timeout() const { return m_timeout; }
    const std::shared_ptr<SessionTokenHolder>& Session() const { return m_session; }

    // https anywhere; http only to 127.0.0.0/8, ::1 or localhost.
    static bool IsAllowedAddress(const QUrl& url, QString* why = nullptr);

private:
    std::shared_ptr<CloudHttpHandler> m_handler;
    std::shared_ptr<SessionTokenHolder> m_session;
    SessionHeaders m_sessionHeaders;
    std::chrono::milliseconds m_timeout;
};

} // namespace cloud
