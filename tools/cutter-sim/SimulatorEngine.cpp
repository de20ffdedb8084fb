#include "SimulatorEngine.h"

#include <QDateTime>

#include <algorithm>

namespace cuttersim {

namespace {
QByteArray numberReply(const char* head, std::initializer_list<qint64> values) {
    QByteArray reply(head);
    for (qint64 v : values)
        reply += ',' + QByteArray::number(v);
    return reply + ';';
}

qint64 advance(qint64 value, qint64 limit, int step) {
    return step <= 0 ? limit : std::min(limit, value + step);
}
} // namespace

SimulatorEngine::SimulatorEngine(MachineSettings settings) : m_settings(std::move(settings)) {}

QList<QByteArray> SimulatorEngine::receive(int connection, const QByteArray& bytes) {
    QList<QByteArray> replies;
    Stream& stream = m_streams[connection];
    stream.pending.append(bytes);
    qsizetype start = m_wifi.takePayload(connection, stream.pending, 0);
    const QByteArrayView pending(stream.pending);
    for (qsizetype end = pending.indexOf(';', start); end >= 0; end = pending.indexOf(';', start)) {
        handleCommand(connection, pending.sliced(start, end - start), replies);
        start = m_wifi.takePayload(connection, stream.pending, end + 1);
    }
    stream.pending.remove(0, start);
    return replies;
}

const QList<QByteArray>& SimulatorEngine::CommandOpenings() {
    static const QList<QByteArray> openings{"UPWIFI=", "RSVER;", "RHVER;", "RPGHEAD;", "RPID;", "GETMAC;", "SETWIFI=",
                                            "BD:"};
    return openings;
}

void SimulatorEngine::recordFirmware(int connection, QByteArray bytes) {
    LoggedCommand entry{QString(), std::move(bytes), QDateTime::currentMSecsSinceEpoch(), connection, false};
    entry.isFirmware = true;
    startEntry(std::move(entry));
    if (m_observer)
        m_observer(m_log.back());
}

void SimulatorEngine::connectionClosed(int connection) {
    m_streams.erase(connection);
    m_wifi.connectionClosed(connection);
    if (connection == m_plotConnection) {
        if (m_job == Job::receiving && m_plotMayHaveEnded)
            finishPlot();
        m_plotConnection = -1;
    }
}

QStringList SimulatorEngine::commandTexts() const {
    QStringList texts;
    for (const LoggedCommand& entry : m_log)
        texts.append(entry.isPlotData ? QStringLiteral("<plot>")
                     : entry.isFirmware ? QStringLiteral("<firmware>")
                                        : entry.text);
    return texts;
}

void SimulatorEngine::handleCommand(int connection, QByteArrayView command, QList<QByteArray>& replies) {
    if (connection == m_plotConnection && m_job == Job::receiving && handlePlotCommand(command, replies))
        return;
    if (command.isEmpty())
        return;
    logCommand(connection, command);
    if (const auto fixed = m_settings.fixedReplies.find(command.toByteArray()); fixed != m_settings.fixedReplies.end())
        replies.append(fixed->second);
    else if (command == "RSVER")
        replies.append("SVER=" + m_settings.softwareVersion + ';');
    else if (command == "RHVER")
        replies.append("HVER=" + m_settings.hardwareVersion + ';');
    else if (command == "RPGHEAD")
        replies.append("PGHEAD=" + m_settings.headCode + ';');
    else if (command == "RPID")
        replies.append("PID=" + m_settings.productId + ';');
    else if (command == "GETMAC")
        replies.append("MAC=" + m_settings.mac + ';');
    else if (command == "SETWIFI=3")
        replies.append("WIFIVER=" + m_settings.wifiVersion + ';');
    else if (command == "BD:10")
        replies.append(statusReply());
    else if (command == "BD:13")
        replies.append(progressReply());
    else if (command == "BD:36")
        replies.append(feedReply());
    else if (command == "BD:36,-10000,0,1") {
        m_settings.matLoaded = false;
        replies.append(feedReply());
    } else if (command.startsWith("BD:37,"))
        startPlot(connection, command.sliced(6) == "2" ? 2 : 1);
    else if (command == "BD:100,17") {
        if (m_job == Job::received)
            m_job = Job::cutting;
    } else if (command == "BD:100,7") {
        if (m_job == Job::cutting)
            m_job = Job::paused;
        else if (m_job == Job::paused)
            m_job = Job::cutting;
    } else if (command == "BD:100,6") {
        if (m_job != Job::idle)
            m_job = Job::done;
    } else {
        m_wifi.handleCommand(*this, connection, command, replies);
    }
}

// Counts the plot as the application counts it: every byte up to and
// including "@;", without empty commands (the ";" in front of "IN;") and
// without embedded progress queries, which are answered at once.
bool SimulatorEngine::handlePlotCommand(QByteArrayView command, QList<QByteArray>& replies) {
    if (command.isEmpty()) {
        if (m_plotMayHaveEnded)
            ++m_separatorsAfterEnd;
        else
            appendPlotBytes({}, true);
        return true;
    }
    if (m_plotMayHaveEnded) {
        // Joined passes: another "IN;" continues the same plot.
        if (!command.startsWith("IN")) {
            finishPlot();
            return false;
        }
        appendPlotBytes(QByteArray(m_separatorsAfterEnd, ';'), false);
        m_plotMayHaveEnded = false;
        m_separatorsAfterEnd = 0;
    }
    appendPlotBytes(command, true);
    if (command == "BD:13") {
        replies.append(progressReply());
        return true;
    }
    m_counted += command.size() + 1;
    m_plotMayHaveEnded = command.endsWith('@');
    return true;
}

void SimulatorEngine::startPlot(int connection, int mode) {
    m_job = Job::receiving;
    m_startMode = mode;
    m_plotConnection = connection;
    m_plotMayHaveEnded = false;
    m_separatorsAfterEnd = 0;
    m_counted = m_reportedReceived = m_processed = 0;
    m_plotEntry = -1;
}

void SimulatorEngine::finishPlot() {
    m_job = Job::received;
    m_plotConnection = -1;
    m_plotMayHaveEnded = false;
    if (m_plotEntry >= 0 && m_observer)
        m_observer(m_log[m_plotEntry]);
    m_plotEntry = -1;
}

void SimulatorEngine::startEntry(LoggedCommand entry) {
    if (!m_keepLog) {
        m_log.clear();
        m_plotEntry = -1;
    }
    m_log.push_back(std::move(entry));
}

void SimulatorEngine::logCommand(int connection, QByteArrayView command) {
    startEntry({QString::fromUtf8(command), command.toByteArray() + ';', QDateTime::currentMSecsSinceEpoch(), connection, false});
    if (m_observer)
        m_observer(m_log.back());
}

void SimulatorEngine::appendPlotBytes(QByteArrayView bytes, bool withSeparator) {
    if (m_plotEntry < 0) {
        startEntry({QString(), QByteArray(), QDateTime::currentMSecsSinceEpoch(), m_plotConnection, true});
        m_plotEntry = static_cast<long long>(m_log.size()) - 1;
    }
    QByteArray& raw = m_log[m_plotEntry].raw;
    raw.append(bytes);
    if (withSeparator)
        raw.append(';');
}

QByteArray SimulatorEngine::statusReply() {
    if (m_settings.garbageNumbers)
        return "RCMD=10,-,0,0;";
    if (m_settings.busyTimes > 0) {
        --m_settings.busyTimes;
        return numberReply("RCMD=10", {1, 1, 0});
    }
    if (m_settings.bladeError)
        return numberReply("RCMD=10", {0, 0, 2});
    if (m_job == Job::cutting)
        return numberReply("RCMD=10", {1, 1, 0});
    if (m_job == Job::paused)
        return numberReply("RCMD=10", {1, 0, 0});
    return numberReply("RCMD=10", {0, 0, 0});
}

QByteArray SimulatorEngine::progressReply() {
    if (m_settings.garbageNumbers)
        return "RCMD=13,99999999999,0;";
    switch (m_job) {
    case Job::idle:
    case Job::done:
        return numberReply("RCMD=13", {0, 0});
    case Job::receiving:
    case Job::received: {
        m_reportedReceived = advance(m_reportedReceived, m_counted, m_settings.receiveStep);
        const QByteArray reply = numberReply("RCMD=13", {m_processed, m_reportedReceived});
        // Start mode 1 cuts as soon as everything has arrived.
        if (m_job == Job::received && m_reportedReceived == m_counted && m_startMode == 1)
            m_job = Job::cutting;
        return reply;
    }
    case Job::cutting:
        m_processed = advance(m_processed, m_counted, m_settings.cutStep);
        if (m_processed == m_counted)
            m_job = Job::done;
        return numberReply("RCMD=13", {m_processed, m_counted});
    case Job::paused:
        return numberReply("RCMD=13", {m_processed, m_counted});
    }
    return {};
}

QByteArray SimulatorEngine::feedReply() const {
    return m_settings.matLoaded ? QByteArray("RCMD=36,1,0;") : QByteArray("RCMD=36,0,0;");
}

} // namespace cuttersim
