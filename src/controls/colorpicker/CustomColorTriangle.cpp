#include "controls/colorpicker/CustomColorTriangle.h"

namespace controls {

void CustomColorTriangle::SetIsScrollEnabled(bool enabled) {
    if (enabled == m_isScrollEnabled) return;
    m_isScrollEnabled = enabled;
    emit isScrollEnabledChanged();
}

void CustomColorTriangle::EnableDisableScroll(const colorpicker::ColorPickerTouchActionEventArgs& args) {
    SetIsScrollEnabled(!args.IsInContact);
}

void CustomColorTriangle::OnTouchActionPressed(const colorpicker::ColorPickerTouchActionEventArgs& args) {
    EnableDisableScroll(args);
    ColorTriangle::OnTouchActionPressed(args);
}

void CustomColorTriangle::OnTouchActionMoved(const colorpicker::ColorPickerTouchActionEventArgs& args) {
    EnableDisableScroll(args);
    ColorTriangle::OnTouchActionMoved(args);
}

void CustomColorTriangle::OnTouchActionReleased(const colorpicker::ColorPickerTouchActionEventArgs& args) {
    EnableDisableScroll(args);
    ColorTriangle::OnTouchActionReleased(args);
}

void CustomColorTriangle::OnTouchActionCancelled(const colorpicker::ColorPickerTouchActionEventArgs& args) {
    EnableDisableScroll(args);
    ColorTriangle::OnTouchActionCancelled(args);
}

} // namespace controls
