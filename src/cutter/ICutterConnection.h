#pragma once
// Byte transport to one cutter (TCP or the USB bridge). Replies are matched to
// commands only by order, so callers that exchange command and reply hold
// ExchangeMutex() for the whole exchange.
#include "cutter/AsyncMutex.h"

#include <QByteArray>
#include <QString>
#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <optional>

namespace cutter {

class ICutterConnection {
public:
    using LoggerFunction = std::function<void(const QString&)>;

    virtual ~ICutterConnection() = default;

    // The optional text logger: empty unless a caller installs one.
    const LoggerFunction& Logger() const { return m_logger; }
    void SetLogger(LoggerFunction logger) { m_logger = std::move(logger); }

    // Writes all bytes; an absent time-out means the transport's default.
    // True when the bytes were handed over; failures are false, never thrown.
    virtual QCoro::Task<bool> SendBytes(QByteArray bytes,
                                        std::optional<int> timeoutInMilliseconds = std::nullopt) = 0;
    // The bytes that arrived within the time-out as one block; nullopt when
    // nothing arrived or the transport failed.
    virtual QCoro::Task<std::optional<QByteArray>> RecvBytes(
        std::optional<int> timeoutInMilliseconds = std::nullopt) = 0;
    virtual bool IsValidAndOpen() = 0;
    virtual void Close() = 0;
    virtual bool CanWrite() const = 0;
    virtual bool CanRead() const = 0;
    // Changes whenever the transport drops or re-makes its link, so a caller
    // can tell that what it learned before may be about another session of
    // the cutter (one that restarted, say). Transports that never reconnect keep 0.
    virtual std::uint64_t LinkGeneration() const { return 0; }

    // One command-and-reply exchange at a time per connection.
    AsyncMutex& ExchangeMutex() { return m_exchangeMutex; }

    // While set, every send carries a secret (Wi-Fi credentials, plain or
    // encrypted) and log lines name its size only.
    bool SendsAreSecret() const { return m_sendsAreSecret; }
    void SetSendsAreSecret(bool secret) { m_sendsAreSecret = secret; }

private:
    LoggerFunction m_logger;
    bool m_sendsAreSecret = false;
    AsyncMutex m_exchangeMutex;
};

} // namespace cutter
