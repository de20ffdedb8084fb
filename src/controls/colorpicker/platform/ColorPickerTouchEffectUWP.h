#pragma once
// Desktop pointer input for a picker: the item's mouse, touch and hover
// events become touch actions on its ColorPickerTouchEffect. The item passes
// its events here while the effect is attached; attaching makes it accept
// buttons, touch and hover, detaching stops all of it.
#include "controls/colorpicker/ColorPickerTouchEffect.h"

#include <QHoverEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QQuickItem>
#include <QTouchEvent>

#include <set>

namespace controls::colorpicker {

class ColorPickerTouchEffectUWP {
public:
    void OnAttached(QQuickItem* element, ColorPickerTouchEffect* effect);
    void OnDetached();
    bool IsAttached() const { return m_frameworkElement && m_effect; }

    void OnMouseEvent(QMouseEvent* event);
    void OnTouchEvent(QTouchEvent* event);
    void OnHoverEvent(QHoverEvent* event);
    // The item lost the mouse or its touch points to someone else.
    void OnMouseUngrab();
    void OnTouchUngrab();

private:
    void CommonHandler(ColorPickerTouchActionType type, qint64 id, QPointF position, bool inContact);
    void Capture(bool mouse);

    QPointer<QQuickItem> m_frameworkElement;
    QPointer<ColorPickerTouchEffect> m_effect;
    bool m_mouseDown = false;
    std::set<qint64> m_touchesDown;
};

} // namespace controls::colorpicker
