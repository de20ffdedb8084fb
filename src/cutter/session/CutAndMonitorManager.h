#pragma once
// One send-and-cut session with one cutter: an endless stream of results that
// follows the cutter before, during and after sending, plus start, pause,
// resume, cancel and eject. The stream has no timer of its own: the consumer's
// pulls set the polling pace.
#include "core/IClock.h"
#include "cutter/ICutterConnection.h"
#include "cutter/commands/KestrelCommandFactory.h"

#include <QCoro/QCoroAsyncGenerator>
#include <QCoro/QCoroTask>
#include <QIODevice>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

namespace cutter {

class CutAndMonitorManager {
public:
    enum class Mode : std::int32_t { beforeSending_01 = 0, sending_02 = 1, cutting_03 = 2, finished_04 = 3 };
    enum class MachineStatus : std::int32_t { standby = 0, busy = 1, paused = 2, bladeError = 3 };
    enum class StartPauseResume : std::int32_t { start = 0, pause = 1, resume = 2 };

    using Triple = std::array<std::int32_t, 3>;
    // (amount processed, amount received) in bytes of plot text.
    using CutRcvdPair = std::pair<std::int32_t, std::int32_t>;

    struct Result {
        virtual ~Result() = default;
        std::int32_t counter = 0;
        bool isError = false;
    };
    struct SendingProgress : Result {
        std::int32_t Percentage = 0;
        CutRcvdPair CutRcvd{0, 0};
    };
    struct SendingFinished : Result {};
    struct CuttingProgress : Result {
        std::int32_t Percentage = 0;
        CutRcvdPair CutRcvd{0, 0};
    };
    struct StatusValue : Result {
        std::optional<MachineStatus> machineStatus;
        std::optional<Triple> Args3;
        // "(counter, status name)"
        QString ToString() const;
    };
    struct FeedResult : Result {
        std::optional<bool> IsFedIn;
    };
    struct RequestStartPauseResumeResult : Result {
        StartPauseResume Attempt = StartPauseResume::start;
        bool Success = false;
    };
    struct Error : Result {
        Error() { isError = true; }
        std::optional<QString> Cause;
    };
    struct NotIdleError : Error {
        // The last status the cutter gave (busy, paused, blade error); none
        // when no status query was answered at all.
        std::optional<MachineStatus> LastStatus;
    };
    struct SendingError : Error {};
    struct SendingProgressError : Error {};
    struct StatusError : Error {};
    // Sending stopped moving (link dropped, cutter stalled) before every byte arrived.
    struct SendingDidNotCompleteError : Error {};
    // The cutter reported its job over after the link broke: a cutter that
    // restarted or dropped the plot, not one that cut it.
    struct CuttingLostError : Error {};

    using ResultPtr = std::shared_ptr<Result>;
    // (status, the three status integers, error text)
    using StatusCheck = std::tuple<std::optional<MachineStatus>, std::optional<Triple>, QString>;
    // (progress pair, error text)
    using ProgressCheck = std::pair<std::optional<CutRcvdPair>, QString>;

    explicit CutAndMonitorManager(std::shared_ptr<core::IClock> clock = nullptr);
    virtual ~CutAndMonitorManager() = default;
    CutAndMonitorManager(const CutAndMonitorManager&) = delete;
    CutAndMonitorManager& operator=(const CutAndMonitorManager&) = delete;

    std::shared_ptr<ICutterConnection> CutterConnection;
    std::shared_ptr<KestrelCommandFactory> Factory;
    // 1: the cutter cuts as soon as the data has arrived; 2: it waits for start.
    std::int32_t SendModeValue = 1;
    // Sending whose progress pair has not changed for this long gives up
    // (as long as the older block sender waits before it resends).
    std::chrono::milliseconds SendingStallTimeout{10000};
    // When the cutter last gave a reply that parsed (clock of the session);
    // none before the first. Errors and garbage are not answers.
    std::optional<std::chrono::milliseconds> LastAnswer() const { return m_lastAnswer; }

    // Sending (the whole exchange lives in the monitoring stream).
    void StartSend(QString pltData);
    QCoro::AsyncGenerator<ResultPtr> Sending();
    virtual QCoro::Task<bool> SendMode();
    virtual QCoro::Task<std::pair<bool, std::int32_t>> SendData(std::shared_ptr<ICutterConnection> tcp);
    // The bytes to send and the count the cutter reports once it has them all.
    static std::pair<QByteArray, std::int32_t> FilterPltForKestrel(const QString& pltData);
    QCoro::Task<ProgressCheck> CheckSendCutProgress();

    // Monitoring and control.
    QCoro::AsyncGenerator<ResultPtr> MonitorCoroutine();
    virtual QCoro::Task<StatusCheck> CheckStatus();
    QCoro::Task<std::shared_ptr<FeedResult>> CheckFeed();
    QCoro::AsyncGenerator<ResultPtr> Cutting();
    QCoro::Task<> RequestStartPauseResume(std::optional<StartPauseResume> spr, bool isMainThread);
    // True only when the cutter took the request.
    QCoro::Task<bool> TryImmediatePauseResume(StartPauseResume spr);
    QCoro::Task<ResultPtr> TryStartPauseResume(StartPauseResume spr);
    std::optional<StartPauseResume> StartPauseResumeValue() const { return _requestStartPauseResume; }
    void SendCancelCommand();
    QCoro::Task<bool> EjectMat();
    void Close();
    void SetModeToStart() { _mode = Mode::beforeSending_01; }
    Mode CurrentMode() const { return _mode; }

    // An optional log shared by all sessions of the process (none by default).
    static void SetLogFile(QIODevice* stream);
    static void MaybeLog(const QString& message);

private:
    template <typename T>
    std::shared_ptr<T> Make();
    template <typename T>
    std::shared_ptr<T> MakeError(const QString& cause);
    ResultPtr StatusResult(const StatusCheck& status);
    std::unique_ptr<KestrelCommand> Command(KestrelCommandType type) const;
    static std::int32_t Percentage(std::int64_t amount, std::int32_t count);
    void Heard() { m_lastAnswer = m_clock->now(); }

    QString _pltData;
    std::optional<std::int32_t> _kestrelSize;
    std::optional<StartPauseResume> _requestStartPauseResume;
    Mode _mode = Mode::beforeSending_01;
    std::atomic<std::int32_t> _counterForResult{0};
    std::shared_ptr<core::IClock> m_clock;
    std::optional<std::chrono::milliseconds> m_lastAnswer;
};

template <typename T>
std::shared_ptr<T> CutAndMonitorManager::Make() {
    auto result = std::make_shared<T>();
    result->counter = ++_counterForResult;
    return result;
}

template <typename T>
std::shared_ptr<T> CutAndMonitorManager::MakeError(const QString& cause) {
    auto result = Make<T>();
    result->Cause = cause;
    return result;
}

} // namespace cutter
