#include "cutter/legacy/NetworkUtilities.h"

#include <QTcpSocket>
#include <QTimer>

namespace cutter {

namespace {
// One block at a time, process-wide. Never destroyed: a socket or timer must
// not outlive the application object at exit.
struct BlockSenderState {
    int totalDataLength = -1; // -1: no block under way
    int receivedDataLength = 0;
    int lostCycleCount = 0;
    int delayOnDataTransferCheckingInMS = 0;
    int portNumber = NetworkUtilities::DefaultPort;
    QString dataToTransfer;
    QString serverIp;
    std::unique_ptr<QTcpSocket> client;
    QList<int> receivedDataReporting;
    QTimer* progressTimer = nullptr;
    bool tickRunning = false;
};

BlockSenderState& state() {
    static auto* s = new BlockSenderState;
    return *s;
}

void closeClient(BlockSenderState& s) {
    if (s.client)
        s.client->abort();
    s.client.reset();
}
} // namespace

QCoro::Task<bool> NetworkUtilities::SendTextBlockToKestrelOverTCPIPAsyncAutoResume(QString address, int port,
                                                                                   QString plotText) {
    auto client = co_await CreateTcpClientOrTimeout(address, port, ReceiveBufferSize, ConnectTimeoutInMs);
    if (!client)
        co_return false;
    BlockSenderState& s = state();
    closeClient(s);
    s.client = std::move(client);
    const int total = static_cast<int>(plotText.size());
    const QString announce = QStringLiteral("BD:20,%1,1;").arg(total);
    const auto reply = co_await SendTextToNetworkStreamObtainReply(s.client.get(), announce, ReceiveBufferSize,
                                                                   ReplyTimeoutInMs);
    if (!reply || !IsCommandReplyValid(*reply, KestrelCommandWithReply::GetReadyForIncomingData)) {
        closeClient(s);
        co_return false;
    }
    s.totalDataLength = total;
    s.delayOnDataTransferCheckingInMS = EstimateDataTransferringTimeInMilliSeconds(total);
    s.receivedDataLength = 0;
    s.lostCycleCount = 0;
    s.receivedDataReporting.clear();
    s.dataToTransfer = plotText;
    s.serverIp = address;
    s.portNumber = port;
    StartTransferProgressTimer();
    co_await SendTextToNetworkStreamObtainReply(s.client.get(), plotText, ReceiveBufferSize, std::nullopt);
    co_return true;
}

QCoro::Task<int> NetworkUtilities::QueryKestrelMachineReceivedDataCountAsync() {
    BlockSenderState& s = state();
    if (s.totalDataLength < 0)
        co_return -1;
    const int total = s.totalDataLength;
    const QString address = s.serverIp;
    const int port = s.portNumber;
    const auto reply = co_await SendTextToNetworkStreamObtainReply(
        s.client.get(), CommandText(KestrelCommandWithReply::ReportReceivedDataCount, total), ReceiveBufferSize,
        ReplyTimeoutInMs);
    if (!reply)
        co_return co_await QueryKestrelMachineReceivedDataCountAsync(total, address, port);
    if (!IsCommandReplyValid(*reply, KestrelCommandWithReply::ReportReceivedDataCount))
        co_return -1;
    co_return ReceivedCountOf(*reply, total);
}

void NetworkUtilities::StartTransferProgressTimer() {
    BlockSenderState& s = state();
    if (!s.progressTimer) {
        s.progressTimer = new QTimer;
        QObject::connect(s.progressTimer, &QTimer::timeout, [] { OnDataTransferProgressTimerElapsed(); });
    }
    s.progressTimer->start(DateTransferProgressCheckDelayInMilliseconds);
}

void NetworkUtilities::StopTransferProgressTimer() {
    if (QTimer* timer = state().progressTimer)
        timer->stop();
}

QList<int> NetworkUtilities::ReceivedDataReporting() {
    return state().receivedDataReporting;
}

QCoro::Task<> NetworkUtilities::OnDataTransferProgressTimerElapsed() {
    BlockSenderState& s = state();
    // A query can outlast a tick; the next tick waits its turn.
    if (s.tickRunning)
        co_return;
    if (s.delayOnDataTransferCheckingInMS > 0) {
        s.delayOnDataTransferCheckingInMS -= DateTransferProgressCheckDelayInMilliseconds;
        co_return;
    }
    if (!s.client) {
        StopTransferProgressTimer();
        co_return;
    }
    if (s.totalDataLength < 0)
        co_return;
    s.tickRunning = true;
    const int count = co_await QueryKestrelMachineReceivedDataCountAsync();
    s.tickRunning = false;
    if (count == -1)
        co_return;
    if (count >= s.totalDataLength) {
        StopTransferProgressTimer();
        closeClient(s);
        s.totalDataLength = -1;
        co_return;
    }
    if (count > s.receivedDataLength) {
        s.receivedDataLength = count;
        s.lostCycleCount = 0;
        s.receivedDataReporting.append(count);
        co_return;
    }
    ++s.lostCycleCount;
    if (s.lostCycleCount * DateTransferProgressCheckDelayInMilliseconds <= connectionBrokenThreshold * 1000)
        co_return;
    closeClient(s);
    s.tickRunning = true;
    co_await SendTextBlockToKestrelOverTCPIPAsyncAutoResume(s.serverIp, s.portNumber, s.dataToTransfer.mid(count));
    s.tickRunning = false;
}

} // namespace cutter
