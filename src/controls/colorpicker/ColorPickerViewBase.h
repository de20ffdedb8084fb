#pragma once
// A picker's one colour and its link to another picker. Setting a different
// colour runs ChangeSelectedColor, passes the colour to the linked picker,
// raises selectedColorChangedFrom(old, new) and notifies the property. A
// picker follows the "selectedColor" notifications of the picker it links to,
// so chains end: a colour equal to the stored one changes nothing.
#include "controls/colorpicker/ColorF.h"
#include "controls/colorpicker/IColorPicker.h"

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>

namespace controls::colorpicker {

class ColorPickerViewBase : public QQuickItem, public IColorPicker {
    Q_OBJECT
    QML_NAMED_ELEMENT(ColorPickerViewBase)
    QML_UNCREATABLE("a base of the colour pickers")
    Q_PROPERTY(controls::colorpicker::ColorF selectedColor READ SelectedColor WRITE SetSelectedColor NOTIFY
                   selectedColorChanged)
    Q_PROPERTY(controls::colorpicker::ColorPickerViewBase* connectedColorPicker READ connectedColorPicker WRITE
                   setConnectedColorPicker NOTIFY connectedColorPickerChanged)

public:
    explicit ColorPickerViewBase(QQuickItem* parent = nullptr);
    ~ColorPickerViewBase() override;

    // Opaque mid grey, HSL (0, 0, 0.5), until set.
    ColorF SelectedColor() const override { return m_selectedColor; }
    void SetSelectedColor(const ColorF& color) override;
    IColorPicker* ConnectedColorPicker() const override;
    void SetConnectedColorPicker(IColorPicker* picker) override;
    QObject* PropertyNotifier() override { return this; }

    // The link as QML sees it (pickers of this family only).
    ColorPickerViewBase* connectedColorPicker() const;
    void setConnectedColorPicker(ColorPickerViewBase* picker) { SetConnectedColorPicker(picker); }

    // Convenience for QML: r, g, b, a in 0..1.
    Q_INVOKABLE void setRgba(float r, float g, float b, float a = 1);

signals:
    void selectedColorChanged();
    void selectedColorChangedFrom(const controls::colorpicker::ColorF& oldColor,
                                  const controls::colorpicker::ColorF& newColor);
    void connectedColorPickerChanged();

protected:
    // Runs after SelectedColor has become the new colour.
    virtual void ChangeSelectedColor(const ColorF& color) = 0;
    virtual void RaiseSelectedColorChanged(const ColorF& oldColor, const ColorF& newColor);

private slots:
    // The linked picker's colour changed: take it.
    void BindedIColorPicker_PropertyChanged();

private:
    ColorF m_selectedColor = ColorF::FromHsla(0, 0, 0.5f);
    QPointer<QObject> m_connected;
    IColorPicker* m_connectedPicker = nullptr; // valid while m_connected is
    QMetaObject::Connection m_listening;
};

} // namespace controls::colorpicker
