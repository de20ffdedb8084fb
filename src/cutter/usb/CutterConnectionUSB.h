#pragma once
// The cutter over USB: every transport operation becomes a request to the
// bridge program. Destroying the transport closes it on the bridge (once), so
// a transport that failed its check or was dropped does not keep the device
// open for ever.
#include "cutter/CutterConnectionExtensions.h"
#include "cutter/ICutterConnection.h"
#include "cutter/ICutterUSBLogger.h"
#include "cutter/usb/IUsbUwp.h"

#include <atomic>
#include <memory>
#include <utility>

namespace cutter {

class CutterConnectionUSB : public ICutterConnection,
                            public ICutterUSBLogger,
                            public std::enable_shared_from_this<CutterConnectionUSB> {
public:
    explicit CutterConnectionUSB(std::shared_ptr<IUsbUwp> usbUwp);
    ~CutterConnectionUSB() override;
    CutterConnectionUSB(const CutterConnectionUSB&) = delete;
    CutterConnectionUSB& operator=(const CutterConnectionUSB&) = delete;

    // An open transport that answered the second of two version queries; null otherwise.
    static QCoro::Task<std::shared_ptr<ICutterConnection>> CreateIfUsbIsAvailable(std::shared_ptr<IUsbUwp> usbUwp);
    // Sends debug text to the bridge's log without waiting for its reply.
    static void OutputDebugStringA(std::shared_ptr<IUsbUwp> usbUwp, QString text);
    // The request key, not the token.
    static QString usb_connection_token() { return QStringLiteral("usb_connection_token"); }

    QCoro::Task<bool> SendBytes(QByteArray bytes, std::optional<int> timeoutInMilliseconds = std::nullopt) override;
    QCoro::Task<std::optional<QByteArray>> RecvBytes(std::optional<int> timeoutInMilliseconds = std::nullopt) override;
    bool IsValidAndOpen() override { return _usbUwp != nullptr; }
    bool CanWrite() const override { return _usbUwp != nullptr; }
    bool CanRead() const override { return _usbUwp != nullptr; }
    // Sends one "close" in the background; later calls send nothing.
    void Close() override;

    QCoro::Task<> EnableLogging(std::int32_t logLevel) override;

    // (true, token) when the bridge opened the device.
    QCoro::Task<std::pair<bool, QString>> Open();

private:
    template <typename MakeInfo>
    void MaybeLog2(MakeInfo&& makeInfo) const {
        CutterConnectionExtensions::MaybeLog(*this, std::forward<MakeInfo>(makeInfo));
    }
    // Logs why a reply is not a success, as "<operation> - ...".
    bool IsOkReply(const std::optional<TextPairs>& reply, const QString& operation) const;
    static void SendWithoutWaiting(const std::shared_ptr<IUsbUwp>& usbUwp, TextPairs pairs);
    void Dispose(bool disposing);

    std::shared_ptr<IUsbUwp> _usbUwp;
    bool _disposedValue = false;
    std::atomic<int> _isOpen{0};
    QString usbConnectionToken;
};

} // namespace cutter
