#pragma once
// One pointer action on a picker: which pointer (equal across a press, its
// moves and its release), what happened, where (the view's own units from
// its top-left corner) and whether a finger, pen or button is down.
#include <QPointF>
#include <QtGlobal>

namespace controls::colorpicker {

enum class ColorPickerTouchActionType { Entered = 0, Pressed = 1, Moved = 2, Released = 3, Exited = 4, Cancelled = 5 };

struct ColorPickerTouchActionEventArgs {
    qint64 Id = 0;
    ColorPickerTouchActionType Type = ColorPickerTouchActionType::Entered;
    QPointF Location;
    bool IsInContact = false;
};

} // namespace controls::colorpicker
