#include "cutter/tcp/TCPIPConnection1.h"

#include "cutter/CutterConnectionExtensions.h"

#include <QCoro/QCoroTimer>

#include <cstdio>

namespace cutter {

namespace {
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

milliseconds remainingUntil(Clock::time_point deadline) {
    return std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
}

void printLine(const QString& text) {
    std::fputs(text.toLocal8Bit().append('\n').constData(), stdout);
    std::fflush(stdout);
}
} // namespace

std::atomic<int> TCPIPConnection1::_recvCounter{0};

TCPIPConnection1::TCPIPConnection1() = default;

TCPIPConnection1::~TCPIPConnection1() {
    Close();
}

QCoro::Task<std::unique_ptr<QTcpSocket>> TCPIPConnection1::CreateTcpClientOrTimeout(
    QString serverIP, int portNumber, int receiveBufferSize, int constructorTimeoutInMilliseconds) {
    auto socket = std::make_unique<QTcpSocket>();
    ActivityWaiters stateChanges;
    QObject::connect(socket.get(), &QAbstractSocket::stateChanged, stateChanges.context(), [&stateChanges] { stateChanges.notify(); });
    socket->connectToHost(serverIP, static_cast<quint16>(portNumber));
    const auto deadline = Clock::now() + milliseconds(constructorTimeoutInMilliseconds);
    while (socket->state() == QAbstractSocket::HostLookupState || socket->state() == QAbstractSocket::ConnectingState) {
        const auto remaining = remainingUntil(deadline);
        if (remaining.count() <= 0)
            break;
        co_await stateChanges.wait(remaining);
    }
    socket->disconnect(stateChanges.context());
    if (socket->state() != QAbstractSocket::ConnectedState) {
        printLine(socket->error() == QAbstractSocket::UnknownSocketError
                      ? QStringLiteral("CreateTcpClientOrTimeout: no connection within %1 ms").arg(constructorTimeoutInMilliseconds)
                      : socket->errorString());
        socket->abort();
        co_return std::unique_ptr<QTcpSocket>();
    }
    socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, receiveBufferSize);
    co_return socket;
}

QCoro::Task<bool> TCPIPConnection1::Connect() {
    auto self = weak_from_this().lock();
    Close();
    CutterConnectionExtensions::MaybeLog(*this, [] { return QStringLiteral("TCPIPConnection1.CreateTcpClientOrTimeout()"); });
    auto client = co_await CreateTcpClientOrTimeout(IPAddress, 8080, ReceiveBufferSize, ConnectTimeoutInMs);
    if (!client) {
        CutterConnectionExtensions::MaybeLog(*this, [] { return QStringLiteral("TCPIPConnection1.CreateTcpClientOrTimeout() - null"); });
        co_return false;
    }
    AttachClient(std::move(client));
    co_return true;
}

void TCPIPConnection1::AttachClient(std::unique_ptr<QTcpSocket> client) {
    Close();
    TcpClient = std::move(client);
    ++m_clientGeneration;
    QTcpSocket* socket = TcpClient.get();
    QObject* context = m_activity.context();
    QObject::connect(socket, &QIODevice::readyRead, context, [this] { QueueArrivedBytes(); });
    QObject::connect(socket, &QIODevice::bytesWritten, context, [this] { m_activity.notify(); });
    QObject::connect(socket, &QAbstractSocket::stateChanged, context, [this] { m_activity.notify(); });
    QueueArrivedBytes();
}

QCoro::Task<bool> TCPIPConnection1::ReconnectIfNeeded() {
    if (IsValidAndOpen())
        co_return true;
    const bool connected = co_await Connect();
    co_return connected;
}

bool TCPIPConnection1::IsValidAndOpen() {
    if (!TcpClient)
        return false;
    if (TcpClient->state() != QAbstractSocket::ConnectedState || !TcpClient->isReadable() || !TcpClient->isWritable()) {
        Close();
        return false;
    }
    return true;
}

void TCPIPConnection1::Close() {
    if (!TcpClient)
        return;
    // Bytes already queued stay for the next receive after a reconnect.
    QueueArrivedBytes();
    Shut();
}

void TCPIPConnection1::Shut(bool deleteLater) {
    if (!TcpClient)
        return;
    std::unique_ptr<QTcpSocket> socket = std::move(TcpClient);
    ++m_clientGeneration;
    socket->disconnect(m_activity.context());
    socket->abort();
    if (deleteLater)
        socket.release()->deleteLater();
    if (recvTask) {
        const int number = *recvTask;
        recvTask.reset();
        CutterConnectionExtensions::MaybeLog(*this, [number] { return QStringLiteral("ReadSync @%1 failed.").arg(number); });
    }
    m_activity.notify();
}

bool TCPIPConnection1::CanWrite() const {
    return TcpClient && TcpClient->state() == QAbstractSocket::ConnectedState && TcpClient->isWritable();
}

bool TCPIPConnection1::CanRead() const {
    return TcpClient && TcpClient->state() == QAbstractSocket::ConnectedState && TcpClient->isReadable();
}

bool TCPIPConnection1::IsConnected(quint64 generation) const {
    return TcpClient && generation == m_clientGeneration && TcpClient->state() == QAbstractSocket::ConnectedState;
}

