#include "app/WindowFit.h"

#include <QEvent>
#include <QWindow>

#include <algorithm>

namespace app {

WindowPlacement PlaceWindow(QSize asked, QSize minimum, QRect available, QMargins frame) {
    const QSize room(std::max(1, available.width() - frame.left() - frame.right()),
                     std::max(1, available.height() - frame.top() - frame.bottom()));
    WindowPlacement placement;
    placement.minimum = minimum.boundedTo(room);
    const QSize size = asked.expandedTo(placement.minimum).boundedTo(room);
    const QSize outer = size.grownBy(frame);
    const QPoint corner(available.x() + (available.width() - outer.width()) / 2,
                        available.y() + (available.height() - outer.height()) / 2);
    placement.geometry = QRect(corner + QPoint(frame.left(), frame.top()), size);
    return placement;
}

FirstWindowFit::FirstWindowFit(QWindow& window, QSize asked, QSize minimum, std::function<QRect()> available,
                               std::optional<QMargins> frame)
    : QObject(&window), m_window(window), m_asked(asked), m_minimum(minimum), m_available(std::move(available)),
      m_frame(frame) {}

void FirstWindowFit::PlaceBeforeShowing() {
    Apply(m_frame.value_or(QMargins()));
    // A window manager's frame shows only once the window is on screen.
    if (!m_frame)
        m_window.installEventFilter(this);
}

bool FirstWindowFit::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Expose:
    case QEvent::Move:
    case QEvent::Resize: {
        const QMargins frame = m_window.frameMargins();
        if (frame.isNull() || frame == m_applied)
            break;
        // Once: afterwards the user places the window.
        m_window.removeEventFilter(this);
        if (m_window.windowStates() == Qt::WindowNoState)
            Apply(frame);
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FirstWindowFit::Apply(QMargins frame) {
    m_applied = frame;
    const QRect available = m_available ? m_available() : QRect();
    // No screen to fit: the size asked, placed where the platform likes.
    m_placement = available.isValid()
                      ? PlaceWindow(m_asked, m_minimum, available, frame)
                      : WindowPlacement{QRect(m_window.position(), m_asked.expandedTo(m_minimum)), m_minimum};
    m_window.setMinimumSize(m_placement.minimum);
    m_window.setGeometry(m_placement.geometry);
}

} // namespace app
