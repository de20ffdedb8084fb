#pragma once
// Left-button mouse input on a window, for the picker tests.
#include <QQuickWindow>
#include <QTest>

namespace picker_testing {

struct PickerMouse {
    QQuickWindow& window;

    void press(QPoint p) const { QTest::mousePress(&window, Qt::LeftButton, {}, p); }
    void move(QPoint p) const { QTest::mouseMove(&window, p); }
    void release(QPoint p) const { QTest::mouseRelease(&window, Qt::LeftButton, {}, p); }
    void click(QPoint p) const {
        press(p);
        release(p);
    }
};

} // namespace picker_testing
