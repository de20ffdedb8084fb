#pragma once
// Serves a SimulatorEngine on one IPv4 address, port 8080 by default, and
// applies the link faults to what goes over the wire.
#include "LinkFaults.h"
#include "SimulatorEngine.h"

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>

#include <map>
#include <optional>

class QTcpSocket;
class QTimer;

namespace cuttersim {

// Like a cutter taking firmware: a fresh connection that does not open with a
// command is one firmware part. Once no byte came for quietMs the part is
// logged whole, every connection drops and the machine answers again only
// after rebootMs.
struct FirmwareMode {
    int quietMs = 200;
    int rebootMs = 500;
};

class TcpFrontEnd : public QObject {
    Q_OBJECT
public:
    TcpFrontEnd(SimulatorEngine& engine, QHostAddress address, quint16 port = 8080, QObject* parent = nullptr);
    ~TcpFrontEnd() override;

    // False when the address cannot be bound; errorString() says why.
    bool listen();
    QString errorString() const { return m_server.errorString(); }
    // Refusing stops listening, so connection attempts are refused by the system.
    void setRefuseConnections(bool refuse);
    // Like a cutter given the home network: after the next SETWIFI it stops
    // answering at its access-point address and listens at `home` instead.
    void leaveForHomeAfterSetWifi(QHostAddress home);
    QHostAddress address() const { return m_address; }
    // Drops every open connection.
    void dropConnections();

    void setFirmwareMode(std::optional<FirmwareMode> mode) { m_firmwareMode = mode; }
    // True while rebooting after a firmware part.
    bool isRebooting() const { return m_rebooting; }

    LinkFaults& faults() { return m_faults; }
    int connectionsAccepted() const { return m_nextConnection - 1; }
    // Connections not yet closed by either side.
    int connectionsOpen() const { return int(m_peers.size()); }

private:
    struct Peer {
        QPointer<QTcpSocket> socket;
        qint64 bytesReceived = 0;
        qint64 dropAfterBytes = -1;
        // Firmware mode: the bytes held until the connection shows what it is.
        enum class Kind { undecided, commands, firmware } kind = Kind::undecided;
        QByteArray held;
        QTimer* quiet = nullptr;
    };

    void acceptConnections();
    void readFrom(int id);
    void sendReply(int id, QByteArray reply);
    void write(int id, const QByteArray& bytes);
    void flood(int id, qint64 remaining);
    void forget(int id);
    // Firmware mode: false when the bytes were taken as (part of) a firmware part.
    bool passToEngine(int id, Peer& peer, QByteArray& bytes);
    void finishFirmware(int id);
    void reboot();

    SimulatorEngine& m_engine;
    QHostAddress m_address;
    quint16 m_port;
    QTcpServer m_server;
    LinkFaults m_faults;
    std::map<int, Peer> m_peers;
    int m_nextConnection = 1;
    std::optional<FirmwareMode> m_firmwareMode;
    bool m_rebooting = false;
};

} // namespace cuttersim
