#pragma once
// One TCP connect attempt that ends at the first of: connected, refused or
// failed, or the time-out. The socket is closed as soon as the attempt ends,
// and destroying the probe aborts an attempt still running.
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

namespace cutter {

class TcpReachabilityProbe : public QObject {
    Q_OBJECT
public:
    explicit TcpReachabilityProbe(QObject* parent = nullptr);
    ~TcpReachabilityProbe() override;

    // May emit finished before it returns (an address that cannot be used).
    void start(const QString& host, quint16 port, int timeoutInMs);
    bool isFinished() const { return m_finished; }
    bool reachable() const { return m_reachable; }

signals:
    void finished(bool reachable);

private:
    void finish(bool reachable);

    QTcpSocket m_socket;
    QTimer m_timer;
    bool m_finished = false;
    bool m_reachable = false;
};

} // namespace cutter
