#include "cloud/http/CloudHttpClient.h"

#include "cloud/connectivity/LoopbackCloud.h"
#include "cloud/http/CloudHttpHandler.h"
#include "cloud/http/SessionTokenHolder.h"

#include <QNetworkAccessManager>
#include <QIODevice>
#include <QNetworkReply>
#include <QTimer>

#include <algorithm>
#include <cstring>

#include <QCoro/QCoroNetworkReply>

namespace cloud {

namespace {

struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

// Network and proxy errors: no whole reply arrived (a status line may have,
// before the body broke off). Other errors only restate the HTTP status.
bool isTransportError(QNetworkReply::NetworkError error) {
    const int code = int(error);
    return (code >= 1 && code <= 99) || (code >= 101 && code <= 199);
}

bool has(SessionHeaders set, SessionHeaders one) { return (int(set) & int(one)) != 0; }

// A body that can be read once: the network stack cannot rewind it to send
// the request a second time.
class OnceBody final : public QIODevice {
public:
    explicit OnceBody(QByteArray bytes) : m_bytes(std::move(bytes)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_bytes.size() - m_at + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 count = std::min(maxSize, qint64(m_bytes.size()) - m_at);
        std::memcpy(data, m_bytes.constData() + m_at, size_t(count));
        m_at += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_at = 0;
};

} // namespace

QByteArray HttpReply::Header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

CloudHttpClient::CloudHttpClient(std::shared_ptr<CloudHttpHandler> handler, std::shared_ptr<SessionTokenHolder> session,
                                 SessionHeaders sessionHeaders, std::chrono::milliseconds timeout)
    : m_handler(std::move(handler)), m_session(std::move(session)), m_sessionHeaders(sessionHeaders),
      m_timeout(timeout) {}

namespace {

// A token is outside input (a service's reply): one with control characters
// could add header lines of its own, so it is not sent at all.
bool isSendable(const QString& token) {
    return std::none_of(token.begin(), token.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

} // namespace

HttpHeaders CloudHttpClient::DefaultHeaders() const {
    HttpHeaders headers;
    const QString token = m_session ? m_session->Token() : QString();
    if (token.isEmpty() || !isSendable(token))
        return headers;
    if (has(m_sessionHeaders, SessionHeaders::Authorization))
        headers.append({QByteArrayLiteral("Authorization"), "Bearer " + token.toUtf8()});
    if (has(m_sessionHeaders, SessionHeaders::SessionToken))
        headers.append({QByteArrayLiteral("Session-Token"), token.toUtf8()});
    return headers;
}

bool CloudHttpClient::IsAllowedAddress(const QUrl& url, QString* why) {
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()) {
        if (why)
            *why = QStringLiteral("not a valid address: %1").arg(url.toDisplayString());
        return false;
    }
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme == QLatin1String("http")) {
        const QString host = url.host();
        if (LoopbackCloud::IsLoopbackHost(host))
            return true;
        if (why)
            *why = QStringLiteral("plain http is refused for %1: only loopback hosts may use it").arg(host);
        return false;
    }
    if (why)
        *why = QStringLiteral("scheme %1 is not allowed").arg(scheme);
    return false;
}

QCoro::Task<HttpReply> CloudHttpClient::Send(HttpRequest request) {
    HttpReply result;
    const QUrl url(request.url);
    if (!IsAllowedAddress(url, &result.error)) {
        result.outcome = HttpOutcome::RequestError;
        co_return result;
    }

    QNetworkRequest networkRequest(url);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Our own total time-out governs; Qt's counts only inactivity.
    networkRequest.setTransferTimeout(0);
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        networkRequest.setSslConfiguration(m_handler->Tls());
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    if (!request.contentType.isEmpty())
        networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);
    for (const auto& [name, value] : DefaultHeaders())
        networkRequest.setRawHeader(name, value);

    std::shared_ptr<OnceBody> once;
    if (request.sendOnce) {
        once = std::make_shared<OnceBody>(request.body);
        networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, request.body.size());
        networkRequest.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    }
    std::unique_ptr<QNetworkReply, DeleteLater> reply(
        once ? m_handler->Manager().sendCustomRequest(networkRequest, request.method, once.get())
        : request.body.isEmpty() && request.method == "GET"
            ? m_handler->Manager().get(networkRequest)
            : m_handler->Manager().sendCustomRequest(networkRequest, request.method, request.body));

    // The reply reads the body until it is gone, which is after this returns.
    if (once)
        QObject::connect(reply.get(), &QObject::destroyed, [once] {});

    bool timedOut = false;
    QString bodyFailure;
    QByteArray body;
    qint64 bodyBytes = 0;
    QNetworkReply* raw = reply.get();
    // The body is taken as it arrives, so its size is checked before it is held.
    const auto takeBody = [&request, raw, &body, &bodyBytes, &bodyFailure] {
        if (!bodyFailure.isEmpty() || !raw->isOpen())
            return;
        const QByteArray chunk = raw->readAll();
        bodyBytes += chunk.size();
        if (request.maxBodyBytes > 0 && bodyBytes > request.maxBodyBytes)
            bodyFailure = QStringLiteral("reply body larger than %1 bytes").arg(request.maxBodyBytes);
        else if (request.sink && request.sink->write(chunk) != chunk.size())
            bodyFailure = QStringLiteral("cannot keep the reply body: %1").arg(request.sink->errorString());
        else if (!request.sink)
            body.append(chunk);
        if (!bodyFailure.isEmpty())
            raw->abort();
    };
    const QMetaObject::Connection reading = QObject::connect(raw, &QNetworkReply::readyRead, raw, takeBody);
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, raw, [raw, &timedOut] {
        timedOut = true;
        raw->abort();
    });
    timer.start(m_timeout);
    takeBody();
    if (!raw->isFinished()) {
        const bool finished = co_await qCoro(raw).waitForFinished();
        Q_UNUSED(finished);
    }
    timer.stop();
    takeBody();
    QObject::disconnect(reading); // it refers to this frame, which ends before the reply

    const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (timedOut) {
        result.outcome = HttpOutcome::TimedOut;
        result.error = QStringLiteral("no whole reply within %1 ms").arg(m_timeout.count());
    } else if (!bodyFailure.isEmpty()) {
        result.outcome = HttpOutcome::RequestError;
        result.error = bodyFailure;
    } else if (status.isValid() && !isTransportError(raw->error())) {
        result.outcome = HttpOutcome::Replied;
        result.status = status.toInt();
        result.reason = raw->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        result.body = std::move(body);
        for (const auto& pair : raw->rawHeaderPairs())
            result.headers.append(pair);
    } else {
        result.outcome = HttpOutcome::RequestError;
        result.error = raw->errorString();
    }
    co_return result;
}

QCoro::Task<HttpReply> CloudHttpClient::Get(QString url) {
    HttpRequest request;
    request.url = std::move(url);
    HttpReply reply = co_await Send(std::move(request));
    co_return reply;
}

QCoro::Task<HttpReply> CloudHttpClient::PostForm(QString url, FormBody::Fields fields) {
    HttpRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.body = FormBody::Encode(fields);
    request.contentType = FormBody::ContentType;
    HttpReply reply = co_await Send(std::move(request));
    co_return reply;
}

QCoro::Task<HttpReply> CloudHttpClient::SendJson(QByteArray method, QString url, QByteArray json, HttpHeaders headers) {
    HttpRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    request.body = std::move(json);
    request.contentType = "application/json; charset=utf-8";
    request.headers = std::move(headers);
    HttpReply reply = co_await Send(std::move(request));
    co_return reply;
}

} // namespace cloud
