// Image reloads after the application comes back: real activation signals
// debounced into one cycle, the second pass for images without a source,
// removed and destroyed entries, deactivation; a thumbnail that failed to load
// showing once its file exists; and the image button released when the
// pointer leaves it.
#include "ControlFixture.h"
#include "LogLines.h"

#include "controls/platform/ImageFixBase.h"

#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using controls::ImageFixBase;
using testing_support::ControlFixture;

namespace {

// Passes seen, with the time each ended.
struct PassLog {
    explicit PassLog(ImageFixBase& fix) {
        clock.start();
        // The context ends the connection with the log: the registry is shared by later tests.
        QObject::connect(&fix, &ImageFixBase::passFinished, &context, [this](int pass, int failures) {
            passes.push_back({pass, failures, clock.elapsed()});
        });
    }
    struct Pass {
        int pass, failures;
        qint64 at;
    };
    QElapsedTimer clock;
    std::vector<Pass> passes;
    QObject context;
};

void WaitQuiet(int milliseconds = 400) { QTest::qWait(milliseconds); }

// QTRY_* report to QTest, not to the test here: wait, then assert.
bool WaitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }

void Activate(QWindow& window) {
    window.show();
    window.requestActivate();
    EXPECT_TRUE(WaitFor([&] { return QGuiApplication::focusWindow() == &window; }));
}

} // namespace

TEST(ImageFixBase, LifecycleSignalsWithinTheDelayGiveOnePass) {
    ImageFixBase fix;
    PassLog log(fix);
    QObject image;
    int updates = 0;
    fix.Add(&image, [&] { ++updates; return true; });

    QWindow first, second;
    first.resize(100, 100);
    second.resize(100, 100);
    first.show();
    second.show();
    Activate(second);
    WaitQuiet();
    log.passes.clear();
    updates = 0;

    // Two window activations (each may also make the application active) and a resume, back to back.
    QSignalSpy focus(qApp, &QGuiApplication::focusWindowChanged);
    const qint64 firstSignal = log.clock.elapsed();
    first.requestActivate();
    QCoreApplication::processEvents();
    second.requestActivate();
    QCoreApplication::processEvents();
    const qint64 lastSignal = log.clock.elapsed();
    fix.ScheduleUpdate(QStringLiteral("Resuming"));
    EXPECT_EQ(focus.count(), 2);
    if (lastSignal - firstSignal >= ImageFixBase::DebounceMilliseconds - 10)
        GTEST_SKIP() << "the machine took " << lastSignal - firstSignal << " ms to deliver the burst";
    WaitQuiet();
    ASSERT_EQ(log.passes.size(), 1u);
    EXPECT_EQ(updates, 1);
    EXPECT_GE(log.passes[0].at - lastSignal, ImageFixBase::DebounceMilliseconds - 5);

    // Deactivation (no window has the focus, the application inactive) schedules nothing. The offscreen
    // platform never leaves every window unfocused, so send what a desktop sends.
    log.passes.clear();
    emit qGuiApp->focusWindowChanged(nullptr);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    WaitQuiet();
    EXPECT_TRUE(log.passes.empty());
    // Becoming active again does.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(WaitFor([&] { return log.passes.size() == 1; }));
}

TEST(ImageFixBase, ImagesWithoutSourceGetOneSecondPass) {
    ImageFixBase fix;
    PassLog log(fix);
    QObject shown, missing;
    int shownUpdates = 0, missingUpdates = 0;
    fix.Add(&shown, [&] { ++shownUpdates; return true; });
    fix.Add(&missing, [&] { ++missingUpdates; return false; });
    fix.ScheduleUpdate(QStringLiteral("test"));
    ASSERT_TRUE(WaitFor([&] { return log.passes.size() >= 2; }));
    WaitQuiet();
    ASSERT_EQ(log.passes.size(), 2u);
    EXPECT_EQ(log.passes[0].pass, 1);
    EXPECT_EQ(log.passes[0].failures, 1);
    EXPECT_EQ(log.passes[1].pass, 2);
    EXPECT_GE(log.passes[1].at - log.passes[0].at, ImageFixBase::SecondPassMilliseconds - 5);
    // The second pass asks every live image, and the cycle ends after it.
    EXPECT_EQ(shownUpdates, 2);
    EXPECT_EQ(missingUpdates, 2);

    // When every image is in place a cycle has one pass.
    fix.Remove(&missing);
    fix.OnUpdateImages();
    WaitQuiet(300);
    EXPECT_EQ(log.passes.size(), 3u);
}

// Reloads are asked at every activation: only one that leaves an image
// without its picture says so, once.
TEST(ImageFixBase, OnlyAReloadThatLeavesAnImageWithoutItsPictureIsLogged) {
    ImageFixBase fix;
    PassLog log(fix);
    testing_support::LogLines lines("stitchwork.imagefix");
    QObject shown, missing;
    fix.Add(&shown, [] { return true; });
    for (int i = 0; i < 5; ++i)
        fix.ScheduleUpdate(QStringLiteral("Activated"));
    ASSERT_TRUE(WaitFor([&] { return log.passes.size() == 1; }));
    EXPECT_TRUE(lines.Lines().isEmpty()) << lines.Lines().join('\n').toStdString();
    fix.Add(&missing, [] { return false; });
    fix.ScheduleUpdate(QStringLiteral("Activated"));
    ASSERT_TRUE(WaitFor([&] { return log.passes.size() == 3; }));
    EXPECT_EQ(lines.Lines(), QStringList{"1 images still have no picture after a reload"});
}

