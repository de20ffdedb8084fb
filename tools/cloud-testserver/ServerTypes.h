#pragma once
// What the local cloud's parts share: the services, a request as handlers see
// it, a reply, a logged request and a scripted fault.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace cloudtest {

// One listener per service, each on its own loopback address.
enum class Service { Account, Hub, Download, Vault, Library, Help };
inline constexpr std::array<Service, 6> AllServices{Service::Account, Service::Hub, Service::Download,
                                                    Service::Vault, Service::Library, Service::Help};
QString ServiceName(Service service);

using Headers = QList<QPair<QByteArray, QByteArray>>;

struct RequestContext {
    Service service = Service::Account;
    QByteArray method;
    QString path; // decoded, without the query
    QUrlQuery query;
    Headers headers;
    QByteArray body;
    // What a prefix route ("/x/*") matched in place of the star.
    QString tail;

    QByteArray Header(const QByteArray& name) const;
    // The token of "Authorization: Bearer <token>", else empty.
    QString BearerToken() const;
    QString SessionTokenHeader() const;
    // Fields of an "application/x-www-form-urlencoded" body ('+' is a space).
    QList<QPair<QString, QString>> FormFields() const;
    QString FormField(const QString& name) const;
};

class LaterReply;

struct Reply {
    int status = 200;
    Headers headers;
    QByteArray body;
    // Set: the route answers later (a held poll); the fields above are unused.
    std::shared_ptr<LaterReply> later;

    static Reply Json(int status, QByteArray body);
    static Reply Status(int status);
    // 400 with a JSON error: a request the route cannot read.
    static Reply BadRequest();
};

// A reply that a route gives later. The listener answers `expired` after
// holdMs unless someone answered before; the first answer wins. Answered on
// the server's thread only.
class LaterReply {
public:
    LaterReply(int holdMs, Reply expired) : m_holdMs(holdMs), m_expired(std::move(expired)) {}

    int HoldMs() const { return m_holdMs; }
    // False when it was answered already (or its connection is gone).
    bool Answer(Reply reply);
    bool Expire() { return Answer(m_expired); }
    bool Answered() const { return m_answered; }
    void SetWriter(std::function<void(const Reply&)> writer) { m_writer = std::move(writer); }

private:
    int m_holdMs;
    Reply m_expired;
    std::function<void(const Reply&)> m_writer;
    bool m_answered = false;
};

struct LoggedRequest {
    Service service = Service::Account;
    QByteArray method;
    QString target; // path and query as sent
    Headers headers;
    QByteArray body;
    quint64 connection = 0; // the same number for requests on one connection
    QDateTime time;

    QByteArray Header(const QByteArray& name) const;
};

// A body that a script may set. (std::optional<QByteArray> here trips GCC 12's
// maybe-uninitialized warning at -O3 whenever a script is copied.)
class ScriptedBody {
public:
    ScriptedBody& operator=(QByteArray bytes) {
        m_bytes = std::move(bytes);
        m_set = true;
        return *this;
    }
    ScriptedBody& operator=(const char* bytes) { return *this = QByteArray(bytes); }
    explicit operator bool() const { return m_set; }
    const QByteArray& operator*() const { return m_bytes; }
    const QByteArray* operator->() const { return &m_bytes; }

private:
    QByteArray m_bytes;
    bool m_set = false;
};

// A scripted answer for the requests of one service, method and path. Fields
// left empty keep what the service itself would answer.
struct FaultScript {
    Service service = Service::Account;
    QByteArray method; // empty: any method
    QString path;      // compared without regard to case; empty: any path

    int times = 1; // how many matching requests it takes; Always for no limit
    static constexpr int Always = -1;

    std::optional<int> status;
    Headers headers;
    ScriptedBody body;

    int delayMs = 0;    // before the reply starts
    bool hold = false;  // never answer; the connection stays open
    // The client's network stack sends a request again once when a reused
    // connection ends before any reply: script drops and resets at least twice.
    bool drop = false;  // close the connection without a reply
    bool reset = false; // reset the connection (RST) without a reply
    // The headers and only this many bytes of the body, then close.
    std::optional<qsizetype> partialBytes;
    // The body in chunks of this many bytes, one chunk per interval.
    qsizetype trickleBytes = 0;
    int trickleIntervalMs = 0;
};

} // namespace cloudtest
