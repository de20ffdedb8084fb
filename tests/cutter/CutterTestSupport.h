#pragma once
// Shared by the cutter tests: a simulated cutter on a loopback address, a
// clock the test moves by hand, and a pull interface for result streams.
#include "SimulatorEngine.h"
#include "TcpFrontEnd.h"
#include "core/IClock.h"

#include <QCoro/QCoroAsyncGenerator>
#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QHostAddress>

#include <optional>

namespace cuttertest {

template <typename T>
T run(QCoro::Task<T>&& task) {
    return QCoro::waitFor(std::move(task));
}

// Lets the event loop run, so the simulator and the sockets make progress.
inline void pause(int ms) {
    QCoro::waitFor(QCoro::sleepFor(std::chrono::milliseconds(ms)));
}

// Every test binary takes its own group so parallel runs never share an
// address: simulators bind 127.9.<group>.<n>, always port 8080.
inline QString loopback(int group, int n) {
    return QStringLiteral("127.9.%1.%2").arg(group).arg(n);
}

// Command lists compare as one readable text in failure messages.
inline std::string joined(const QStringList& list) {
    return list.join(QLatin1Char(' ')).toStdString();
}

struct SimulatedCutter {
    explicit SimulatedCutter(const QString& address, cuttersim::MachineSettings settings = {})
        : address(address), engine(std::move(settings)), frontEnd(engine, QHostAddress(address)) {
        listening = frontEnd.listen();
    }
    std::string commands() const { return joined(engine.commandTexts()); }

    QString address;
    cuttersim::SimulatorEngine engine;
    cuttersim::TcpFrontEnd frontEnd;
    bool listening = false;
};

class ManualClock : public core::IClock {
public:
    std::chrono::milliseconds now() const override { return m_now; }
    QDateTime utcNow() const override { return QDateTime::fromMSecsSinceEpoch(m_now.count(), Qt::UTC); }
    QCoro::Task<> sleepFor(std::chrono::milliseconds duration) override {
        m_now += duration;
        co_return;
    }
    void advance(std::chrono::milliseconds by) { m_now += by; }

private:
    std::chrono::milliseconds m_now{0};
};

// Pulls one item at a time, as the send dialog does.
template <typename T>
class Puller {
public:
    explicit Puller(QCoro::AsyncGenerator<T> generator) : m_generator(std::move(generator)) {}
    std::optional<T> next() { return QCoro::waitFor(pull()); }
    QCoro::Task<std::optional<T>> pull() {
        if (!m_iterator)
            m_iterator.emplace(co_await m_generator.begin());
        else
            co_await ++*m_iterator;
        if (*m_iterator == m_generator.end())
            co_return std::nullopt;
        co_return **m_iterator;
    }

private:
    QCoro::AsyncGenerator<T> m_generator;
    std::optional<QCoro::AsyncGeneratorIterator<T>> m_iterator;
};

} // namespace cuttertest
