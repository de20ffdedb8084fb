#include "SimulatedUsbBackend.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace usbbridge::sim {
namespace {

constexpr const char* kCutterPath = "\\\\?\\USB#VID_0483&PID_5750#KESTREL-SIM-0001#{A5DCBF10-6530-11D2-901F-00C04FB951ED}";
constexpr const char* kLowerCasePath = "\\\\?\\usb#vid_0483&pid_5750#KESTREL-SIM-0001#{a5dcbf10-6530-11d2-901f-00c04fb951ed}";
constexpr const char* kOtherDevicePath = "\\\\?\\USB#VID_046D&PID_C52B#6&1234#{A5DCBF10-6530-11D2-901F-00C04FB951ED}";
constexpr int kStopCheckMs = 10;

class SimulatedUsbDevice : public IUsbDevice {
public:
    SimulatedUsbDevice(bool stalled, Responder responder, const std::string& writeLogPath, std::string crashMarker,
                       std::string freezeMarker)
        : m_stalled(stalled), m_responder(std::move(responder)), m_crashMarker(std::move(crashMarker)),
          m_freezeMarker(std::move(freezeMarker)) {
        if (!writeLogPath.empty())
            m_log = ::open(writeLogPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    }

    ~SimulatedUsbDevice() override {
        if (m_log >= 0)
            ::close(m_log);
    }

    IoResult Write(const std::uint8_t* data, std::size_t size, int timeoutMs, const MyEvent& stop) override {
        if (m_stalled)
            return {stop.Wait(timeoutMs) ? IoStatus::Stopped : IoStatus::TimedOut, 0, 0};
        const std::string_view written(reinterpret_cast<const char*>(data), size);
        // Stands for the bridge dying in the middle of a request.
        if (!m_crashMarker.empty() && written.find(m_crashMarker) != std::string_view::npos)
            std::_Exit(3);
        // Stands for a bridge that hangs: alive, connected, answering nothing.
        if (!m_freezeMarker.empty() && written.find(m_freezeMarker) != std::string_view::npos)
            ::raise(SIGSTOP);
        if (m_log >= 0 && ::write(m_log, data, size) != static_cast<ssize_t>(size))
            return {IoStatus::Failed, 0, 5};
        const std::string reply = m_responder ? m_responder({reinterpret_cast<const char*>(data), size}) : "";
        if (!reply.empty()) {
            std::lock_guard lock(m_mutex);
            m_inbound += reply;
            m_arrived.notify_all();
        }
        return {IoStatus::Done, size, 0};
    }

    IoResult Read(std::uint8_t* buffer, std::size_t capacity, int timeoutMs, const MyEvent& stop) override {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        std::unique_lock lock(m_mutex);
        while (m_inbound.empty()) {
            if (stop.IsSet())
                return {IoStatus::Stopped, 0, 0};
            if (std::chrono::steady_clock::now() >= deadline)
                return {IoStatus::TimedOut, 0, 0};
            m_arrived.wait_for(lock, std::chrono::milliseconds(kStopCheckMs));
        }
        const std::size_t n = std::min(capacity, m_inbound.size());
        std::copy_n(m_inbound.begin(), n, buffer);
        m_inbound.erase(0, n);
        return {IoStatus::Done, n, 0};
    }

    long long HandleValue() const override { return 1; }

private:
    bool m_stalled;
    Responder m_responder;
    std::string m_crashMarker;
    std::string m_freezeMarker;
    int m_log = -1;
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::string m_inbound;
};

} // namespace

void SimulatedUsbBackend::EnumerateUSBsDevicesWithPaths(const std::function<void(const std::string&)>& callback) {
    if (m_options.presence == Presence::Absent)
        return;
    callback(kOtherDevicePath);
    callback(m_options.presence == Presence::LowerCaseIds ? kLowerCasePath : kCutterPath);
}

std::unique_ptr<IUsbDevice> SimulatedUsbBackend::OpenPath(const std::string& path) {
    if (m_options.presence == Presence::Busy || path != kCutterPath)
        return nullptr;
    return std::make_unique<SimulatedUsbDevice>(m_options.presence == Presence::Stalled,
                                                m_options.makeResponder ? m_options.makeResponder() : Responder(),
                                                m_options.writeLogPath, m_options.crashMarker, m_options.freezeMarker);
}

Responder MakeEchoResponder() {
    return [pending = std::string()](std::string_view written) mutable {
        std::string reply;
        for (char c : written) {
            pending += c;
            if (c != ';')
                continue;
            if (pending.size() > 1)
                reply += pending;
            pending.clear();
        }
        return reply;
    };
}

} // namespace usbbridge::sim