QCoro::Task<bool> TCPIPConnection1::SendBytes(QByteArray bytesToSend, std::optional<int> timeoutInMilliseconds) {
    auto self = weak_from_this().lock();
    const bool usable = co_await ReconnectIfNeeded();
    if (!usable)
        co_return false;
    const quint64 generation = m_clientGeneration;
    const auto deadline = Clock::now() + milliseconds(timeoutInMilliseconds.value_or(DefaultSendTimeoutInMs));
    QString failure;
    if (TcpClient->write(bytesToSend) != bytesToSend.size())
        failure = TcpClient->errorString();
    // Handed over means taken by the operating system, not merely buffered here.
    while (failure.isEmpty() && IsConnected(generation) && TcpClient->bytesToWrite() > 0) {
        const auto remaining = remainingUntil(deadline);
        if (remaining.count() <= 0)
            failure = QStringLiteral("write timed out");
        else
            co_await m_activity.wait(remaining);
    }
    if (failure.isEmpty() && !IsConnected(generation))
        failure = QStringLiteral("connection lost while writing");
    if (!failure.isEmpty()) {
        CutterConnectionExtensions::MaybeLogException(*this, [] { return QStringLiteral("SendBytes(QByteArray"); }, failure);
        // Half a command must not be followed by other traffic on the same socket.
        if (generation == m_clientGeneration)
            Close();
        co_return false;
    }
    TcpClient->flush();
    CutterConnectionExtensions::MaybeLog(*this, [&] {
        const QString shown = CutterConnectionExtensions::SentBytesForLog(
            *this, bytesToSend, [](const QByteArray& bytes) { return FriendlyBytes(bytes, true); });
        return QStringLiteral("SendBytes(") + shown + QLatin1Char(')');
    });
    co_return true;
}

void TCPIPConnection1::QueueArrivedBytes() {
    if (!TcpClient || TcpClient->bytesAvailable() <= 0)
        return;
    if (m_queuedBytes + TcpClient->bytesAvailable() > MaxQueuedBytes) {
        _readDataQueue.clear();
        m_queuedBytes = 0;
        CutterConnectionExtensions::MaybeLog(*this, [this] {
            return QStringLiteral("More than %1 bytes unread; dropping the connection.").arg(MaxQueuedBytes);
        });
        // Called from the socket's own signal: it must outlive this call.
        Shut(true);
        return;
    }
    QByteArray data = TcpClient->readAll();
    const auto size = data.size();
    m_queuedBytes += size;
    _readDataQueue.push_back(std::move(data));
    if (recvTask) {
        const int number = *recvTask;
        recvTask.reset();
        CutterConnectionExtensions::MaybeLog(*this, [number, size] {
            return QStringLiteral("ReadSync @%1 succeeded with %2 bytes.").arg(number).arg(size);
        });
    }
    m_activity.notify();
}

void TCPIPConnection1::SpinupReadAsync() {
    if (recvTask) {
        const int number = *recvTask;
        CutterConnectionExtensions::MaybeLog(*this, [number] { return QStringLiteral("Reusing existing ReadAsync @%1").arg(number); });
        return;
    }
    const int number = ++_recvCounter;
    recvTask = number;
    CutterConnectionExtensions::MaybeLog(*this, [number] { return QStringLiteral("Start ReadAsync @%1").arg(number); });
}

bool TCPIPConnection1::TakeQueued(QByteArray& into) {
    const auto before = into.size();
    while (!_readDataQueue.empty()) {
        into.append(_readDataQueue.front());
        _readDataQueue.pop_front();
    }
    m_queuedBytes = 0;
    return into.size() > before;
}

QCoro::Task<> TCPIPConnection1::WaitForData(quint64 generation, milliseconds wait) {
    const auto deadline = Clock::now() + wait;
    do {
        co_await m_activity.wait(std::max(remainingUntil(deadline), milliseconds(0)));
        if (generation == m_clientGeneration)
            QueueArrivedBytes();
    } while (_readDataQueue.empty() && IsConnected(generation) && remainingUntil(deadline).count() > 0);
}

QCoro::Task<std::optional<QByteArray>> TCPIPConnection1::RecvBytes(std::optional<int> timeoutInMilliseconds) {
    auto self = weak_from_this().lock();
    const bool usable = co_await ReconnectIfNeeded();
    if (!usable)
        co_return std::nullopt;
    const quint64 generation = m_clientGeneration;
    QByteArray collected;
    // The first pass waits for the start of a reply, the second gives the
    // cutter a short grace to deliver the rest.
    for (int pass = 0; pass < 2; ++pass) {
        QueueArrivedBytes();
        if (_readDataQueue.empty()) {
            SpinupReadAsync();
            const milliseconds wait(pass == 0 ? timeoutInMilliseconds.value_or(DefaultRecvTimeoutInMs) : RecvGraceInMs);
            co_await WaitForData(generation, wait);
        }
        if (!TakeQueued(collected))
            break;
    }
    if (collected.isEmpty())
        co_return std::nullopt;
    co_return collected;
}

} // namespace cutter
