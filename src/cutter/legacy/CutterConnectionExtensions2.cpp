#include "cutter/legacy/CutterConnectionExtensions2.h"

#include "cutter/CutterConnectionExtensions.h"
#include "cutter/commands/KestrelCommand.h"

namespace cutter {

QCoro::Task<std::optional<QString>> CutterConnectionExtensions2::SendCommandWithResponseAsync(
    std::shared_ptr<ICutterConnection> connection, NetworkUtilities::KestrelCommandWithReply command, int sendDataSize) {
    const QString text = NetworkUtilities::CommandText(command, sendDataSize);
    const auto exchange = co_await CutterConnectionExtensions::Exchange(connection, KestrelCommand::AsciiToBytes(text),
                                                                        std::nullopt, std::nullopt);
    if (!exchange.sent)
        co_return std::nullopt;
    co_return exchange.reply ? KestrelCommand::BytesToAscii(*exchange.reply) : QString(QLatin1String(""));
}

QCoro::Task<bool> CutterConnectionExtensions2::SendCommandNoResponseAsync(std::shared_ptr<ICutterConnection> connection,
                                                                          NetworkUtilities::KestrelCommandNoReply command,
                                                                          QString parameter) {
    const QString text = NetworkUtilities::CommandText(command, parameter);
    if (text.isEmpty())
        co_return false;
    const bool sent = co_await CutterConnectionExtensions::SendAlone(connection, KestrelCommand::AsciiToBytes(text), std::nullopt);
    co_return sent;
}

} // namespace cutter
