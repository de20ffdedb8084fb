#include "cutter/legacy/NetworkUtilities.h"

#include "cutter/commands/KestrelCommand.h"
#include "cutter/tcp/TCPIPConnection1.h"

#include <QCoro/QCoroAbstractSocket>
#include <QRegularExpression>
#include <QTcpSocket>

#include <algorithm>

namespace cutter {

namespace {
using WithReply = NetworkUtilities::KestrelCommandWithReply;
using NoReply = NetworkUtilities::KestrelCommandNoReply;

struct ReplyCommand {
    WithReply command;
    const char* text;
    const char* validPrefix;
    const char* otherValidPrefix;
};

constexpr ReplyCommand replyCommands[] = {
    {WithReply::HardwareVersion, "RHVER;", "HVER=V", nullptr},
    {WithReply::SoftwareVersion, "RSVER;", "SVER=V", ";SVER=V"},
    {WithReply::MACAddress, "GETMAC;", "MAC=", nullptr},
    {WithReply::FindMachineStatus, "BD:10;", "RCMD=10,", nullptr},
    {WithReply::GetReadyForIncomingData, "BD:20,%1,1;", ";RCMD=20,", nullptr},
    {WithReply::ReportReceivedDataCount, "wBD:20,%1,0;", ";RCMD=20,", nullptr},
    {WithReply::ReportCuttingProgress, "BD:13;", ";RCMD=12,", nullptr},
    {WithReply::CheckMaterialLoadingStatus, "BD:36;", "RCMD=36,", nullptr},
    {WithReply::LoadMaterialWithButton, "BD:36,0,0,0;", "RCMD=36,", nullptr},
    {WithReply::LoadMaterialImmediately, "BD:36,0,0,1;", "RCMD=36,", nullptr},
    {WithReply::UnloadMaterialImmediately, "BD:36,-10000,0;", "RCMD=36,", nullptr},
};

const ReplyCommand* find(WithReply command) {
    const auto it = std::find_if(std::begin(replyCommands), std::end(replyCommands),
                                 [command](const ReplyCommand& c) { return c.command == command; });
    return it == std::end(replyCommands) ? nullptr : it;
}

QCoro::Task<QString> ask(QString address, int port, WithReply command, int size) {
    const QString text = NetworkUtilities::CommandText(command, size);
    if (text.isEmpty())
        co_return QString();
    const auto [sent, reply] = co_await NetworkUtilities::SendBytesToTcpServer(
        address, port, KestrelCommand::AsciiToBytes(text), true, NetworkUtilities::ReplyTimeoutInMs);
    co_return reply ? KestrelCommand::BytesToAscii(*reply) : QString();
}

// Writes every byte, waiting at most timeoutInMs for each part to leave.
QCoro::Task<bool> writeAll(QTcpSocket& client, QByteArray bytes, int timeoutInMs) {
    if (client.write(bytes) != bytes.size())
        co_return false;
    while (client.bytesToWrite() > 0) {
        const auto written = co_await qCoro(client).waitForBytesWritten(timeoutInMs);
        if (!written)
            co_return false;
    }
    co_return true;
}

// One read of what arrives within the time-out; none when nothing came.
QCoro::Task<std::optional<QByteArray>> readOnce(QTcpSocket& client, int maxSize, int timeoutInMs) {
    bool arrived = client.bytesAvailable() > 0;
    if (!arrived)
        arrived = co_await qCoro(client).waitForReadyRead(timeoutInMs);
    if (!arrived)
        co_return std::nullopt;
    co_return client.read(maxSize);
}

std::optional<int> toInt(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}
} // namespace

namespace NetworkUtilities {
// The two numbers of ";RCMD=20,a,b;" (from the tenth character to before the last).
std::optional<QStringList> SplitCountReply(const QString& reply, int from);
} // namespace NetworkUtilities

QString NetworkUtilities::CommandText(KestrelCommandWithReply command, int sendDataSize) {
    const ReplyCommand* entry = find(command);
    if (!entry)
        return QString();
    QString text = QString::fromLatin1(entry->text);
    return text.contains(QLatin1String("%1")) ? text.arg(sendDataSize) : text;
}

QString NetworkUtilities::CommandText(KestrelCommandNoReply command, const QString& parameter) {
    switch (command) {
    case NoReply::PauseResume:
        return QStringLiteral("BD:100,7;");
    case NoReply::Cancel:
        return QStringLiteral("BD:100,6;");
    case NoReply::MoveToOrigin:
        return QStringLiteral("IN;U0,0;@;");
    case NoReply::Start:
        return QStringLiteral("BD:100,17;");
    case NoReply::UpWiFi:
        // A ";" in the address would end the command and run the rest as commands.
        if (parameter.isEmpty() || parameter.contains(QLatin1Char(';')))
            return QString();
        return QStringLiteral("UPWIFI=") + parameter + QLatin1Char(';');
    }
    return QString();
}

bool NetworkUtilities::IsCommandReplyValid(const QString& reply, KestrelCommandWithReply command) {
    const ReplyCommand* entry = find(command);
    if (!entry || reply.isEmpty())
        return false;
    return reply.startsWith(QLatin1String(entry->validPrefix)) ||
           (entry->otherValidPrefix && reply.startsWith(QLatin1String(entry->otherValidPrefix)));
}

QString NetworkUtilities::GetMachineCuttingStartModeCommand(int mode) {
    if (mode < 0 || mode > 2)
        return QString(QLatin1String(""));
    return QStringLiteral("BD:37,%1;").arg(mode);
}

QString NetworkUtilities::CleanUpPltData(const QString& plotText) {
    static const QRegularExpression whitespace(QStringLiteral("(;)?\\s+"));
    QString text = plotText;
    return text.replace(whitespace, QStringLiteral(" "));
}

QCoro::Task<std::unique_ptr<QTcpSocket>> NetworkUtilities::CreateTcpClientOrTimeout(QString serverAddress, int port,
                                                                                   int receiveBufferSize, int timeoutInMs) {
    return TCPIPConnection1::CreateTcpClientOrTimeout(std::move(serverAddress), port, receiveBufferSize, timeoutInMs);
}

QCoro::Task<std::pair<bool, std::optional<QByteArray>>> NetworkUtilities::SendBytesToTcpServer(
    QString address, int port, QByteArray bytes, bool readReply, int replyTimeoutInMs) {
    std::unique_ptr<QTcpSocket> client =
        co_await CreateTcpClientOrTimeout(address, port, ReceiveBufferSize, ConnectTimeoutInMs);
    if (!client)
        co_return std::pair{false, std::optional<QByteArray>()};
    const bool sent = co_await writeAll(*client, bytes, replyTimeoutInMs);
    if (!sent)
        co_return std::pair{false, std::optional<QByteArray>()};
    std::optional<QByteArray> reply;
    if (readReply)
        reply = co_await readOnce(*client, ReceiveBufferSize, replyTimeoutInMs);
    client->abort();
    co_return std::pair{true, std::move(reply)};
}

QCoro::Task<QString> NetworkUtilities::SendCommandOverTCPIPAsyncWithReply(QString address, int port,
                                                                         KestrelCommandWithReply command, int size) {
    return ask(std::move(address), port, command, size);
}

QCoro::Task<bool> NetworkUtilities::SendCommandOverTCPIPAsyncNoReply(QString address, int port,
                                                                    KestrelCommandNoReply command) {
    if (command == NoReply::UpWiFi)
        co_return false;
    const QString text = CommandText(command);
    if (text.isEmpty())
        co_return false;
    const auto result = co_await SendBytesToTcpServer(address, port, KestrelCommand::AsciiToBytes(text), false, ReplyTimeoutInMs);
    co_return result.first;
}

QCoro::Task<bool> NetworkUtilities::SetMachineCuttingStartMode(QString address, int mode) {
    const auto result = co_await SendBytesToTcpServer(
        address, DefaultPort, KestrelCommand::AsciiToBytes(GetMachineCuttingStartModeCommand(mode)), false, ReplyTimeoutInMs);
    co_return result.first;
}

std::optional<QStringList> NetworkUtilities::SplitCountReply(const QString& reply, int from) {
    if (reply.size() <= from)
        return std::nullopt;
    const QStringList parts = reply.mid(from, reply.size() - 1 - from).split(QLatin1Char(','));
    return parts.size() == 2 ? std::optional<QStringList>(parts) : std::nullopt;
}

QCoro::Task<bool> NetworkUtilities::InformKestrelOnComingData(QString address, int port, int size) {
    const QString reply = co_await ask(address, port, KestrelCommandWithReply::GetReadyForIncomingData, size);
    if (!IsCommandReplyValid(reply, KestrelCommandWithReply::GetReadyForIncomingData))
        co_return false;
    const auto parts = SplitCountReply(reply, 9);
    co_return parts && toInt(parts->first()) == 0;
}

QCoro::Task<int> NetworkUtilities::QueryKestrelMachineReceivedDataCountAsync(int size, QString address, int port) {
    const QString reply = co_await ask(address, port, KestrelCommandWithReply::ReportReceivedDataCount, size);
    if (reply.isEmpty())
        co_return -1;
    if (reply == QLatin1String("RCMD=10,0;") || reply == QLatin1String("RCMD=10,1;"))
        co_return size;
    co_return ReceivedCountOf(reply, size);
}

int NetworkUtilities::ReceivedCountOf(const QString& reply, int total) {
    const auto parts = SplitCountReply(reply, 9);
    const int count = parts ? toInt(parts->first()).value_or(-1) : -1;
    return count >= 0 && count <= total ? count : -1;
}

QCoro::Task<NetworkUtilities::ProcessedCuttingData> NetworkUtilities::QueryKestrelMachineProcessedDataCountAsync(
    int size, QString address, int port) {
    ProcessedCuttingData data;
    const QString reply = co_await ask(address, port, KestrelCommandWithReply::ReportCuttingProgress, size);
    if (reply.startsWith(QLatin1String("RCMD=13,"))) {
        if (const auto parts = SplitCountReply(reply, 8)) {
            data.processedDataBytes = toInt(parts->at(0)).value_or(-1);
            data.recievedDataBytes = toInt(parts->at(1)).value_or(-1);
        }
    }
    co_return data;
}

QCoro::Task<NetworkUtilities::MachineStatus> NetworkUtilities::QueryCutterStatus(QString address, int byteCount) {
    MachineStatus status;
    int received = 0;
    if (byteCount > 0) {
        received = co_await QueryKestrelMachineReceivedDataCountAsync(byteCount, address, DefaultPort);
        if (received == -1)
            co_return status;
        status.isResponding = true;
        status.isReceivingData = true;
        status.receivdDataPercentage = static_cast<int>(std::min<qint64>(received, byteCount) * 100 / byteCount);
        if (status.receivdDataPercentage == 100)
            status.isReceivingData = false;
        if (status.isReceivingData)
            co_return status;
    }
    const QString reply = co_await ask(address, DefaultPort, KestrelCommandWithReply::FindMachineStatus, 0);
    if (reply.isEmpty())
        co_return status;
    status.isResponding = true;
    if (reply.contains(QLatin1String("RCMD=10,0;")) || reply.contains(QLatin1String("RCMD=10,0,"))) {
        if (byteCount > 0 && received >= byteCount)
            status.cuttingPercentage = 100;
    } else if (reply.contains(QLatin1String("RCMD=10,1;")) || reply.contains(QLatin1String("RCMD=10,2;"))) {
        status.isCutting = true;
        status.isCuttingPaused = reply.contains(QLatin1String("RCMD=10,2;"));
        const ProcessedCuttingData processed = co_await QueryKestrelMachineProcessedDataCountAsync(byteCount, address, DefaultPort);
        if (processed.processedDataBytes < 0)
            status.isResponding = false;
        else if (processed.processedDataBytes > 0) {
            if (processed.processedDataBytes < processed.recievedDataBytes)
                status.isCutting = true;
            // In 64 bits: above about 21 MB the product overflows an int.
            if (processed.recievedDataBytes > 0)
                status.cuttingPercentage = static_cast<int>(std::clamp<qint64>(
                    qint64{processed.processedDataBytes} * 100 / processed.recievedDataBytes, 0, 100));
        }
    }
    co_return status;
}

QCoro::Task<std::optional<QString>> NetworkUtilities::SendTextToNetworkStreamObtainReply(
    QTcpSocket* stream, QString text, int bufferSize, std::optional<int> replyTimeoutInMs) {
    if (!stream || stream->state() != QAbstractSocket::ConnectedState)
        co_return std::nullopt;
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = static_cast<char>(text.at(i).unicode() & 0xFF);
    const bool sent = co_await writeAll(*stream, bytes, ReplyTimeoutInMs);
    if (!sent || !replyTimeoutInMs)
        co_return std::nullopt;
    const auto reply = co_await readOnce(*stream, bufferSize, *replyTimeoutInMs);
    if (!reply)
        co_return std::nullopt;
    co_return KestrelCommand::BytesToAscii(*reply);
}

} // namespace cutter
