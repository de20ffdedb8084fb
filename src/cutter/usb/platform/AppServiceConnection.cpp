#include "cutter/usb/platform/AppServiceConnection.h"

#include <QPointer>
#include <QTimer>

#include <unistd.h>
#include <vector>

namespace cutter {

namespace protocol = usbbridge::protocol;

namespace {
// How long closing may wait for queued requests (a final "close") to leave.
constexpr int kFlushOnCloseMs = 2000;
} // namespace

class AppServiceConnection::ReplyAwaiter {
public:
    ReplyAwaiter(AppServiceConnection& connection, std::uint32_t id) : m_connection(connection), m_id(id) {}
    bool await_ready() const noexcept { return m_connection.m_closed; }
    void await_suspend(std::coroutine_handle<> handle) {
        m_handle = handle;
        m_connection.m_waiting[m_id] = this;
    }
    std::optional<Pairs> await_resume() { return std::move(m_reply); }

    void Resume(std::optional<Pairs> reply) {
        m_reply = std::move(reply);
        m_handle.resume();
    }

private:
    AppServiceConnection& m_connection;
    std::uint32_t m_id;
    std::coroutine_handle<> m_handle;
    std::optional<Pairs> m_reply;
};

AppServiceConnection::AppServiceConnection(int socketDescriptor, QObject* parent) : QObject(parent) {
    if (!m_socket.setSocketDescriptor(socketDescriptor, QLocalSocket::ConnectedState, QIODevice::ReadWrite)) {
        ::close(socketDescriptor);
        m_closed = true;
        return;
    }
    connect(&m_socket, &QLocalSocket::readyRead, this, &AppServiceConnection::OnReadyRead);
    connect(&m_socket, &QLocalSocket::disconnected, this, &AppServiceConnection::Shut);
}

AppServiceConnection::~AppServiceConnection() {
    disconnect(&m_socket, nullptr, this, nullptr);
    Close();
}

QCoro::Task<std::optional<AppServiceConnection::Pairs>> AppServiceConnection::SendMessageAsync(
    Pairs pairs, std::chrono::milliseconds limit) {
    protocol::Message message{++m_lastId, std::move(pairs)};
    if (m_lastId == protocol::kAnnounceRequestId)
        message.requestId = m_lastId = 1;
    if (m_closed || protocol::PayloadSize(message) > protocol::kMaxPayloadBytes)
        co_return std::nullopt;
    m_socket.write(QByteArray::fromStdString(protocol::EncodeFrame(message)));
    // Ids are never reused within a run, so a timer outliving its request finds nothing to end.
    const std::uint32_t id = message.requestId;
    QTimer::singleShot(limit, this, [this, id] { GiveUp(id); });
    co_return co_await ReplyAwaiter(*this, id);
}

void AppServiceConnection::GiveUp(std::uint32_t requestId) {
    const auto it = m_waiting.find(requestId);
    if (it == m_waiting.end())
        return;
    ReplyAwaiter* awaiter = it->second;
    m_waiting.erase(it);
    awaiter->Resume(std::nullopt);
}

void AppServiceConnection::Close() {
    if (m_closed)
        return;
    if (m_socket.bytesToWrite() > 0)
        m_socket.waitForBytesWritten(kFlushOnCloseMs);
    Shut();
}

void AppServiceConnection::Shut() {
    if (m_closed)
        return;
    m_closed = true;
    m_socket.abort();
    QPointer<AppServiceConnection> self(this);
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (auto& [id, awaiter] : waiting)
        awaiter->Resume(std::nullopt);
    if (self)
        emit ServiceClosed();
}

void AppServiceConnection::OnReadyRead() {
    const QByteArray bytes = m_socket.readAll();
    m_reader.Append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    QPointer<AppServiceConnection> self(this);
    protocol::Message message;
    protocol::FrameReader::Status status;
    while (self && !m_closed && (status = m_reader.Next(message)) != protocol::FrameReader::Status::NeedMore) {
        if (status == protocol::FrameReader::Status::Malformed) {
            Shut(); // the stream is out of step; nothing after this can be trusted
            return;
        }
        if (message.requestId == protocol::kAnnounceRequestId) {
            if (!m_announced && message.pairs.size() == 1 && message.pairs[0].first == protocol::kAnnounceKey) {
                m_announced = true;
                emit Announced(QString::fromStdString(message.pairs[0].second));
            }
            continue;
        }
        const auto it = m_waiting.find(message.requestId);
        if (it == m_waiting.end())
            continue;
        ReplyAwaiter* awaiter = it->second;
        m_waiting.erase(it);
        awaiter->Resume(std::move(message.pairs));
    }
}

} // namespace cutter
