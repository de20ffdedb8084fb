#pragma once
// The bridge's end of the socket pair that the application handed down: reads
// request frames, serves each on a worker thread, and writes the replies from
// a send thread of its own (replies may leave out of order; the request id
// pairs them up).
#include "usbbridge/device/MyEvent.h"
#include "usbbridge/protocol/Frame.h"
#include "usbbridge/service/WorkerSet.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace usbbridge {

class AppServiceConnection {
public:
    using RequestHandler = std::function<protocol::Pairs(const protocol::Pairs&)>;

    AppServiceConnection(int socket, RequestHandler handler);
    ~AppServiceConnection();
    AppServiceConnection(const AppServiceConnection&) = delete;
    AppServiceConnection& operator=(const AppServiceConnection&) = delete;

    // Announces the service and starts serving; false when the descriptor is
    // not a usable stream socket.
    bool Open();
    // Set once when the peer closed the connection (or broke the framing).
    const MyEvent& Closed() const { return m_closed; }
    // Stops reading, lets running requests finish and joins every thread.
    void Stop();

private:
    void ReadLoop();
    void SendLoop();
    void Queue(const protocol::Message& message);
    void OnServiceClosed();

    int m_socket;
    RequestHandler m_handler;
    MyEvent m_closed;
    WorkerSet m_workers;
    std::thread m_reader;
    std::thread m_sender;
    std::mutex m_outgoingMutex;
    std::condition_variable m_outgoingReady;
    std::deque<std::string> m_outgoing;
    bool m_stopSending = false;
    bool m_stopped = false;
};

} // namespace usbbridge
