#pragma once
// Left-button mouse input on a window, and the window of the picker tests.
#include "ControlFixture.h"

#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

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

// A picker shown in a 440 x 440 window, pressed, moved and released there.
class PickerInputTest : public ::testing::Test {
protected:
    QQuickWindow& window() { return fixture.Harness().Window(); }
    void press(QPoint p) { PickerMouse{window()}.press(p); }
    void move(QPoint p) { PickerMouse{window()}.move(p); }
    void release(QPoint p) { PickerMouse{window()}.release(p); }
    void click(QPoint p) { PickerMouse{window()}.click(p); }

    testing_support::ControlFixture fixture{{440, 440}};
};

} // namespace picker_testing
