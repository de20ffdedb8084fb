#include "TcpFrontEnd.h"

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace cuttersim {

TcpFrontEnd::TcpFrontEnd(SimulatorEngine& engine, QHostAddress address, quint16 port, QObject* parent)
    : QObject(parent), m_engine(engine), m_address(std::move(address)), m_port(port) {
    connect(&m_server, &QTcpServer::newConnection, this, &TcpFrontEnd::acceptConnections);
}

TcpFrontEnd::~TcpFrontEnd() {
    dropConnections();
}

bool TcpFrontEnd::listen() {
    return m_server.isListening() || m_server.listen(m_address, m_port);
}

void TcpFrontEnd::leaveForHomeAfterSetWifi(QHostAddress home) {
    m_engine.wifi().onCredentials = [this, home] {
        // Later: the command that recorded them is still being handled.
        QTimer::singleShot(0, this, [this, home] {
            m_engine.wifi().onCredentials = nullptr;
            m_server.close();
            m_address = home;
            listen();
        });
    };
}

void TcpFrontEnd::setRefuseConnections(bool refuse) {
    if (refuse)
        m_server.close();
    else
        listen();
}

void TcpFrontEnd::dropConnections() {
    while (!m_peers.empty()) {
        const int id = m_peers.begin()->first;
        if (QTcpSocket* socket = m_peers.begin()->second.socket)
            socket->abort();
        forget(id);
    }
}

void TcpFrontEnd::acceptConnections() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        const int id = m_nextConnection++;
        Peer& peer = m_peers[id];
        peer.socket = socket;
        // A drop is a one-time fault: the reconnect that follows is served.
        peer.dropAfterBytes = m_faults.dropAfterBytes;
        m_faults.dropAfterBytes = -1;
        connect(socket, &QIODevice::readyRead, this, [this, id] { readFrom(id); });
        connect(socket, &QAbstractSocket::disconnected, this, [this, id] { forget(id); });
        if (m_faults.floodBytes > 0)
            flood(id, m_faults.floodBytes);
    }
}

void TcpFrontEnd::readFrom(int id) {
    auto it = m_peers.find(id);
    if (it == m_peers.end() || !it->second.socket)
        return;
    Peer& peer = it->second;
    QByteArray bytes = peer.socket->readAll();
    bool drop = false;
    if (peer.dropAfterBytes >= 0 && peer.bytesReceived + bytes.size() >= peer.dropAfterBytes) {
        bytes.truncate(peer.dropAfterBytes - peer.bytesReceived);
        drop = true;
    }
    peer.bytesReceived += bytes.size();
    if (m_firmwareMode && !passToEngine(id, peer, bytes))
        return;
    const QList<QByteArray> replies = m_engine.receive(id, bytes);
    if (drop) {
        QTcpSocket* socket = peer.socket;
        forget(id);
        socket->abort();
        return;
    }
    for (const QByteArray& reply : replies)
        sendReply(id, reply);
}

void TcpFrontEnd::sendReply(int id, QByteArray reply) {
    if (m_faults.noReply)
        return;
    reply.prepend(m_faults.leftoverText);
    const int delay = m_faults.replyDelayMs;
    const int gap = m_faults.splitGapMs;
    QTimer::singleShot(delay, this, [this, id, reply, gap] {
        if (gap < 0) {
            write(id, reply);
            return;
        }
        const qsizetype half = reply.size() / 2;
        write(id, reply.left(half));
        QTimer::singleShot(gap, this, [this, id, rest = reply.mid(half)] { write(id, rest); });
    });
}

void TcpFrontEnd::write(int id, const QByteArray& bytes) {
    const auto it = m_peers.find(id);
    if (it != m_peers.end() && it->second.socket) {
        it->second.socket->write(bytes);
        it->second.socket->flush();
    }
}

// In pieces from the event loop, as a peer on a real network would, so the
// other side reads while it is being flooded.
void TcpFrontEnd::flood(int id, qint64 remaining) {
    constexpr qint64 kPieceBytes = 64 * 1024;
    const qint64 piece = std::min(remaining, kPieceBytes);
    write(id, QByteArray(piece, 'Z'));
    if (remaining > piece)
        QTimer::singleShot(0, this, [this, id, rest = remaining - piece] {
            if (m_peers.count(id))
                flood(id, rest);
        });
}

bool TcpFrontEnd::passToEngine(int id, Peer& peer, QByteArray& bytes) {
    if (peer.kind == Peer::Kind::commands)
        return true;
    peer.held.append(bytes);
    if (peer.kind == Peer::Kind::undecided) {
        bool mayBeCommand = false;
        for (const QByteArray& opening : SimulatorEngine::CommandOpenings()) {
            if (peer.held.startsWith(opening)) {
                peer.kind = Peer::Kind::commands;
                bytes = std::exchange(peer.held, {});
                return true;
            }
            mayBeCommand = mayBeCommand || opening.startsWith(peer.held);
        }
        if (mayBeCommand)
            return false;
        peer.kind = Peer::Kind::firmware;
        peer.quiet = new QTimer(this);
        peer.quiet->setSingleShot(true);
        connect(peer.quiet, &QTimer::timeout, this, [this, id] { finishFirmware(id); });
    }
    peer.quiet->start(m_firmwareMode->quietMs);
    return false;
}

void TcpFrontEnd::finishFirmware(int id) {
    const auto it = m_peers.find(id);
    if (it == m_peers.end())
        return;
    m_engine.recordFirmware(id, std::exchange(it->second.held, {}));
    reboot();
}

// The machine installs the part and reboots: the link drops, nobody answers for a while.
void TcpFrontEnd::reboot() {
    if (m_rebooting)
        return;
    m_rebooting = true;
    m_server.close();
    dropConnections();
    QTimer::singleShot(m_firmwareMode ? m_firmwareMode->rebootMs : 0, this, [this] {
        m_rebooting = false;
        listen();
    });
}

void TcpFrontEnd::forget(int id) {
    const auto it = m_peers.find(id);
    if (it == m_peers.end())
        return;
    // A part whose sender closed before the quiet time is complete too.
    const bool partEnded = it->second.kind == Peer::Kind::firmware && !it->second.held.isEmpty();
    if (partEnded)
        m_engine.recordFirmware(id, std::exchange(it->second.held, {}));
    if (QTimer* quiet = it->second.quiet) {
        quiet->stop();
        quiet->deleteLater();
    }
    if (QTcpSocket* socket = it->second.socket) {
        socket->disconnect(this);
        socket->deleteLater();
    }
    m_peers.erase(it);
    m_engine.connectionClosed(id);
    if (partEnded)
        reboot();
}

} // namespace cuttersim
