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

QString CutterConnectionExtensions::DateTime() {
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"));
}

} // namespace cutter
