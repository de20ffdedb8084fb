// Session data, the plot filter and the sending phase.
#include "cutter/session/CutAndMonitorManager.h"

#include "core/InvariantNumber.h"
#include "cutter/CutterConnectionExtensions.h"
#include "core/SystemClock.h"

#include <QFileDevice>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace cutter {

namespace {
QIODevice* logStream = nullptr;
std::mutex logMutex;

// The filter's replacements, each repeated until the text no longer changes,
// done in one linear pass each (plots run to many megabytes).
// Keeps each byte unless `drop(previous kept byte, byte)` says otherwise.
template <typename Drop>
void filterBytes(QByteArray& text, Drop drop) {
    char* data = text.data();
    qsizetype out = 0;
    for (qsizetype in = 0; in < text.size(); ++in)
        if (out == 0 || !drop(data[out - 1], data[in]))
            data[out++] = data[in];
    text.truncate(out);
}

// Removing a word that cannot overlap itself until none is left gives the
// same text whatever the order, so a stack does it in one pass.
QByteArray removeAll(const QByteArray& text, QByteArrayView word) {
    QByteArray kept(text.size(), Qt::Uninitialized);
    char* data = kept.data();
    const char last = word.back();
    qsizetype size = 0;
    for (char c : text) {
        data[size++] = c;
        if (c == last && size >= word.size() && QByteArrayView(data + size - word.size(), word.size()) == word)
            size -= word.size();
    }
    kept.truncate(size);
    return kept;
}

const char* statusName(CutAndMonitorManager::MachineStatus status) {
    switch (status) {
    case CutAndMonitorManager::MachineStatus::standby: return "standby";
    case CutAndMonitorManager::MachineStatus::busy: return "busy";
    case CutAndMonitorManager::MachineStatus::paused: return "paused";
    case CutAndMonitorManager::MachineStatus::bladeError: return "bladeError";
    }
    return "";
}
} // namespace

CutAndMonitorManager::CutAndMonitorManager(std::shared_ptr<core::IClock> clock)
    : m_clock(clock ? std::move(clock) : core::SystemClock::shared()) {}

QString CutAndMonitorManager::StatusValue::ToString() const {
    return QStringLiteral("(%1, %2)").arg(counter).arg(machineStatus ? QLatin1String(statusName(*machineStatus)) : QLatin1String(""));
}

void CutAndMonitorManager::SetLogFile(QIODevice* stream) {
    std::lock_guard lock(logMutex);
    logStream = stream;
}

void CutAndMonitorManager::MaybeLog(const QString& message) {
    std::lock_guard lock(logMutex);
    if (!logStream)
        return;
    QByteArray line = message.toUtf8();
    if (!line.endsWith('\n') && !line.endsWith('\r'))
        line.append('\n');
    logStream->write(line);
    if (auto* file = qobject_cast<QFileDevice*>(logStream))
        file->flush();
}

std::unique_ptr<KestrelCommand> CutAndMonitorManager::Command(KestrelCommandType type) const {
    return Factory ? Factory->CreateCommand(type) : nullptr;
}

std::int32_t CutAndMonitorManager::Percentage(std::int64_t amount, std::int32_t count) {
    // An empty plot has nothing left to do.
    if (count <= 0)
        return 100;
    // A cutter may report counts beyond the plot; clamped before the
    // conversion, which is undefined for values out of range.
    const double percentage = std::floor(static_cast<double>(amount) * 100.0 / count);
    return static_cast<std::int32_t>(std::clamp(percentage, 0.0, 100.0));
}

void CutAndMonitorManager::StartSend(QString pltData) {
    _pltData = std::move(pltData);
    if (_mode == Mode::beforeSending_01)
        _mode = Mode::sending_02;
}

std::pair<QByteArray, std::int32_t> CutAndMonitorManager::FilterPltForKestrel(const QString& pltData) {
    // One byte per character: the patterns are ASCII, so filtering the bytes
    // is filtering the text.
    QByteArray bytes = KestrelCommand::AsciiToBytes(pltData);
    filterBytes(bytes, [](char kept, char c) { return c == ' ' && kept == ' '; });
    filterBytes(bytes, [](char kept, char c) { return c == ' ' && kept == ';'; });
    filterBytes(bytes, [](char kept, char c) { return c == ';' && kept == ';'; });
    // The cutter counts neither embedded progress queries nor the ";" in front of "IN;".
    const QByteArray counted = removeAll(bytes, "BD:13;");
    auto count = static_cast<std::int32_t>(counted.size());
    if (counted.startsWith(";IN;"))
        --count;
    return {std::move(bytes), count};
}

QCoro::Task<bool> CutAndMonitorManager::SendMode() {
    auto connection = CutterConnection;
    if (!connection)
        co_return false;
    const QByteArray command = "BD:37," + QByteArray::fromStdString(core::formatInt(SendModeValue)) + ';';
    const bool sent = co_await CutterConnectionExtensions::SendAlone(connection, command, std::nullopt);
    co_return sent;
}

