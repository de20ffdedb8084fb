#pragma once
// One service of the local cloud on one loopback address: logs each request,
// applies a matching fault script, else answers through the routes. Replies
// that wait (delays, holds, trickles) keep the movable responder; the socket
// is watched so a connection the client dropped is never written to.
#include "ServerTypes.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>

#include <memory>
#include <vector>

namespace cloudtest {

class ServerCore;

class ServiceListener final : public QAbstractHttpServer {
    Q_OBJECT
public:
    ServiceListener(Service service, ServerCore& core, QObject* parent = nullptr);
    ~ServiceListener() override;

    // An ephemeral port on the address; false when it cannot listen.
    bool Listen(const QHostAddress& address);
    // Stops accepting and cuts every open connection; Reopen listens again on
    // the same address and port.
    void Close();
    bool Reopen();
    bool IsListening() const;

    QHostAddress Address() const { return m_address; }
    quint16 Port() const { return m_port; }

    // Answers the requests that scripts held.
    void ReplyToHeld(const Reply& reply);
    // Answers the held requests with the replies their routes made.
    void ReleaseHeld();
    // Client connections not yet seen closed: none left means every request a
    // client sent before it went away has been handled.
    int OpenConnections() const;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    using SharedResponder = std::shared_ptr<QHttpServerResponder>;

    void deliver(SharedResponder responder, QPointer<QTcpSocket> socket, Reply reply, FaultScript script);
    void trickle(SharedResponder responder, QPointer<QTcpSocket> socket, QByteArray rest, qsizetype chunk,
                 int intervalMs);
    Reply route(RequestContext& context);
    static void writeHead(QHttpServerResponder& responder, const Reply& reply);
    static void reset(QTcpSocket* socket);
    quint64 connectionNumber(QTcpSocket* socket);

    Service m_service;
    ServerCore& m_core;
    QHostAddress m_address;
    quint16 m_port = 0;
    std::vector<QPointer<QTcpSocket>> m_sockets;
    struct Held {
        QPointer<QTcpSocket> socket;
        SharedResponder responder;
        Reply routed;
    };
    std::vector<Held> m_held;
};

} // namespace cloudtest
