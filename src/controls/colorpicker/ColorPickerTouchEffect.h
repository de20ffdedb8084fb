#pragma once
// The picker's side of pointer input: the platform code (platform/) calls
// OnTouchAction for every pointer action and the picker listens to TouchAction.
#include "controls/colorpicker/ColorPickerTouchActionEventArgs.h"

#include <QObject>
#include <QQuickItem>

namespace controls::colorpicker {

class ColorPickerTouchEffect : public QObject {
    Q_OBJECT

public:
    explicit ColorPickerTouchEffect(QObject* parent = nullptr) : QObject(parent) {}

    // Whether a press keeps the pointer until its release.
    bool Capture() const { return m_capture; }
    void SetCapture(bool capture) { m_capture = capture; }

    void OnTouchAction(QQuickItem* element, const ColorPickerTouchActionEventArgs& args) {
        emit TouchAction(element, args);
    }

signals:
    void TouchAction(QQuickItem* element, const controls::colorpicker::ColorPickerTouchActionEventArgs& args);

private:
    bool m_capture = false;
};

} // namespace controls::colorpicker
