#pragma once
// Where the first window goes: inside its screen's available area together
// with the frame a window manager draws around it. That frame is known only
// once the window is shown, so the window is placed before it shows with the
// frame it is expected to get, then placed again, once, with its real frame.
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>

class QWindow;

namespace app {

struct WindowPlacement {
    QRect geometry; // the window's own area, without the frame, in screen coordinates
    QSize minimum;

    bool operator==(const WindowPlacement&) const = default;
};

// `asked` (held at `minimum`) shrunk to what `available` holds with `frame`
// around it, and centred there. The minimum gives way only where the area is
// smaller than it: a window is never partly off the screen.
WindowPlacement PlaceWindow(QSize asked, QSize minimum, QRect available, QMargins frame);

// Places the window and keeps it placed until its window manager's frame is
// known. Lives as long as the window.
class FirstWindowFit : public QObject {
    Q_OBJECT
public:
    // `available` gives the screen's available area at each placement;
    // `frame`, where given, is the frame taken for the window's own (for a
    // screen whose window manager the platform does not show us).
    FirstWindowFit(QWindow& window, QSize asked, QSize minimum, std::function<QRect()> available,
                   std::optional<QMargins> frame = std::nullopt);

    // Before the window shows: with the frame given, or none yet.
    void PlaceBeforeShowing();
    const WindowPlacement& Placement() const { return m_placement; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Apply(QMargins frame);

    QWindow& m_window;
    QSize m_asked;
    QSize m_minimum;
    std::function<QRect()> m_available;
    std::optional<QMargins> m_frame;
    WindowPlacement m_placement;
    QMargins m_applied;
};

} // namespace app
