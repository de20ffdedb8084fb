#include "CaretWindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QQuickWindow>
#include <QRasterWindow>
#include <QSGRendererInterface>
#include <QtMath>

namespace controls {

// The caret's pixels: a child window of the page's, which takes no input.
class CaretPatch : public QRasterWindow {
public:
    explicit CaretPatch(QWindow* parent) : QRasterWindow(parent) {
        setFlags(Qt::Widget | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    }
    void Paint(const QColor& color) {
        if (color == m_color)
            return;
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(QRect(QPoint(), size()), m_color);
    }

private:
    QColor m_color;
};

CaretWindow::CaretWindow(QQuickItem* parent) : QQuickItem(parent) {}

CaretWindow::~CaretWindow() { delete m_patch.data(); }

bool CaretWindow::CanCover(const QQuickWindow* window) {
    if (!window || !window->rendererInterface())
        return false;
    const QString platform = QGuiApplication::platformName();
    return window->rendererInterface()->graphicsApi() != QSGRendererInterface::Software &&
           (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")));
}

void CaretWindow::setBlinking(bool blinking) {
    if (blinking == m_blinking)
        return;
    m_blinking = blinking;
    emit blinkingChanged();
    Follow();
}

void CaretWindow::setLit(bool lit) {
    if (lit == m_lit)
        return;
    m_lit = lit;
    emit litChanged();
    if (m_patch)
        m_patch->Paint(m_lit ? m_color : m_offColor);
}

void CaretWindow::setColor(const QColor& color) {
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    if (m_patch)
        m_patch->Paint(m_lit ? m_color : m_offColor);
}

void CaretWindow::setOffColor(const QColor& color) {
    if (color == m_offColor)
        return;
    m_offColor = color;
    emit offColorChanged();
    Follow();
}

void CaretWindow::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange || change == ItemVisibleHasChanged)
        Follow();
}

QRect CaretWindow::PlaceInWindow() const {
    QRectF place = mapRectToScene(boundingRect());
    for (const QQuickItem* above = parentItem(); above; above = above->parentItem()) {
        if (above->clip())
            place &= above->mapRectToScene(above->boundingRect());
    }
    // Whole pixels that hold the caret's line.
    return QRect(QPoint(qFloor(place.left()), qFloor(place.top())),
                 QPoint(qCeil(place.right()) - 1, qCeil(place.bottom()) - 1));
}

void CaretWindow::SetCovering(bool covering) {
    if (covering == m_covering)
        return;
    m_covering = covering;
    emit coveringChanged();
}

void CaretWindow::Follow() {
    QQuickWindow* shown = window();
    if (shown != m_window) {
        disconnect(m_frames);
        delete m_patch.data();
        m_window = shown;
    }
    const bool wanted = m_blinking && isVisible() && m_offColor.alpha() == 255 && CanCover(m_window);
    const QRect place = wanted ? PlaceInWindow() : QRect();
    if (!wanted || place.isEmpty()) {
        // The page shows the item again before the patch goes.
        SetCovering(false);
        if (m_patch)
            m_patch->hide();
        // A settled caret costs the page's frames nothing.
        disconnect(m_frames);
        return;
    }
    if (!m_patch)
        m_patch = new CaretPatch(m_window);
    // The page's frames may move the caret (a scrolled panel, a wider line).
    if (!m_frames)
        m_frames = connect(m_window, &QQuickWindow::afterAnimating, this, &CaretWindow::Follow);
    m_patch->Paint(m_lit ? m_color : m_offColor);
    if (m_patch->geometry() != place)
        m_patch->setGeometry(place);
    if (!m_patch->isVisible())
        m_patch->show();
    SetCovering(true);
}

} // namespace controls
