#include "ServiceListener.h"

#include "ServerCore.h"

#include <QHttpServerRequest>
#include <QMetaEnum>
#include <QTcpServer>
#include <QTimer>

#include <algorithm>

#include <nlohmann/json.hpp>

#include <sys/socket.h>

namespace cloudtest {

ServiceListener::ServiceListener(Service service, ServerCore& core, QObject* parent)
    : QAbstractHttpServer(parent), m_service(service), m_core(core) {}

ServiceListener::~ServiceListener() { Close(); }

bool ServiceListener::Listen(const QHostAddress& address) {
    m_address = address;
    m_port = listen(address, 0);
    return m_port != 0;
}

bool ServiceListener::IsListening() const {
    const auto list = servers();
    return !list.isEmpty() && list.front()->isListening();
}

void ServiceListener::Close() {
    for (QTcpServer* server : servers())
        server->close();
    m_held.clear();
    for (const QPointer<QTcpSocket>& socket : m_sockets) {
        if (socket)
            socket->abort();
    }
    m_sockets.clear();
}

bool ServiceListener::Reopen() {
    const auto list = servers();
    if (list.isEmpty())
        return false;
    return list.front()->isListening() || list.front()->listen(m_address, m_port);
}

quint64 ServiceListener::connectionNumber(QTcpSocket* socket) {
    const char* property = "cloudtestConnection";
    QVariant number = socket->property(property);
    if (!number.isValid()) {
        number = m_core.NextConnectionNumber();
        socket->setProperty(property, number);
        m_sockets.erase(std::remove_if(m_sockets.begin(), m_sockets.end(), [](const auto& s) { return !s; }),
                        m_sockets.end());
        m_sockets.emplace_back(socket);
    }
    return number.toULongLong();
}

bool ServiceListener::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    RequestContext context;
    context.service = m_service;
    context.method = QByteArray(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(request.method())))
                         .toUpper();
    context.path = request.url().path();
    context.query = request.query();
    for (const auto& header : request.headers())
        context.headers.append({header.first, header.second});
    context.body = request.body();

    LoggedRequest logged;
    logged.service = m_service;
    logged.method = context.method;
    logged.target = request.url().path(QUrl::FullyEncoded) +
                    (request.url().hasQuery() ? QLatin1Char('?') + request.url().query(QUrl::FullyEncoded) : QString());
    logged.headers = context.headers;
    logged.body = context.body;
    logged.connection = connectionNumber(socket);
    logged.time = QDateTime::currentDateTimeUtc();
    m_core.Record(logged);

    const std::optional<FaultScript> script = m_core.TakeScript(m_service, context.method, context.path);
    Reply reply;
    if (script && script->status) {
        reply.status = *script->status;
    } else {
        reply = route(context);
    }
    if (script) {
        for (const auto& header : script->headers)
            reply.headers.append(header);
        if (script->body)
            reply.body = *script->body;
    }
    deliver(std::make_shared<QHttpServerResponder>(makeResponder(request, socket)), QPointer<QTcpSocket>(socket),
            std::move(reply), script.value_or(FaultScript{}));
    return true;
}

Reply ServiceListener::route(RequestContext& context) {
    // A member of an unexpected type throws from the JSON reader; it must not
    // end the server.
    try {
        if (auto routed = m_core.Routes().Handle(context))
            return std::move(*routed);
        return Reply::Json(404, R"({"errors":["NotFound"]})");
    } catch (const nlohmann::json::exception&) {
        return Reply::BadRequest();
    }
}

void ServiceListener::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

void ServiceListener::writeHead(QHttpServerResponder& responder, const Reply& reply) {
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    for (const auto& [name, value] : reply.headers)
        responder.writeHeader(name, value);
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
}

void ServiceListener::reset(QTcpSocket* socket) {
    // Linger 0: closing the descriptor sends a reset instead of an orderly end.
    const linger option{1, 0};
    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &option, sizeof option);
    socket->abort();
}

void ServiceListener::deliver(SharedResponder responder, QPointer<QTcpSocket> socket, Reply reply,
                              FaultScript script) {
    if (!socket)
        return;
    if (script.delayMs > 0) {
        const int delay = std::exchange(script.delayMs, 0);
        QTimer::singleShot(delay, this, [this, responder, socket, reply, script] {
            deliver(responder, socket, reply, script);
        });
        return;
    }
    if (script.hold) {
        m_held.push_back({socket, responder, reply});
        return;
    }
    if (script.drop) {
        socket->abort();
        return;
    }
    if (script.reset) {
        reset(socket);
        return;
    }
    if (script.partialBytes) {
        writeHead(*responder, reply);
        responder->writeBody(reply.body.left(*script.partialBytes));
        socket->flush();
        socket->disconnectFromHost();
        return;
    }
    if (script.trickleBytes > 0) {
        writeHead(*responder, reply);
        trickle(responder, socket, reply.body, script.trickleBytes, script.trickleIntervalMs);
        return;
    }
    if (const std::shared_ptr<LaterReply> later = reply.later) {
        later->SetWriter([responder, socket](const Reply& answer) {
            if (!socket)
                return;
            writeHead(*responder, answer);
            responder->writeBody(answer.body);
        });
        QTimer::singleShot(later->HoldMs(), Qt::PreciseTimer, this, [later] { later->Expire(); });
        return;
    }
    writeHead(*responder, reply);
    responder->writeBody(reply.body);
}

void ServiceListener::trickle(SharedResponder responder, QPointer<QTcpSocket> socket, QByteArray rest,
                              qsizetype chunk, int intervalMs) {
    if (!socket)
        return;
    responder->writeBody(rest.left(chunk));
    rest.remove(0, std::min(chunk, rest.size()));
    if (rest.isEmpty())
        return;
    QTimer::singleShot(intervalMs, this, [this, responder, socket, rest, chunk, intervalMs] {
        trickle(responder, socket, rest, chunk, intervalMs);
    });
}

void ServiceListener::ReplyToHeld(const Reply& reply) {
    for (Held& held : std::exchange(m_held, {})) {
        if (!held.socket)
            continue;
        writeHead(*held.responder, reply);
        held.responder->writeBody(reply.body);
    }
}

int ServiceListener::OpenConnections() const {
    const QList<QTcpSocket*> sockets = findChildren<QTcpSocket*>();
    return int(std::count_if(sockets.begin(), sockets.end(), [](const QTcpSocket* socket) {
        return socket->state() != QAbstractSocket::UnconnectedState;
    }));
}

void ServiceListener::ReleaseHeld() {
    for (Held& held : std::exchange(m_held, {})) {
        if (!held.socket)
            continue;
        writeHead(*held.responder, held.routed);
        held.responder->writeBody(held.routed.body);
    }
}

} // namespace cloudtest
