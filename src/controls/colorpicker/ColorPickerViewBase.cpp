#include "controls/colorpicker/ColorPickerViewBase.h"

#include <QMetaProperty>

namespace controls::colorpicker {

namespace {

const char kSelectedColor[] = "selectedColor";

} // namespace

ColorPickerViewBase::ColorPickerViewBase(QQuickItem* parent) : QQuickItem(parent) {}

ColorPickerViewBase::~ColorPickerViewBase() { disconnect(m_listening); }

void ColorPickerViewBase::SetSelectedColor(const ColorF& color) {
    if (color == m_selectedColor) return;
    const ColorF old = m_selectedColor;
    m_selectedColor = color;
    ChangeSelectedColor(color);
    if (IColorPicker* connected = ConnectedColorPicker()) connected->SetSelectedColor(color);
    RaiseSelectedColorChanged(old, color);
    emit selectedColorChanged();
}

void ColorPickerViewBase::RaiseSelectedColorChanged(const ColorF& oldColor, const ColorF& newColor) {
    emit selectedColorChangedFrom(oldColor, newColor);
}

IColorPicker* ColorPickerViewBase::ConnectedColorPicker() const { return m_connected ? m_connectedPicker : nullptr; }

ColorPickerViewBase* ColorPickerViewBase::connectedColorPicker() const {
    return qobject_cast<ColorPickerViewBase*>(m_connected.data());
}

void ColorPickerViewBase::SetConnectedColorPicker(IColorPicker* picker) {
    if (picker == ConnectedColorPicker()) return;
    disconnect(m_listening);
    m_connected = picker ? picker->PropertyNotifier() : nullptr;
    m_connectedPicker = picker;
    if (m_connected) {
        const QMetaObject* meta = m_connected->metaObject();
        const QMetaProperty property = meta->property(meta->indexOfProperty(kSelectedColor));
        const QMetaMethod follow =
            staticMetaObject.method(staticMetaObject.indexOfSlot("BindedIColorPicker_PropertyChanged()"));
        if (property.hasNotifySignal()) m_listening = connect(m_connected, property.notifySignal(), this, follow);
        picker->SetSelectedColor(m_selectedColor);
    }
    emit connectedColorPickerChanged();
}

void ColorPickerViewBase::BindedIColorPicker_PropertyChanged() {
    if (IColorPicker* connected = ConnectedColorPicker()) SetSelectedColor(connected->SelectedColor());
}

void ColorPickerViewBase::setRgba(float r, float g, float b, float a) { SetSelectedColor(ColorF::FromRgba(r, g, b, a)); }

} // namespace controls::colorpicker
