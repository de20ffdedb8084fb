#pragma once
// Exchange operations over any cutter transport, and the transports' log lines.
#include "cutter/ICutterConnection.h"
#include "cutter/commands/KestrelCommand.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace cutter {

namespace CutterConnectionExtensions {

struct ExchangeResult {
    bool sent = false;
    std::optional<QByteArray> reply; // nullopt when unsent or nothing arrived
};

// One send, then one receive, holding the connection's exchange lock so that
// no other exchange can take this reply. Time-outs absent: the transport's.
QCoro::Task<ExchangeResult> Exchange(std::shared_ptr<ICutterConnection> connection, QByteArray bytes,
                                     std::optional<int> sendTimeoutInMs,
                                     std::optional<int> recvTimeoutInMs);
// A send that expects no reply, kept out of any running exchange.
QCoro::Task<bool> SendAlone(std::shared_ptr<ICutterConnection> connection, QByteArray bytes,
                            std::optional<int> timeoutInMilliseconds);

// (true, reply) when the command's reply arrived in one block and parsed.
QCoro::Task<std::pair<bool, std::optional<KestrelCommandResponse>>> SendRecvCmd(
    std::shared_ptr<ICutterConnection> connection, std::shared_ptr<const KestrelCommand> cmd,
    int sendTimeoutInMs, int recvTimeoutInMs);

// Plain transfers: they take no lock, so a caller composing its own
// exchange from them holds ExchangeMutex() around both.
// A null text is refused (false) before anything is sent.
QCoro::Task<bool> SendAsciiText(std::shared_ptr<ICutterConnection> connection, QString text,
                                std::optional<int> timeoutInMilliseconds);
QCoro::Task<QString> RecvAsciiText(std::shared_ptr<ICutterConnection> connection,
                                   std::optional<int> timeoutInMilliseconds);

// What a log line shows of sent bytes: `format`ted, or only their size
// when they carry credentials (a SETWIFI command with its text, or any
// send while the connection's sends are secret).
QString SentBytesForLog(const ICutterConnection& cc, const QByteArray& bytes,
                        const std::function<QString(const QByteArray&)>& format);
bool HoldsCredentials(const QByteArray& bytes);

// Local time of day as "HH:mm:ss.zzz".
QString DateTime();

// makeInfo is called only when a logger is installed.
template <typename MakeInfo>
void MaybeLog(const ICutterConnection& cc, MakeInfo&& makeInfo) {
    if (cc.Logger())
        cc.Logger()(DateTime() + QLatin1Char(' ') + QString(makeInfo()));
}
// "{time} {info} failed with exception {failure}"; `failure` is the full
// text of what went wrong (Qt reports errors as text, not exceptions).
template <typename MakeInfo>
void MaybeLogException(const ICutterConnection& cc, MakeInfo&& makeInfo, const QString& failure) {
    if (cc.Logger())
        cc.Logger()(QStringLiteral("%1 %2 failed with exception %3").arg(DateTime(), QString(makeInfo()), failure));
}
// No default logger is ever installed.
inline void InstallDefaultLoggerIfDebug(ICutterConnection&) {}

} // namespace CutterConnectionExtensions

} // namespace cutter
