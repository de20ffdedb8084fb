#pragma once
// The simulated machine: splits each connection's byte stream at ";", keeps
// the machine's state and gives the reply of every command that has one.
#include "LoggedCommand.h"
#include "MachineSettings.h"
#include "WifiCommands.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

namespace cuttersim {

class SimulatorEngine {
public:
    enum class Job { idle, receiving, received, cutting, paused, done };

    explicit SimulatorEngine(MachineSettings settings = {});

    MachineSettings& settings() { return m_settings; }
    WifiCommands& wifi() { return m_wifi; }

    // Bytes that arrived on a connection; the replies to give, in order.
    QList<QByteArray> receive(int connection, const QByteArray& bytes);
    // How the application's commands to a fresh connection begin; anything
    // else sent to a cutter that takes firmware is firmware.
    static const QList<QByteArray>& CommandOpenings();
    // A firmware part as it arrived, logged whole.
    void recordFirmware(int connection, QByteArray bytes);
    // A plot whose connection ends stops arriving: its received count stalls.
    void connectionClosed(int connection);

    const std::vector<LoggedCommand>& log() const { return m_log; }
    // The logged command texts, the plot data shown as "<plot>", a firmware part as "<firmware>".
    QStringList commandTexts() const;
    void clearLog() { m_log.clear(); m_plotEntry = -1; }
    void setCommandObserver(std::function<void(const LoggedCommand&)> observer) { m_observer = std::move(observer); }
    // Without a kept log only the latest entry is held, so long runs stay small.
    void setKeepLog(bool keep) { m_keepLog = keep; }

    Job job() const { return m_job; }
    // Puts the machine in a state by hand, as with its own buttons.
    void setJob(Job job) { m_job = job; }
    int startMode() const { return m_startMode; }
    qint64 receivedCount() const { return m_counted; }
    qint64 processedCount() const { return m_processed; }

private:
    struct Stream {
        QByteArray pending;
    };

    void handleCommand(int connection, QByteArrayView command, QList<QByteArray>& replies);
    bool handlePlotCommand(QByteArrayView command, QList<QByteArray>& replies);
    void finishPlot();
    void startPlot(int connection, int mode);
    void logCommand(int connection, QByteArrayView command);
    void startEntry(LoggedCommand entry);
    void appendPlotBytes(QByteArrayView bytes, bool withSeparator);
    QByteArray statusReply();
    QByteArray progressReply();
    QByteArray feedReply() const;

    MachineSettings m_settings;
    WifiCommands m_wifi;
    std::map<int, Stream> m_streams;
    std::vector<LoggedCommand> m_log;
    std::function<void(const LoggedCommand&)> m_observer;
    bool m_keepLog = true;

    Job m_job = Job::idle;
    int m_startMode = 1;
    int m_plotConnection = -1;
    bool m_plotMayHaveEnded = false;
    int m_separatorsAfterEnd = 0;
    long long m_plotEntry = -1;
    qint64 m_counted = 0;
    qint64 m_reportedReceived = 0;
    qint64 m_processed = 0;
};

} // namespace cuttersim
