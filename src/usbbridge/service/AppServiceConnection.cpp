#include "usbbridge/service/AppServiceConnection.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace usbbridge {
namespace {

constexpr std::size_t kMaxRequestsAtOnce = 32;
constexpr std::size_t kReadBlockBytes = 64 * 1024;

bool SendAll(int socket, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

AppServiceConnection::AppServiceConnection(int socket, RequestHandler handler)
    : m_socket(socket), m_handler(std::move(handler)), m_workers(kMaxRequestsAtOnce) {}

AppServiceConnection::~AppServiceConnection() { Stop(); }

bool AppServiceConnection::Open() {
    struct stat info {};
    int type = 0;
    socklen_t length = sizeof type;
    if (m_socket < 0 || ::fstat(m_socket, &info) != 0 || !S_ISSOCK(info.st_mode)
        || ::getsockopt(m_socket, SOL_SOCKET, SO_TYPE, &type, &length) != 0 || type != SOCK_STREAM)
        return false;
    // Keep the descriptor out of anything the bridge might start.
    ::fcntl(m_socket, F_SETFD, FD_CLOEXEC);
    Queue({protocol::kAnnounceRequestId, {{protocol::kAnnounceKey, protocol::kServiceName}}});
    m_sender = std::thread([this] { SendLoop(); });
    m_reader = std::thread([this] { ReadLoop(); });
    return true;
}

void AppServiceConnection::Stop() {
    if (m_stopped)
        return;
    m_stopped = true;
    if (m_socket >= 0)
        ::shutdown(m_socket, SHUT_RD);
    if (m_reader.joinable())
        m_reader.join();
    m_workers.JoinAll();
    {
        std::lock_guard lock(m_outgoingMutex);
        m_stopSending = true;
    }
    m_outgoingReady.notify_all();
    if (m_sender.joinable())
        m_sender.join();
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
}

void AppServiceConnection::OnServiceClosed() { m_closed.Set(); }

void AppServiceConnection::ReadLoop() {
    protocol::FrameReader reader;
    std::string block(kReadBlockBytes, '\0');
    while (true) {
        const ssize_t n = ::recv(m_socket, block.data(), block.size(), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        reader.Append(block.data(), static_cast<std::size_t>(n));
        protocol::Message message;
        protocol::FrameReader::Status status;
        while ((status = reader.Next(message)) == protocol::FrameReader::Status::Message) {
            const bool started = m_workers.Start([this, request = std::move(message)] {
                Queue({request.requestId, m_handler(request.pairs)});
            });
            if (!started)
                break;
        }
        // A broken frame leaves the stream out of step; nothing after it can be trusted.
        if (status == protocol::FrameReader::Status::Malformed)
            break;
    }
    OnServiceClosed();
}

void AppServiceConnection::SendLoop() {
    while (true) {
        std::string frame;
        {
            std::unique_lock lock(m_outgoingMutex);
            m_outgoingReady.wait(lock, [this] { return m_stopSending || !m_outgoing.empty(); });
            if (m_outgoing.empty())
                return;
            frame = std::move(m_outgoing.front());
            m_outgoing.pop_front();
        }
        if (!SendAll(m_socket, frame)) {
            OnServiceClosed();
            return;
        }
    }
}

void AppServiceConnection::Queue(const protocol::Message& message) {
    // A reply is always far below the cap; a request over it never arrives.
    std::string frame = protocol::EncodeFrame(message);
    {
        std::lock_guard lock(m_outgoingMutex);
        m_outgoing.push_back(std::move(frame));
    }
    m_outgoingReady.notify_one();
}

} // namespace usbbridge