QCoro::Task<std::pair<bool, std::int32_t>> CutAndMonitorManager::SendData(std::shared_ptr<ICutterConnection> tcp) {
    auto [bytes, count] = FilterPltForKestrel(_pltData);
    _kestrelSize = count;
    const bool sent = co_await CutterConnectionExtensions::SendAlone(tcp, std::move(bytes), std::nullopt);
    co_return std::pair{sent, count};
}

QCoro::Task<CutAndMonitorManager::ProgressCheck> CutAndMonitorManager::CheckSendCutProgress() {
    auto connection = CutterConnection;
    auto command = Command(KestrelCommandType::dataProcessingProgress_bd13);
    if (!connection || !command)
        co_return ProgressCheck{std::nullopt, QStringLiteral("Bad connection.")};
    const auto exchange = co_await CutterConnectionExtensions::Exchange(connection, command->FormCommand(), std::nullopt, 1000);
    if (!exchange.sent)
        co_return ProgressCheck{std::nullopt, QStringLiteral("Couldn't send bytes.")};
    const auto parsed = command->ParseResponse(exchange.reply.value_or(QByteArray()));
    if (!parsed)
        co_return ProgressCheck{std::nullopt, QStringLiteral("Couldn't recv bytes.")};
    Heard();
    co_return ProgressCheck{CutRcvdPair{(*parsed->IntArgs)[0], (*parsed->IntArgs)[1]}, QString()};
}

// A failed send returns to the start before its error is yielded: the
// consumer may hand over a new plot while the stream is suspended there.
QCoro::AsyncGenerator<CutAndMonitorManager::ResultPtr> CutAndMonitorManager::Sending() {
    bool idle = false;
    std::optional<MachineStatus> lastStatus;
    for (int attempt = 0; attempt < 5 && !idle; ++attempt) {
        const StatusCheck status = co_await CheckStatus();
        if (std::get<0>(status))
            lastStatus = std::get<0>(status);
        idle = std::get<0>(status) == MachineStatus::standby;
    }
    if (!idle) {
        _mode = Mode::beforeSending_01;
        auto notIdle = Make<NotIdleError>();
        notIdle->LastStatus = lastStatus;
        co_yield notIdle;
        co_return;
    }
    if (_mode != Mode::sending_02)
        co_return;
    const bool modeSent = co_await SendMode();
    if (!modeSent) {
        _mode = Mode::beforeSending_01;
        co_yield MakeError<SendingError>(QStringLiteral("SendMode() failed"));
        co_return;
    }
    if (_mode != Mode::sending_02)
        co_return;
    auto connection = CutterConnection;
    if (!connection) {
        _mode = Mode::beforeSending_01;
        co_yield MakeError<SendingError>(QStringLiteral("CutterConnection is null"));
        co_return;
    }
    const auto [sent, count] = co_await SendData(connection);
    if (!sent) {
        _mode = Mode::beforeSending_01;
        co_yield MakeError<SendingError>(QStringLiteral("SendData() failed"));
        co_return;
    }
    co_yield Make<SendingProgress>();
    if (_mode != Mode::sending_02)
        co_return;

    std::optional<CutRcvdPair> lastPair;
    auto lastMovement = m_clock->now();
    // The plot went over this link: once it is re-made, what had not arrived never will.
    const std::uint64_t link = connection->LinkGeneration();
    for (;;) {
        const auto [progress, error] = co_await CheckSendCutProgress();
        if (_mode != Mode::sending_02)
            co_return;
        if (progress && progress->second < count && connection->LinkGeneration() != link) {
            _mode = Mode::beforeSending_01;
            co_yield MakeError<SendingDidNotCompleteError>(QStringLiteral("The link dropped before the plot arrived."));
            co_return;
        }
        if (progress) {
            if (progress != lastPair) {
                lastPair = progress;
                lastMovement = m_clock->now();
            }
            auto result = Make<SendingProgress>();
            result->CutRcvd = *progress;
            result->Percentage = Percentage(progress->second, count);
            co_yield result;
            // A cutter that reports more than was sent has everything too.
            if (progress->second >= count) {
                if (_mode == Mode::sending_02)
                    _mode = Mode::cutting_03;
                co_return;
            }
        } else {
            co_yield MakeError<SendingProgressError>(error);
        }
        if (_mode != Mode::sending_02)
            co_return;
        if (m_clock->now() - lastMovement >= SendingStallTimeout) {
            _mode = Mode::beforeSending_01;
            co_yield MakeError<SendingDidNotCompleteError>(QStringLiteral("Sending did not complete."));
            co_return;
        }
    }
}

} // namespace cutter
