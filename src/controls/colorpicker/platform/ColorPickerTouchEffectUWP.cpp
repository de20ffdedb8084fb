#include "controls/colorpicker/platform/ColorPickerTouchEffectUWP.h"

namespace controls::colorpicker {

namespace {

// The mouse is one pointer; touch points count from 1 so that none of them
// is ever taken for it.
constexpr qint64 kMouseId = 0;

qint64 touchId(const QEventPoint& point) { return qint64(point.id()) + 1; }

} // namespace

void ColorPickerTouchEffectUWP::OnAttached(QQuickItem* element, ColorPickerTouchEffect* effect) {
    if (!element || !effect) return;
    m_frameworkElement = element;
    m_effect = effect;
    element->setAcceptedMouseButtons(Qt::AllButtons);
    element->setAcceptTouchEvents(true);
    element->setAcceptHoverEvents(true);
}

void ColorPickerTouchEffectUWP::OnDetached() {
    if (m_frameworkElement) {
        m_frameworkElement->setAcceptedMouseButtons(Qt::NoButton);
        m_frameworkElement->setAcceptTouchEvents(false);
        m_frameworkElement->setAcceptHoverEvents(false);
    }
    m_frameworkElement = nullptr;
    m_effect = nullptr;
    m_mouseDown = false;
    m_touchesDown.clear();
}

void ColorPickerTouchEffectUWP::CommonHandler(ColorPickerTouchActionType type, qint64 id, QPointF position,
                                              bool inContact) {
    if (!IsAttached()) return;
    m_effect->OnTouchAction(m_frameworkElement, {id, type, position, inContact});
}

void ColorPickerTouchEffectUWP::Capture(bool mouse) {
    if (!m_effect->Capture()) return;
    if (mouse)
        m_frameworkElement->setKeepMouseGrab(true);
    else
        m_frameworkElement->setKeepTouchGrab(true);
}

void ColorPickerTouchEffectUWP::OnMouseEvent(QMouseEvent* event) {
    if (!IsAttached()) return;
    event->accept();
    const bool inContact = event->buttons() != Qt::NoButton;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (m_mouseDown) return; // a second button of the same pointer
        m_mouseDown = true;
        CommonHandler(ColorPickerTouchActionType::Pressed, kMouseId, event->position(), true);
        if (IsAttached()) Capture(true);
        break;
    case QEvent::MouseMove: CommonHandler(ColorPickerTouchActionType::Moved, kMouseId, event->position(), inContact); break;
    case QEvent::MouseButtonRelease:
        if (inContact) return; // other buttons still hold the pointer
        m_mouseDown = false;
        m_frameworkElement->setKeepMouseGrab(false);
        CommonHandler(ColorPickerTouchActionType::Released, kMouseId, event->position(), false);
        break;
    default: break;
    }
}

void ColorPickerTouchEffectUWP::OnTouchEvent(QTouchEvent* event) {
    if (!IsAttached()) return;
    event->accept();
    if (event->type() == QEvent::TouchCancel) {
        OnTouchUngrab();
        return;
    }
    for (const QEventPoint& point : event->points()) {
        if (!IsAttached()) return;
        const qint64 id = touchId(point);
        switch (point.state()) {
        case QEventPoint::Pressed:
            m_touchesDown.insert(id);
            CommonHandler(ColorPickerTouchActionType::Pressed, id, point.position(), true);
            if (IsAttached()) Capture(false);
            break;
        case QEventPoint::Updated: CommonHandler(ColorPickerTouchActionType::Moved, id, point.position(), true); break;
        case QEventPoint::Released:
            m_touchesDown.erase(id);
            if (m_touchesDown.empty()) m_frameworkElement->setKeepTouchGrab(false);
            CommonHandler(ColorPickerTouchActionType::Released, id, point.position(), false);
            break;
        default: break; // stationary points did not move
        }
    }
}

void ColorPickerTouchEffectUWP::OnHoverEvent(QHoverEvent* event) {
    if (!IsAttached()) return;
    switch (event->type()) {
    case QEvent::HoverEnter: CommonHandler(ColorPickerTouchActionType::Entered, kMouseId, event->position(), false); break;
    case QEvent::HoverMove:
        // While a button or a finger is down its own moves carry the pointer;
        // Qt also hovers along with touch points.
        if (!m_mouseDown && m_touchesDown.empty()) CommonHandler(ColorPickerTouchActionType::Moved, kMouseId, event->position(), false);
        break;
    case QEvent::HoverLeave: CommonHandler(ColorPickerTouchActionType::Exited, kMouseId, event->position(), false); break;
    default: break;
    }
}

void ColorPickerTouchEffectUWP::OnMouseUngrab() {
    if (!IsAttached() || !m_mouseDown) return;
    m_mouseDown = false;
    m_frameworkElement->setKeepMouseGrab(false);
    // The pointer is no longer ours: it counts as lifted here.
    CommonHandler(ColorPickerTouchActionType::Cancelled, kMouseId, {}, false);
}

void ColorPickerTouchEffectUWP::OnTouchUngrab() {
    if (!IsAttached()) return;
    const std::set<qint64> lost = std::move(m_touchesDown);
    m_touchesDown.clear();
    m_frameworkElement->setKeepTouchGrab(false);
    for (const qint64 id : lost) CommonHandler(ColorPickerTouchActionType::Cancelled, id, {}, false);
}

} // namespace controls::colorpicker
