#pragma once
// Files that take a while to read, and what the window does meanwhile: a kyx
// text of many small cut paths or of one long one (written as text: making it
// through the document would take longer than reading it), and the longest
// time the window's event loop left a timer unserved.
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace testing_support {

inline QByteArray ManyPathsKyx(int paths) {
    QByteArray text = "<kyx version=\"1.0\" width=\"300mm\" height=\"200mm\" viewBox=\"0 0 300 200\" "
                      "xmlns=\"http://www.w3.org/2000/svg\">";
    for (int i = 0; i < paths; ++i)
        text += "<path crafting-type=\"cut\" fill=\"none\" stroke=\"#2040d0\" stroke-width=\"1\" "
                "material-color=\"#ff8000\" d=\"M10 10 L20 10 L20 20 Z\" />";
    return text + "</kyx>";
}

// Path data of one closed path of about `segments` line segments: a fine
// staircase from a corner to the far one, closed into a triangle. Long to
// read, quick to draw.
inline QByteArray LongPathData(int segments) {
    const int steps = segments / 2;
    const QByteArray corner = QByteArray::number(steps * 0.001, 'f', 3);
    return "M0 0" + QByteArray(" l0.001 0 l0 0.001").repeated(steps) + " L0 " + corner + " Z";
}

// A kyx of one cut path that takes long to read and little to insert.
inline QByteArray LongPathKyx(int segments) {
    return "<kyx version=\"1.0\" width=\"100mm\" height=\"100mm\" viewBox=\"0 0 100 100\" "
           "xmlns=\"http://www.w3.org/2000/svg\"><path crafting-type=\"cut\" fill=\"none\" stroke=\"#2040d0\" "
           "stroke-width=\"1\" material-color=\"#ff8000\" d=\"" +
           LongPathData(segments) + "\" /></kyx>";
}

// How long the work takes on this thread, in milliseconds.
inline qint64 MillisecondsOf(const std::function<void()>& work) {
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.elapsed();
}

// A 10 ms timer from construction to Stop: the longest gap between its ticks
// is the longest the window's thread was held. onTick runs at each tick; a
// gap counts only when onTick answers true at the tick that ends it (what
// the test watches is still under way).
class WindowStallWatch {
public:
    explicit WindowStallWatch(std::function<bool()> onTick = [] { return true; }) : m_onTick(std::move(onTick)) {
        m_clock.start();
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            if (m_onTick())
                m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
        m_timer.start();
    }
    // The longest gap, in milliseconds.
    qint64 Stop() {
        m_timer.stop();
        return m_longest;
    }

private:
    std::function<bool()> m_onTick;
    QElapsedTimer m_clock;
    QTimer m_timer;
    // Construction counts as a tick: work the test starts at once is measured.
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

} // namespace testing_support
