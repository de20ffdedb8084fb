#pragma once
// The one open device of the bridge and the lock that guards it. Open and
// Close take the device lock themselves; the other operations expect the
// caller (a request handler) to hold it.
#include "usbbridge/BridgeTimings.h"
#include "usbbridge/device/IUsbBackend.h"
#include "usbbridge/device/MyEvent.h"
#include "usbbridge/device/WriteLong.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace usbbridge {

class CUsbEn {
public:
    static constexpr int kOpened = 0;
    static constexpr int kCouldNotOpen = -1;
    static constexpr int kAlreadyOpen = -2;
    static constexpr int kThreadsFailed = -3;

    struct OpenResult {
        int status = kCouldNotOpen;
        std::string token;
    };

    CUsbEn(IUsbBackend& backend, const BridgeTimings& timings);
    ~CUsbEn();
    CUsbEn(const CUsbEn&) = delete;
    CUsbEn& operator=(const CUsbEn&) = delete;

    IUsbBackend& Backend() { return m_backend; }
    std::mutex& DeviceLock() { return m_deviceLock; }

    OpenResult Open(const std::string& path);
    // No token closes the open device; a token closes it only when it matches.
    void Close(const std::optional<std::string>& token);

    // With the device lock held:
    bool IsOpen() const { return m_open != nullptr; }
    void Send(const std::vector<std::uint8_t>& bytes);
    bool WaitForWrite();
    std::vector<std::uint8_t> GetReadContent(int timeoutMs);
    WriteLongStatus WriteLong(std::vector<std::uint8_t> bytes);

    // Makes every wait end early; the bridge is going away.
    void BeginShutdown() { m_shutdown.Set(); }

private:
    class Impl;

    IUsbBackend& m_backend;
    const BridgeTimings& m_timings;
    std::mutex m_deviceLock;
    std::unique_ptr<Impl> m_open;
    std::atomic<int> m_tokenCounter{0};
    MyEvent m_shutdown;
};

} // namespace usbbridge