TEST(ImageFixBase, RemovedDestroyedAndReplacedEntries) {
    ImageFixBase fix;
    QObject kept, removed;
    auto destroyed = std::make_unique<QObject>();
    std::vector<std::string> calls;
    fix.Add(&kept, [&] { calls.push_back("kept"); return true; });
    fix.Add(&removed, [&] { calls.push_back("removed"); return true; });
    fix.Add(destroyed.get(), [&] { calls.push_back("destroyed"); return true; });
    fix.Remove(&removed);
    destroyed.reset();
    fix.OnUpdateImages();
    EXPECT_EQ(calls, std::vector<std::string>{"kept"});
    // The dead entry is dropped, so the registry does not grow.
    EXPECT_EQ(fix.Count(), 1u);
    // A second Add replaces the first.
    fix.Add(&kept, [&] { calls.push_back("replaced"); return true; });
    fix.OnUpdateImages();
    EXPECT_EQ(calls, (std::vector<std::string>{"kept", "replaced"}));
    EXPECT_EQ(fix.Count(), 1u);
}

TEST(AppImage, FailedThumbnailLoadsAfterReload) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("thumbnail.png"));
    ControlFixture fixture({240, 200});
    ASSERT_NE(fixture.Show(QStringLiteral("Column { AppImage { objectName: \"thumbnail\"; width: 64; height: 64;"
                                          " source: \"%1\" }\nAppImage { objectName: \"empty\" } }")
                               .arg(QUrl::fromLocalFile(path).toString())),
              nullptr);
    QQuickItem* thumbnail = fixture.Find(QStringLiteral("thumbnail"));
    QQuickItem* empty = fixture.Find(QStringLiteral("empty"));
    EXPECT_EQ(thumbnail->property("status").toInt(), 3); // Image.Error
    ImageFixBase& fix = ImageFixBase::Instance();
    EXPECT_TRUE(fix.Contains(thumbnail));
    EXPECT_TRUE(fix.Contains(empty));

    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::darkMagenta);
    ASSERT_TRUE(picture.save(path));
    PassLog log(fix);
    fix.ScheduleUpdate(QStringLiteral("test"));
    EXPECT_TRUE(WaitFor([&] { return thumbnail->property("status").toInt() == 1; })); // Image.Ready
    // The image without a source answered false: a second pass followed.
    EXPECT_TRUE(WaitFor([&] {
        return std::any_of(log.passes.begin(), log.passes.end(), [](const PassLog::Pass& p) { return p.pass == 2; });
    }));
    fixture.Screenshot("appimage-reloaded");

    // An image taken out of the window leaves the registry.
    empty->setParentItem(nullptr);
    EXPECT_FALSE(fix.Contains(empty));
    delete empty;
}

TEST(CustomImageButton, PointerLeavingReleasesOnce) {
    struct Row {
        const char* what;
        bool leave, comeBack;
        int released, clicked;
    };
    const Row rows[] = {
        {"release inside", false, false, 1, 1},
        {"leave, release outside", true, false, 1, 0},
        {"leave, come back, release inside", true, true, 1, 0},
    };
    ControlFixture fixture({240, 160});
    ASSERT_NE(fixture.Show(QStringLiteral(R"(
CustomImageButton {
    objectName: "button"; x: 40; y: 40; glyph: "\ue900"; backgroundColor: Theme.PanelButtonBackground
    property int pressCount: 0
    property int releaseCount: 0
    property int clickCount: 0
    onPressed: pressCount++
    onReleased: releaseCount++
    onClicked: clickCount++
}
)")),
              nullptr);
    QQuickItem* button = fixture.Find(QStringLiteral("button"));
    QQuickWindow& window = fixture.Harness().Window();
    const QPoint inside = button->mapToScene({22, 22}).toPoint();
    const QPoint outside = button->mapToScene({120, 22}).toPoint();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        for (const char* count : {"pressCount", "releaseCount", "clickCount"})
            button->setProperty(count, 0);
        QTest::mousePress(&window, Qt::LeftButton, {}, inside);
        EXPECT_TRUE(button->property("isPressed").toBool());
        if (row.leave) {
            QTest::mouseMove(&window, outside);
            EXPECT_FALSE(button->property("isPressed").toBool());
            EXPECT_EQ(button->property("releaseCount").toInt(), 1);
        }
        if (row.comeBack)
            QTest::mouseMove(&window, inside);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, row.comeBack || !row.leave ? inside : outside);
        EXPECT_FALSE(button->property("isPressed").toBool());
        EXPECT_EQ(button->property("pressCount").toInt(), 1);
        EXPECT_EQ(button->property("releaseCount").toInt(), row.released);
        EXPECT_EQ(button->property("clickCount").toInt(), row.clicked);
    }
    fixture.Screenshot("customimagebutton");
}
