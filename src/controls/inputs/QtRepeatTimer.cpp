#include "controls/inputs/IRepeatTimer.h"

#include <QTimer>

namespace controls {

namespace {

class QtRepeatTimer final : public IRepeatTimer {
public:
    explicit QtRepeatTimer(std::function<void()> onTick) : m_timer(new QTimer) {
        m_timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_timer, &QTimer::timeout, m_timer, [inTick = m_inTick, onTick = std::move(onTick)] {
            *inTick = true;
            onTick();
            *inTick = false;
        });
    }
    // The owner may end the timer from inside its own tick: then the QTimer goes later.
    ~QtRepeatTimer() override {
        m_timer->stop();
        if (*m_inTick) {
            m_timer->disconnect();
            m_timer->deleteLater();
        } else {
            delete m_timer;
        }
    }
    void Start(std::chrono::milliseconds interval) override { m_timer->start(interval); }
    void SetInterval(std::chrono::milliseconds interval) override {
        if (m_timer->isActive())
            m_timer->start(interval);
        else
            m_timer->setInterval(interval);
    }
    void Stop() override { m_timer->stop(); }

private:
    QTimer* m_timer;
    std::shared_ptr<bool> m_inTick = std::make_shared<bool>(false);
};

} // namespace

RepeatTimerFactory QtRepeatTimerFactory() {
    return [](std::function<void()> onTick) -> std::unique_ptr<IRepeatTimer> {
        return std::make_unique<QtRepeatTimer>(std::move(onTick));
    };
}

} // namespace controls
