#pragma once
// The application's colour triangle: isScrollEnabled is false while a pointer
// is down on it, so the page around it can stop scrolling during a drag.
#include "controls/colorpicker/ColorTriangle.h"

namespace controls {

class CustomColorTriangle : public colorpicker::ColorTriangle {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isScrollEnabled READ IsScrollEnabled WRITE SetIsScrollEnabled NOTIFY isScrollEnabledChanged)

public:
    explicit CustomColorTriangle(QQuickItem* parent = nullptr) : ColorTriangle(parent) {}

    bool IsScrollEnabled() const { return m_isScrollEnabled; }
    void SetIsScrollEnabled(bool enabled);
    void EnableDisableScroll(const colorpicker::ColorPickerTouchActionEventArgs& args);

    void OnTouchActionPressed(const colorpicker::ColorPickerTouchActionEventArgs& args) override;
    void OnTouchActionMoved(const colorpicker::ColorPickerTouchActionEventArgs& args) override;
    void OnTouchActionReleased(const colorpicker::ColorPickerTouchActionEventArgs& args) override;
    void OnTouchActionCancelled(const colorpicker::ColorPickerTouchActionEventArgs& args) override;

signals:
    void isScrollEnabledChanged();

private:
    bool m_isScrollEnabled = true;
};

} // namespace controls
