#pragma once
// A test over the application started as main() starts it, in a folder and
// on a private bus of its own, its window shown; QML warnings are collected.
#include "AppStart.h"
#include "PrivateBus.h"
#include "QuickHarness.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class AppWindowTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    // On `page`; the screen and frame as StartApp takes them.
    void Start(const QString& page = QStringLiteral("LoadingPage"), std::optional<QSize> screen = QSize(1920, 1080),
               std::optional<QMargins> frame = QMargins()) {
        testing_support::CollectQmlWarnings();
        StartedApp started = StartApp(dir.path(), bus.Connection(), page, {}, screen, frame);
        application = std::move(started.app);
        ASSERT_EQ(started.shown, true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(application->Window()));
    }
    void TearDown() override {
        application.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir dir;
    testing_support::PrivateBus bus;
    std::unique_ptr<app::App> application;
};

} // namespace
