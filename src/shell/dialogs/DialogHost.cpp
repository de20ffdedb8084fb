#include "shell/dialogs/DialogHost.h"

#include "shell/theme/StyleTables.h"

#include <QSGSimpleRectNode>

namespace shell {

DialogHost::DialogHost(QQuickItem* parent) : QQuickItem(parent), m_mask(StyleTables::MaskColor()) {
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptTouchEvents(true);
}

DialogHost::~DialogHost() {
    // The view loses its parent while the base item goes and may resize then
    // (a size bound to the window): it must not reach a half-destroyed host.
    if (m_view)
        disconnect(m_view, nullptr, this, nullptr);
}

void DialogHost::setMaskColor(const QColor& color) {
    m_mask = color;
    update();
}

void DialogHost::setView(QQuickItem* view) {
    m_view = view;
    if (!view)
        return;
    view->setParent(this);
    view->setParentItem(this);
    connect(view, &QQuickItem::widthChanged, this, &DialogHost::Centre);
    connect(view, &QQuickItem::heightChanged, this, &DialogHost::Centre);
    connect(view, &QQuickItem::implicitWidthChanged, this, &DialogHost::Centre);
    connect(view, &QQuickItem::implicitHeightChanged, this, &DialogHost::Centre);
    Centre();
}

void DialogHost::Centre() {
    if (!m_view)
        return;
    // A view that sets no size takes its implicit size, at most the window's.
    if (m_view->width() <= 0)
        m_view->setWidth(std::min(m_view->implicitWidth(), width()));
    if (m_view->height() <= 0)
        m_view->setHeight(std::min(m_view->implicitHeight(), height()));
    m_view->setPosition({std::round((width() - m_view->width()) / 2), std::round((height() - m_view->height()) / 2)});
}

void DialogHost::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    Centre();
}

QSGNode* DialogHost::updatePaintNode(QSGNode* node, UpdatePaintNodeData*) {
    auto* rect = static_cast<QSGSimpleRectNode*>(node);
    if (!rect)
        rect = new QSGSimpleRectNode();
    rect->setRect(boundingRect());
    rect->setColor(m_mask);
    return rect;
}

bool DialogHost::OutsideView(QPointF position) const {
    return !m_view || !QRectF(m_view->position(), m_view->size()).contains(position);
}

void DialogHost::mousePressEvent(QMouseEvent* event) {
    // Accepted everywhere, so nothing below the dialog receives it.
    m_pressedOutside = OutsideView(event->position());
    event->accept();
}

void DialogHost::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (m_pressedOutside && OutsideView(event->position()))
        emit backdropTapped();
    m_pressedOutside = false;
}

void DialogHost::touchEvent(QTouchEvent* event) { event->accept(); }

} // namespace shell
