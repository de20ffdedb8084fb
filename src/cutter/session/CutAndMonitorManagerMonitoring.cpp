// The monitoring stream, the cutting phase and the control operations.
#include "cutter/session/CutAndMonitorManager.h"

#include "cutter/CutterConnectionExtensions.h"

namespace cutter {

namespace {
std::optional<CutAndMonitorManager::MachineStatus> machineStatusOf(std::optional<KestrelCommandResponseType> type) {
    using S = CutAndMonitorManager::MachineStatus;
    if (!type)
        return std::nullopt;
    switch (*type) {
    case KestrelCommandResponseType::machineStatus_standby: return S::standby;
    case KestrelCommandResponseType::machineStatus_busy: return S::busy;
    case KestrelCommandResponseType::machineStatus_paused: return S::paused;
    case KestrelCommandResponseType::machineStatus_blade_error: return S::bladeError;
    default: return std::nullopt;
    }
}

// Runs on after the caller has moved on: nobody awaits a cancel.
QCoro::Task<> sendDetached(std::shared_ptr<ICutterConnection> connection, QByteArray bytes) {
    co_await CutterConnectionExtensions::SendAlone(std::move(connection), std::move(bytes), std::nullopt);
}
} // namespace

QCoro::Task<CutAndMonitorManager::StatusCheck> CutAndMonitorManager::CheckStatus() {
    auto command = Command(KestrelCommandType::machineStatus_bd10);
    auto connection = CutterConnection;
    if (!connection || !command)
        co_return StatusCheck{std::nullopt, std::nullopt, QStringLiteral("No TCP-IP connection")};
    const auto exchange = co_await CutterConnectionExtensions::Exchange(connection, command->FormCommand(), std::nullopt, std::nullopt);
    if (!exchange.sent)
        co_return StatusCheck{std::nullopt, std::nullopt, QStringLiteral("No send.")};
    if (!exchange.reply)
        co_return StatusCheck{std::nullopt, std::nullopt, QStringLiteral("No recv.")};
    // Unparsable numbers also land here rather than ending the stream.
    const auto parsed = command->ParseResponse(*exchange.reply);
    if (!parsed)
        co_return StatusCheck{std::nullopt, std::nullopt, QStringLiteral("Bad recv parse.")};
    Heard();
    const auto& ints = *parsed->IntArgs;
    const Triple triple{ints[0], ints[1], ints[2]};
    const auto status = machineStatusOf(parsed->specialResponse);
    if (!status)
        co_return StatusCheck{std::nullopt, triple, QStringLiteral("Unknown recv specialResponse parse.")};
    co_return StatusCheck{status, triple, QString()};
}

QCoro::Task<std::shared_ptr<CutAndMonitorManager::FeedResult>> CutAndMonitorManager::CheckFeed() {
    auto result = Make<FeedResult>();
    auto command = Command(KestrelCommandType::feedStatus_bd36);
    auto connection = CutterConnection;
    if (!connection || !command)
        co_return result;
    const auto exchange = co_await CutterConnectionExtensions::Exchange(connection, command->FormCommand(), std::nullopt, std::nullopt);
    if (!exchange.reply)
        co_return result;
    const auto parsed = command->ParseResponse(*exchange.reply);
    if (parsed && parsed->specialResponse == KestrelCommandResponseType::fedIn)
        result->IsFedIn = true;
    else if (parsed && parsed->specialResponse == KestrelCommandResponseType::fedOut)
        result->IsFedIn = false;
    if (result->IsFedIn)
        Heard();
    co_return result;
}

CutAndMonitorManager::ResultPtr CutAndMonitorManager::StatusResult(const StatusCheck& status) {
    const auto& [machineStatus, triple, error] = status;
    if (!machineStatus)
        return MakeError<StatusError>(error);
    auto value = Make<StatusValue>();
    value->machineStatus = machineStatus;
    value->Args3 = triple;
    return value;
}

QCoro::AsyncGenerator<CutAndMonitorManager::ResultPtr> CutAndMonitorManager::MonitorCoroutine() {
    _mode = Mode::beforeSending_01;
    for (;;) {
        switch (_mode) {
        case Mode::beforeSending_01: {
            ResultPtr feed = co_await CheckFeed();
            co_yield feed;
            const StatusCheck status = co_await CheckStatus();
            co_yield StatusResult(status);
            break;
        }
        case Mode::sending_02: {
            auto phase = Sending();
            for (auto it = co_await phase.begin(); it != phase.end(); co_await ++it)
                co_yield *it;
            break;
        }
        case Mode::cutting_03: {
            auto phase = Cutting();
            for (auto it = co_await phase.begin(); it != phase.end(); co_await ++it)
                co_yield *it;
            break;
        }
        case Mode::finished_04:
            co_await m_clock->sleepFor(std::chrono::milliseconds(1));
            // Back at the start before the yield: the consumer may hand over the
            // next plot while the stream is suspended here.
            _mode = Mode::beforeSending_01;
            co_yield Make<SendingFinished>();
            break;
        }
    }
}

// The job counts as over only on the cutter's word about this plot: every
// byte processed, or (0, 0) from a cutter followed without a break since it
// held the whole plot. A failed query or a re-made link is a break; a later
// pair that still shows the whole plot received mends it. (0, 0) after an
// unmended break is a cutter that lost the job (restarted, say), not a cut.
QCoro::AsyncGenerator<CutAndMonitorManager::ResultPtr> CutAndMonitorManager::Cutting() {
    const std::int32_t count = _kestrelSize.value_or(0);
    std::int32_t lastPercentage = 0;
    CutRcvdPair lastPair{-1, -1};
    bool unbroken = true;
    const auto linkOf = [this] { return CutterConnection ? CutterConnection->LinkGeneration() : 0; };
    auto link = linkOf();
    const auto noteLink = [&] {
        if (linkOf() != link) {
            link = linkOf();
            unbroken = false;
        }
    };
    for (;;) {
        if (_mode != Mode::cutting_03)
            co_return;
        // The cutter reports (0, 0) once its job is over (done or cancelled).
        if (lastPair == CutRcvdPair{0, 0}) {
            if (!unbroken) {
                _mode = Mode::beforeSending_01;
                co_yield MakeError<CuttingLostError>(QStringLiteral("The job ended after the link broke."));
                co_return;
            }
            _mode = Mode::finished_04;
            co_return;
        }
        if (const auto request = _requestStartPauseResume) {
            _requestStartPauseResume.reset();
            ResultPtr attempt = co_await TryStartPauseResume(*request);
            co_yield attempt;
            if (_mode != Mode::cutting_03)
                co_return;
        }
        const auto [progress, error] = co_await CheckSendCutProgress();
        noteLink();
        auto result = Make<CuttingProgress>();
        if (progress) {
            if (progress->second == count)
                unbroken = true;
            lastPair = *progress;
            lastPercentage = Percentage(progress->first, count);
            result->CutRcvd = *progress;
        } else {
            unbroken = false;
        }
        result->Percentage = lastPercentage;
        co_yield result;
        if (_mode != Mode::cutting_03)
            co_return;
        if (lastPercentage == 100) {
            _mode = Mode::finished_04;
            co_return;
        }
        const StatusCheck status = co_await CheckStatus();
        noteLink();
        if (!std::get<0>(status) && !std::get<1>(status))
            unbroken = false;
        co_yield StatusResult(status);
    }
}

QCoro::Task<CutAndMonitorManager::ResultPtr> CutAndMonitorManager::TryStartPauseResume(StartPauseResume spr) {
    auto result = Make<RequestStartPauseResumeResult>();
    result->Attempt = spr;
    const StatusCheck beforeCheck = co_await CheckStatus();
    const auto before = std::get<0>(beforeCheck);
    if (!before)
        co_return result;
    const bool allowed = spr == StartPauseResume::start   ? before != MachineStatus::busy
                         : spr == StartPauseResume::pause ? before == MachineStatus::busy
                                                          : before == MachineStatus::paused;
    if (!allowed)
        co_return result;
    auto command = Command(spr == StartPauseResume::start ? KestrelCommandType::startCutting_bd100_17
                                                          : KestrelCommandType::pauseResumeCutting_bd100_7);
    auto connection = CutterConnection;
    if (!connection || !command)
        co_return result;
    const bool sent = co_await CutterConnectionExtensions::SendAlone(connection, command->FormCommand(), std::nullopt);
    if (!sent)
        co_return result;
    const StatusCheck afterCheck = co_await CheckStatus();
    const auto after = std::get<0>(afterCheck);
    result->Success = after == (spr == StartPauseResume::pause ? MachineStatus::paused : MachineStatus::busy);
    co_return result;
}

QCoro::Task<bool> CutAndMonitorManager::TryImmediatePauseResume(StartPauseResume spr) {
    const ResultPtr result = co_await TryStartPauseResume(spr);
    const auto* attempt = dynamic_cast<const RequestStartPauseResumeResult*>(result.get());
    co_return attempt && attempt->Success;
}

QCoro::Task<> CutAndMonitorManager::RequestStartPauseResume(std::optional<StartPauseResume> spr, bool isMainThread) {
    if (spr && *spr != StartPauseResume::start && isMainThread) {
        // A refused attempt is kept and tried again in the next cutting round.
        const bool taken = co_await TryImmediatePauseResume(*spr);
        if (taken)
            _requestStartPauseResume.reset();
        else
            _requestStartPauseResume = spr;
        co_return;
    }
    _requestStartPauseResume = spr;
}

void CutAndMonitorManager::SendCancelCommand() {
    auto connection = CutterConnection;
    auto command = Command(KestrelCommandType::cancelCutting_bd100_6);
    if (connection && command)
        sendDetached(std::move(connection), command->FormCommand());
}

QCoro::Task<bool> CutAndMonitorManager::EjectMat() {
    auto connection = CutterConnection;
    auto command = Command(KestrelCommandType::ejectMat_bd36_N10000);
    if (!connection || !command)
        co_return false;
    const auto exchange = co_await CutterConnectionExtensions::Exchange(connection, command->FormCommand(), std::nullopt, std::nullopt);
    const bool ejected = exchange.reply && command->ParseResponse(*exchange.reply).has_value();
    if (ejected)
        Heard();
    co_return ejected;
}

void CutAndMonitorManager::Close() {
    if (auto connection = std::move(CutterConnection))
        connection->Close();
    CutterConnection.reset();
}

} // namespace cutter
