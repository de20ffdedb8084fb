#include <QGuiApplication>
#include <gtest/gtest.h>

// Every test binary shares this main: tests of Qt GUI classes need a
// QGuiApplication, and tests never need a real display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
