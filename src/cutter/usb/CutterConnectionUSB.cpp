#include "cutter/usb/CutterConnectionUSB.h"

#include "core/InvariantNumber.h"
#include "cutter/commands/KestrelCommand_RSVER.h"
#include "core/CollectionExt.h"
#include "cutter/usb/DebugLogging.h"

namespace cutter {

namespace CollectionExt = core::CollectionExt;

namespace {

// The version check right after opening; the first answer is not looked at,
// because the bridge writes a lone ";" to a freshly opened device.
constexpr int kCheckSendTimeoutMs = 250;
constexpr int kCheckRecvTimeoutMs = 250;

QString Decimal(long long value) { return QString::fromStdString(core::formatInt(value)); }

QString Key(const char* key) { return QString::fromLatin1(key); }

std::shared_ptr<ICutterConnection> NoConnection() { return {}; }

} // namespace

CutterConnectionUSB::CutterConnectionUSB(std::shared_ptr<IUsbUwp> usbUwp) : _usbUwp(std::move(usbUwp)) {}

CutterConnectionUSB::~CutterConnectionUSB() { Dispose(true); }

void CutterConnectionUSB::Dispose(bool) {
    if (_disposedValue)
        return;
    Close();
    _disposedValue = true;
}

QCoro::Task<std::shared_ptr<ICutterConnection>> CutterConnectionUSB::CreateIfUsbIsAvailable(
    std::shared_ptr<IUsbUwp> usbUwp) {
    try {
        if (!usbUwp || !usbUwp->IsServiceAvailable())
            co_return NoConnection();
        const bool bridgeStarted = co_await usbUwp->StartAppBridgeIfNecessary();
        if (!bridgeStarted)
            co_return NoConnection();
        auto transport = std::make_shared<CutterConnectionUSB>(usbUwp);
        const std::pair<bool, QString> opened = co_await transport->Open();
        if (!opened.first)
            co_return NoConnection();
        transport->_isOpen.store(1);
        transport->usbConnectionToken = opened.second;
        const auto rsver = std::make_shared<KestrelCommand_RSVER>();
        co_await CutterConnectionExtensions::SendRecvCmd(transport, rsver, kCheckSendTimeoutMs, kCheckRecvTimeoutMs);
        const auto checked =
            co_await CutterConnectionExtensions::SendRecvCmd(transport, rsver, kCheckSendTimeoutMs, kCheckRecvTimeoutMs);
        // A transport that fails the check is dropped here, which closes it on the bridge.
        co_return checked.first ? std::shared_ptr<ICutterConnection>(transport) : NoConnection();
    } catch (...) {
        co_return NoConnection();
    }
}

QCoro::Task<std::pair<bool, QString>> CutterConnectionUSB::Open() {
    const auto keepAlive = weak_from_this().lock();
    TextPairs request;
    request.append({Key("command"), Key("open")});
    const auto reply = co_await _usbUwp->SendCommand(std::move(request));
    const auto result = CollectionExt::Find(reply ? &*reply : nullptr, Key("result"));
    if (result != Key("ok"))
        co_return std::pair{false, QString()};
    const auto token = CollectionExt::Find(&*reply, usb_connection_token());
    if (!token)
        co_return std::pair{false, QString()};
    co_return std::pair{true, *token};
}

QCoro::Task<bool> CutterConnectionUSB::SendBytes(QByteArray bytes, std::optional<int> timeoutInMilliseconds) {
    const auto keepAlive = weak_from_this().lock();
    MaybeLog2([] { return QStringLiteral("SendBytes..."); });
    TextPairs request;
    request.append({Key("command"), Key("send")});
    if (timeoutInMilliseconds)
        request.append({Key("optional_timeout_in_integer_milliseconds"), Decimal(*timeoutInMilliseconds)});
    request.append({Key("byte_sequence_base64"), QString::fromLatin1(bytes.toBase64())});
    const auto reply = co_await _usbUwp->SendCommand(std::move(request));
    if (!IsOkReply(reply, QStringLiteral("SendBytes")))
        co_return false;
    MaybeLog2([&] {
        return QStringLiteral("SendBytes - success - ")
            + CutterConnectionExtensions::SentBytesForLog(*this, bytes, &DebugLogging::ToByteLiteral);
    });
    co_return true;
}

QCoro::Task<std::optional<QByteArray>> CutterConnectionUSB::RecvBytes(std::optional<int> timeoutInMilliseconds) {
    const auto keepAlive = weak_from_this().lock();
    MaybeLog2([] { return QStringLiteral("RecvBytes..."); });
    TextPairs request;
    request.append({Key("command"), Key("recv")});
    if (timeoutInMilliseconds)
        request.append({Key("optional_timeout_in_integer_milliseconds"), Decimal(*timeoutInMilliseconds)});
    const auto reply = co_await _usbUwp->SendCommand(std::move(request));
    if (!IsOkReply(reply, QStringLiteral("RecvBytes")))
        co_return std::nullopt;
    const auto base64 = CollectionExt::Find(&*reply, Key("byte_sequence_recv_base64"));
    if (!base64) {
        MaybeLog2([] { return QStringLiteral(" RecvBytes - missing expected key"); });
        co_return std::nullopt;
    }
    const QByteArray bytes = QByteArray::fromBase64(base64->toLatin1());
    MaybeLog2([&] { return QStringLiteral("RecvBytes - success - ") + DebugLogging::ToByteLiteral(bytes); });
    co_return bytes;
}

bool CutterConnectionUSB::IsOkReply(const std::optional<TextPairs>& reply, const QString& operation) const {
    if (!reply) {
        MaybeLog2([&] { return operation + QStringLiteral(" - response = null"); });
        return false;
    }
    const auto result = CollectionExt::Find(&*reply, Key("result"));
    if (!result) {
        MaybeLog2([&] { return operation + QStringLiteral(" - missing 'result' key"); });
        return false;
    }
    if (*result != Key("ok")) {
        MaybeLog2([&] { return operation + QStringLiteral(" - result != 'ok'... ") + *result; });
        return false;
    }
    return true;
}

void CutterConnectionUSB::Close() {
    if (_isOpen.exchange(0) != 1 || !_usbUwp)
        return;
    SendWithoutWaiting(_usbUwp, {{Key("command"), Key("close")}, {usb_connection_token(), usbConnectionToken}});
}

QCoro::Task<> CutterConnectionUSB::EnableLogging(std::int32_t logLevel) {
    if (!_usbUwp)
        co_return;
    const auto usbUwp = _usbUwp;
    TextPairs request;
    request.append({Key("command"), Key("set_logging")});
    request.append({Key("value"), Decimal(logLevel)});
    co_await usbUwp->SendCommand(std::move(request));
}

void CutterConnectionUSB::OutputDebugStringA(std::shared_ptr<IUsbUwp> usbUwp, QString text) {
    if (usbUwp)
        SendWithoutWaiting(usbUwp, {{Key("command"), Key("outputdebugstringa")}, {Key("value"), std::move(text)}});
}

// The request is written at once; its task finishes on its own in the background.
void CutterConnectionUSB::SendWithoutWaiting(const std::shared_ptr<IUsbUwp>& usbUwp, TextPairs pairs) {
    [[maybe_unused]] auto running = usbUwp->SendCommand(std::move(pairs));
}

} // namespace cutter
