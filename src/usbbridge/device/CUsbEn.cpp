#include "usbbridge/device/CUsbEn.h"

#include "usbbridge/Log.h"
#include "usbbridge/device/CUSBDlg.h"
#include "usbbridge/device/DeviceThreads.h"
#include "usbbridge/device/ReceivedStore.h"

#include <system_error>
#include <thread>

namespace usbbridge {

class CUsbEn::Impl {
public:
    Impl(std::unique_ptr<IUsbDevice> device, std::string token, const BridgeTimings& timings)
        : m_dlg(std::move(device)), m_token(std::move(token)), m_timings(timings) {}

    ~Impl() {
        m_sendStop.Set();
        m_readStop.Set();
        if (m_sendThread.joinable()) {
            UsbMaybeLog([] { return "Killing ThreadSend(..)..."; }, 1);
            m_sendThread.join();
            UsbMaybeLog([] { return "Killing ThreadSend(..) done."; }, 1);
        }
        if (m_readThread.joinable()) {
            UsbMaybeLog([] { return "Killing ThreadRead(..)..."; }, 1);
            m_readThread.join();
            UsbMaybeLog([] { return "Killing ThreadRead(..) done."; }, 1);
        }
        UsbMaybeLog([this] { return "CloseHandle(" + std::to_string(m_dlg.device->HandleValue()) + ")"; }, 1);
    }

    // The callback goes in before the read thread starts, so no block is lost.
    void SetupCallbacks() {
        m_dlg.dataCallback = [this](const std::uint8_t* bytes, std::size_t size) {
            m_received.Append(m_dlg.sendNumber.load(), bytes, size);
        };
    }

    void SetupThreads() {
        m_readThread = std::thread([this] { ThreadRead(m_dlg, m_readStop, m_timings); });
        m_sendThread = std::thread([this] { ThreadSend(m_dlg, m_sendStop, m_timings); });
        UsbMaybeLog([] { return "Started ThreadRead(..) and ThreadSend(..)"; }, 1);
    }

    CUSBDlg& Dlg() { return m_dlg; }
    ReceivedStore& Received() { return m_received; }
    const std::string& Token() const { return m_token; }

private:
    CUSBDlg m_dlg;
    ReceivedStore m_received;
    std::string m_token;
    const BridgeTimings& m_timings;
    MyEvent m_sendStop;
    MyEvent m_readStop;
    std::thread m_sendThread;
    std::thread m_readThread;
};

CUsbEn::CUsbEn(IUsbBackend& backend, const BridgeTimings& timings) : m_backend(backend), m_timings(timings) {}

CUsbEn::~CUsbEn() { Close(std::nullopt); }

CUsbEn::OpenResult CUsbEn::Open(const std::string& path) {
    std::lock_guard lock(m_deviceLock);
    if (m_open)
        return {kAlreadyOpen, {}};
    // A request still running when the bridge ends must not reopen the device.
    if (m_shutdown.IsSet())
        return {kCouldNotOpen, {}};
    std::string token = std::to_string(++m_tokenCounter);
    std::unique_ptr<IUsbDevice> device = m_backend.OpenPath(path);
    if (!device)
        return {kCouldNotOpen, {}};
    auto impl = std::make_unique<Impl>(std::move(device), token, m_timings);
    impl->SetupCallbacks();
    try {
        impl->SetupThreads();
    } catch (const std::system_error&) {
        return {kThreadsFailed, {}};
    }
    m_open = std::move(impl);
    return {kOpened, token};
}

void CUsbEn::Close(const std::optional<std::string>& token) {
    std::lock_guard lock(m_deviceLock);
    if (!m_open || (token && *token != m_open->Token()))
        return;
    // The threads are stopped and joined while the lock is held, so the next
    // "open" finds the device released.
    m_open.reset();
}

void CUsbEn::Send(const std::vector<std::uint8_t>& bytes) {
    CUSBDlg& dlg = m_open->Dlg();
    const std::int32_t number = ++dlg.sendNumber;
    dlg.ring.Push(bytes.data(), bytes.size(), number);
}

bool CUsbEn::WaitForWrite() {
    auto scope = UsbMaybeLogTimeScope("WaitForWrite");
    CUSBDlg& dlg = m_open->Dlg();
    const std::int32_t number = dlg.sendNumber.load();
    for (int i = 0; i < m_timings.writeConfirmWaits && !m_shutdown.IsSet(); ++i) {
        const auto entry = dlg.completions.WaitTake(m_timings.writeConfirmWaitMs);
        if (entry && *entry == number)
            return true;
    }
    return false;
}

std::vector<std::uint8_t> CUsbEn::GetReadContent(int timeoutMs) {
    const long long io = NextIoNumber();
    std::shared_ptr<TimeScope> scope;
    if (LogLevel() != 0)
        scope = UsbMaybeLogTimeScope(WithNumber("GetReadContent {}", io));
    const std::int32_t number = m_open->Dlg().sendNumber.load();
    std::vector<std::uint8_t> result;
    if (timeoutMs <= 0)
        return result;
    long long waited = 0;
    while (true) {
        if (m_shutdown.Wait(m_timings.readStepMs))
            break;
        waited += m_timings.readStepMs;
        const std::size_t added = m_open->Received().TakeInto(number, result);
        if ((added == 0 && !result.empty()) || waited >= timeoutMs)
            break;
    }
    return result;
}

WriteLongStatus CUsbEn::WriteLong(std::vector<std::uint8_t> bytes) {
    return usbbridge::WriteLong(std::move(bytes), m_open->Dlg(), m_timings, m_shutdown);
}

} // namespace usbbridge
