#pragma once
// The application's end of the socket pair to the bridge: sends request
// frames with fresh ids and hands each reply to the request with its id
// (the bridge serves requests on several threads, so replies may come back
// out of order). Lives on the thread that created it.
#include "usbbridge/protocol/Frame.h"

#include <QCoro/QCoroTask>
#include <QLocalSocket>
#include <QObject>

#include <chrono>
#include <coroutine>
#include <cstdint>
#include <map>
#include <optional>

namespace cutter {

class AppServiceConnection : public QObject {
    Q_OBJECT
public:
    using Pairs = usbbridge::protocol::Pairs;

    // Takes the descriptor over; it is closed with the connection.
    explicit AppServiceConnection(int socketDescriptor, QObject* parent = nullptr);
    ~AppServiceConnection() override;

    bool IsOpen() const { return !m_closed; }
    // The reply; nullopt when the connection is or becomes closed, when the
    // message is too big for a frame, or when no reply came within `limit`
    // (a reply that turns up later is dropped).
    QCoro::Task<std::optional<Pairs>> SendMessageAsync(Pairs pairs, std::chrono::milliseconds limit);
    // Writes what is still queued, then closes; waiting requests get nullopt.
    void Close();

signals:
    // The bridge's first frame named its service.
    void Announced(const QString& serviceName);
    void ServiceClosed();

private:
    class ReplyAwaiter;

    void OnReadyRead();
    void GiveUp(std::uint32_t requestId);
    void Shut();

    QLocalSocket m_socket;
    usbbridge::protocol::FrameReader m_reader;
    std::uint32_t m_lastId = usbbridge::protocol::kAnnounceRequestId;
    bool m_announced = false;
    bool m_closed = false;
    std::map<std::uint32_t, ReplyAwaiter*> m_waiting;
};

} // namespace cutter
