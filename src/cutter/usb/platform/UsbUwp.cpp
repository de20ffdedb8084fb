#include "cutter/usb/platform/UsbUwp.h"

#include <QFileInfo>

#include <algorithm>
#include <climits>

namespace cutter {

namespace {

// The protocol is ASCII: each UTF-16 unit keeps its low 8 bits, and each
// reply byte becomes one unit.
std::string ToBytes(const QString& text) {
    std::string bytes(static_cast<std::size_t>(text.size()), '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>(text[i].unicode() & 0xFF);
    return bytes;
}

QString FromBytes(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

UsbUwp::UsbUwp(AppServiceActivation* app, UsbBridgeSettings settings, QObject* parent)
    : QObject(parent), m_app(app), m_settings(std::move(settings)) {
    if (!m_app) {
        _appIsLaunched.TrySetResult(false);
        return;
    }
    m_subscription = m_app->SubscribeAppServiceStartedEvent(
        [this](AppServiceActivation&, const AppServiceTriggerDetails& details, const BackgroundActivatedEventArgs&) {
            App_AppServiceStartedEvent(details);
        });
    if (!QFileInfo(m_settings.Program).isExecutable()) {
        _appIsLaunched.TrySetResult(false);
        return;
    }
    m_launcher = std::make_unique<BridgeLauncher>(m_settings.Program, *m_app);
    connect(m_launcher.get(), &BridgeLauncher::LaunchFailed, this, [this] { _appIsLaunched.TrySetResult(false); });
    // A bridge that never announces itself must not keep callers waiting.
    m_announceTimer.setSingleShot(true);
    connect(&m_announceTimer, &QTimer::timeout, this, [this] {
        if (_appIsLaunched.TrySetResult(false))
            m_launcher.reset();
    });
    m_announceTimer.start(m_settings.AnnounceTimeoutMs);
    if (!m_launcher->Launch())
        _appIsLaunched.TrySetResult(false);
}

UsbUwp::~UsbUwp() {
    if (m_app)
        m_app->UnsubscribeAppServiceStartedEvent(m_subscription);
    if (_connection)
        disconnect(_connection.get(), nullptr, this, nullptr);
    m_launcher.reset();
    _connection.reset();
}

QCoro::Task<bool> UsbUwp::StartAppBridgeIfNecessary() { co_return co_await _appIsLaunched.Wait(); }

QCoro::Task<std::optional<TextPairs>> UsbUwp::SendCommand(TextPairs pairs) {
    if (!_connection || _isCompleted || _appIsLaunched.Result() != true)
        co_return std::nullopt;
    AppServiceConnection::Pairs request;
    request.reserve(static_cast<std::size_t>(pairs.size()));
    for (const auto& [key, value] : pairs)
        request.emplace_back(ToBytes(key), ToBytes(value));
    // Keeps the connection alive while the reply is awaited.
    const std::shared_ptr<AppServiceConnection> connection = _connection;
    // A bridge that stops answering must not hold the caller for ever.
    const std::chrono::milliseconds limit(std::min<long long>(m_settings.ReplyLimitMs(pairs), INT_MAX));
    const auto reply = co_await connection->SendMessageAsync(std::move(request), limit);
    if (!reply)
        co_return std::nullopt;
    TextPairs result;
    result.reserve(static_cast<qsizetype>(reply->size()));
    for (const auto& [key, value] : *reply)
        result.append({FromBytes(key), FromBytes(value)});
    co_return result;
}

void UsbUwp::App_AppServiceStartedEvent(const AppServiceTriggerDetails& details) {
    // The bridge is started once per run; a second arrival changes nothing.
    if (_appIsLaunched.Result())
        return;
    m_announceTimer.stop();
    _connection = details.Connection;
    if (_connection)
        connect(_connection.get(), &AppServiceConnection::ServiceClosed, this, &UsbUwp::AppServiceClosed);
    _appIsLaunched.TrySetResult(_connection != nullptr);
}

void UsbUwp::AppServiceClosed() { _isCompleted = true; }

} // namespace cutter
