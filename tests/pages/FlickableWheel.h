#pragma once
// Mouse-wheel steps on a scroll view in a harness window, each waiting for its
// flick to run out, and wheeling to one end.
#include "QuickHarness.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>

namespace testing_support {

class FlickableWheel {
public:
    FlickableWheel(QuickHarness& harness, QString scrollName) : m_harness(harness), m_name(std::move(scrollName)) {}

    QQuickItem* Scroll() const { return m_harness.Find(m_name); }
    void Wheel(int delta) {
        QQuickItem* scroll = Scroll();
        const QPointF at = scroll->mapToScene(QPointF(scroll->width() / 2, scroll->height() / 2));
        QWheelEvent event(at, m_harness.Window().mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // The scroll view reads the time between steps.
        m_time += 200;
        event.setTimestamp(m_time);
        QCoreApplication::sendEvent(&m_harness.Window(), &event);
        m_harness.Settle();
    }
    // One wheel step; waits until its flick has run out.
    void Step(int delta) {
        Wheel(delta);
        QQuickItem* scroll = Scroll();
        static_cast<void>(QTest::qWaitFor([&] { return !scroll->property("moving").toBool(); }, 2000));
    }
    // Wheels one way until the list's end.
    void ToEnd(bool down = true) {
        const char* end = down ? "atYEnd" : "atYBeginning";
        for (int i = 0; i < 40 && !Scroll()->property(end).toBool(); ++i)
            Step(down ? -360 : 360);
        m_harness.Settle();
    }

private:
    QuickHarness& m_harness;
    QString m_name;
    quint64 m_time = 1000;
};

} // namespace testing_support
