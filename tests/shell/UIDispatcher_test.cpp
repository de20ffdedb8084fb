#include "shell/platform/UIDispatcher.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace shell;

TEST(UIDispatcher, RunsInlineOnTheUiThreadAndWaitsFromAWorker) {
    QThread* ranOn = nullptr;
    UIDispatcher::Execute([&] { ranOn = QThread::currentThread(); });
    EXPECT_EQ(ranOn, qApp->thread());

    ranOn = nullptr;
    std::atomic<bool> returned{false};
    bool ranBeforeReturn = false;
    std::thread worker([&] {
        UIDispatcher::Execute([&] { ranOn = QThread::currentThread(); });
        ranBeforeReturn = ranOn != nullptr;
        returned = true;
    });
    while (!returned) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_EQ(ranOn, qApp->thread());
    EXPECT_TRUE(ranBeforeReturn);
}
