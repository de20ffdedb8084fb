#include "cutter/discovery/TcpReachabilityProbe.h"

#include <QHostAddress>

namespace cutter {

TcpReachabilityProbe::TcpReachabilityProbe(QObject* parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    connect(&m_socket, &QAbstractSocket::connected, this, [this] { finish(true); });
    connect(&m_socket, &QAbstractSocket::errorOccurred, this, [this] { finish(false); });
    connect(&m_timer, &QTimer::timeout, this, [this] { finish(false); });
}

TcpReachabilityProbe::~TcpReachabilityProbe() {
    // The abort below must not report a result to a listener that is going away.
    m_socket.disconnect(this);
    m_socket.abort();
}

void TcpReachabilityProbe::start(const QString& host, quint16 port, int timeoutInMs) {
    const QHostAddress address(host);
    if (address.protocol() != QAbstractSocket::IPv4Protocol) {
        finish(false);
        return;
    }
    m_timer.start(timeoutInMs);
    m_socket.connectToHost(address, port);
}

void TcpReachabilityProbe::finish(bool reachable) {
    if (m_finished)
        return;
    m_finished = true;
    m_reachable = reachable;
    m_timer.stop();
    m_socket.abort();
    emit finished(reachable);
}

} // namespace cutter
