#pragma once
// What a picker offers the picker it is linked to: its colour, its own link,
// and an object whose "selectedColor" property notifies changes.
#include "controls/colorpicker/ColorF.h"

#include <QObject>

namespace controls::colorpicker {

class IColorPicker {
public:
    virtual ~IColorPicker() = default;

    virtual ColorF SelectedColor() const = 0;
    virtual void SetSelectedColor(const ColorF& color) = 0;
    virtual IColorPicker* ConnectedColorPicker() const = 0;
    virtual void SetConnectedColorPicker(IColorPicker* picker) = 0;
    // Carries the "selectedColor" property whose notify signal others follow.
    virtual QObject* PropertyNotifier() = 0;
};

} // namespace controls::colorpicker
