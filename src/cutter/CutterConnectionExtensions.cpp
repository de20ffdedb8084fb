#include "cutter/CutterConnectionExtensions.h"

#include <QTime>

namespace cutter {

QCoro::Task<CutterConnectionExtensions::ExchangeResult> CutterConnectionExtensions::Exchange(
    std::shared_ptr<ICutterConnection> connection, QByteArray bytes, std::optional<int> sendTimeoutInMs,
    std::optional<int> recvTimeoutInMs) {
    auto guard = co_await connection->ExchangeMutex().lock();
    ExchangeResult result;
    result.sent = co_await connection->SendBytes(std::move(bytes), sendTimeoutInMs);
    if (result.sent)
        result.reply = co_await connection->RecvBytes(recvTimeoutInMs);
    co_return result;
}

QCoro::Task<bool> CutterConnectionExtensions::SendAlone(std::shared_ptr<ICutterConnection> connection,
                                                        QByteArray bytes, std::optional<int> timeoutInMilliseconds) {
    auto guard = co_await connection->ExchangeMutex().lock();
    const bool sent = co_await connection->SendBytes(std::move(bytes), timeoutInMilliseconds);
    co_return sent;
}

QCoro::Task<std::pair<bool, std::optional<KestrelCommandResponse>>> CutterConnectionExtensions::SendRecvCmd(
    std::shared_ptr<ICutterConnection> connection, std::shared_ptr<const KestrelCommand> cmd, int sendTimeoutInMs,
    int recvTimeoutInMs) {
    const ExchangeResult exchange = co_await Exchange(connection, cmd->FormCommand(), sendTimeoutInMs, recvTimeoutInMs);
    if (!exchange.reply)
        co_return std::pair{false, std::optional<KestrelCommandResponse>()};
    auto parsed = cmd->ParseResponse(*exchange.reply);
    const bool ok = parsed.has_value();
    co_return std::pair{ok, std::move(parsed)};
}

QCoro::Task<bool> CutterConnectionExtensions::SendAsciiText(std::shared_ptr<ICutterConnection> connection,
                                                            QString text, std::optional<int> timeoutInMilliseconds) {
    if (text.isNull())
        co_return false;
    const bool sent = co_await connection->SendBytes(KestrelCommand::AsciiToBytes(text), timeoutInMilliseconds);
    co_return sent;
}

QCoro::Task<QString> CutterConnectionExtensions::RecvAsciiText(std::shared_ptr<ICutterConnection> connection,
                                                               std::optional<int> timeoutInMilliseconds) {
    const auto block = co_await connection->RecvBytes(timeoutInMilliseconds);
    co_return block ? KestrelCommand::BytesToAscii(*block) : QString(QLatin1String(""));
}

QString CutterConnectionExtensions::SentBytesForLog(const ICutterConnection& cc, const QByteArray& bytes,
                                                   const std::function<QString(const QByteArray&)>& format) {
    if (cc.SendsAreSecret() || HoldsCredentials(bytes))
        return QStringLiteral("<%1 bytes of credentials>").arg(bytes.size());
    return format(bytes);
}

// "SETWIFI=" with only a number ("SETWIFI=3;", the encrypted form's length)
// carries nothing secret; with any other text it carries the network's name
// and password.
bool CutterConnectionExtensions::HoldsCredentials(const QByteArray& bytes) {
    static constexpr QByteArrayView kCommand("SETWIFI=");
    for (qsizetype at = bytes.indexOf(kCommand); at >= 0; at = bytes.indexOf(kCommand, at + 1)) {
        qsizetype end = at + kCommand.size();
        while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9')
            ++end;
        const bool numberOnly = end > at + kCommand.size() && (end == bytes.size() || bytes[end] == ';');
        if (!numberOnly)
            return true;
    }
    return false;
}

QString CutterConnectionExtensions::DateTime() {
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"));
}

} // namespace cutter
