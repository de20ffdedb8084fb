#pragma once
// The cutter over one TCP connection to port 8080. Every send and receive first
// checks the socket and reconnects when it is broken. Bytes that arrive
// between receives are queued, and a receive gives what arrives within its
// time-out plus a short grace for the rest of a reply.
#include "cutter/ICutterConnection.h"
#include "cutter/tcp/ActivityWaiters.h"
#include "cutter/tcp/TCPIPConnectionBase.h"

#include <QTcpSocket>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>

namespace cutter {

class TCPIPConnection1 : public TCPIPConnectionBase,
                         public ICutterConnection,
                         public std::enable_shared_from_this<TCPIPConnection1> {
public:
    static constexpr int ConnectTimeoutInMs = 2000;
    static constexpr int ReceiveBufferSize = 16384;
    static constexpr int RecvGraceInMs = 50;
    static constexpr int FlushTimeoutInMs = 250;

    TCPIPConnection1();
    ~TCPIPConnection1() override;
    TCPIPConnection1(const TCPIPConnection1&) = delete;
    TCPIPConnection1& operator=(const TCPIPConnection1&) = delete;

    QCoro::Task<bool> SendBytes(QByteArray bytesToSend, std::optional<int> timeoutInMilliseconds = std::nullopt) override;
    QCoro::Task<std::optional<QByteArray>> RecvBytes(std::optional<int> timeoutInMilliseconds = std::nullopt) override;
    bool IsValidAndOpen() override;
    void Close() override;
    bool CanWrite() const override;
    bool CanRead() const override;
    std::uint64_t LinkGeneration() const override { return m_clientGeneration; }

    QCoro::Task<bool> Connect();
    QCoro::Task<bool> ReconnectIfNeeded();
    // A connected socket, or nullptr when connecting failed or took too long.
    static QCoro::Task<std::unique_ptr<QTcpSocket>> CreateTcpClientOrTimeout(
        QString serverIP, int portNumber, int receiveBufferSize, int constructorTimeoutInMilliseconds);

    QString IPAddress;
    int Port = 8080;
    // Cutter replies are short; a peer that sends more than this before it is
    // read is no cutter (any host on port 8080 may answer), so the connection
    // is dropped rather than queued without end.
    qsizetype MaxQueuedBytes = 1024 * 1024;

private:
    void AttachClient(std::unique_ptr<QTcpSocket> client);
    void QueueArrivedBytes();
    // Close without first queueing what has arrived.
    void Shut(bool deleteLater = false);
    void SpinupReadAsync();
    bool TakeQueued(QByteArray& into);
    bool IsConnected(quint64 generation) const;
    // Waits for data or the end of the socket, at most `wait`.
    QCoro::Task<> WaitForData(quint64 generation, std::chrono::milliseconds wait);

    static std::atomic<int> _recvCounter;
    std::deque<QByteArray> _readDataQueue;
    qsizetype m_queuedBytes = 0;
    // Sequence number of the read a receive is waiting on; cleared when it delivers.
    std::optional<int> recvTask;
    std::unique_ptr<QTcpSocket> TcpClient;
    // Operations waiting for the socket: data queued, bytes written, state changed.
    ActivityWaiters m_activity;
    // Changes with every attach and close, so a suspended operation notices
    // that the socket it started on is gone.
    quint64 m_clientGeneration = 0;
};

} // namespace cutter
