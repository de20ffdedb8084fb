// The camera view's contract: the shutter command, availability events, the
// settings' defaults from QML, and the captured-media arguments made once,
// from bytes or from the file, across threads.
#include "ControlFixture.h"
#include "PngBytes.h"

#include "controls/camera/CameraViewEx.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

using controls::CameraViewEx;
using controls::MediaCapturedEventArgsEx;

namespace {

QByteArray Png(QColor color) { return testing_support::PngBytes(color, {4, 3}); }

} // namespace

TEST(CameraViewEx, ShutterAndAvailability) {
    CameraViewEx view;
    shell::Command* shutter = view.ShutterCommand();
    ASSERT_NE(shutter, nullptr);
    EXPECT_EQ(view.ShutterCommand(), shutter);
    shutter->execute(); // nobody listens: nothing happens

    QSignalSpy clicked(&view, &CameraViewEx::shutterClicked);
    QSignalSpy available(&view, &CameraViewEx::available);
    shutter->execute();
    EXPECT_EQ(clicked.count(), 1);

    view.SetIsAvailable(true);
    view.SetIsAvailable(true);
    view.SetIsAvailable(false);
    ASSERT_EQ(available.count(), 2);
    EXPECT_TRUE(available.at(0).at(0).toBool());
    EXPECT_FALSE(available.at(1).at(0).toBool());

    QSignalSpy captured(&view, &CameraViewEx::mediaCaptured);
    QSignalSpy failed(&view, &CameraViewEx::mediaCaptureFailed);
    view.RaiseMediaCaptured(MediaCapturedEventArgsEx(QStringLiteral("/tmp/x.jpg"), {}, 90));
    view.RaiseMediaCaptureFailed(QStringLiteral("No camera"));
    ASSERT_EQ(captured.count(), 1);
    EXPECT_EQ(captured.at(0).at(0).value<MediaCapturedEventArgsEx>().Rotation(), 90);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("No camera"));
}

TEST(CameraViewEx, InQml) {
    testing_support::ControlFixture fixture({200, 120});
    QQuickItem* item = fixture.Show(QStringLiteral(
        "CameraViewEx { objectName: \"camera\"; width: 160; height: 90; property int shots: 0;"
        " flashMode: CameraViewEx.Torch; onShutterClicked: shots++; Component.onCompleted: shutterCommand.execute() }"));
    auto* camera = qobject_cast<CameraViewEx*>(item);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(item->property("shots").toInt(), 1);
    EXPECT_EQ(camera->FlashMode(), CameraViewEx::CameraFlashModeEx::Torch);
    EXPECT_EQ(camera->CameraOptions(), CameraViewEx::CameraOptionsEx::Default);
    EXPECT_EQ(camera->CaptureMode(), CameraViewEx::CameraCaptureModeEx::Default);
    EXPECT_FALSE(camera->IsBusy());
    EXPECT_FALSE(camera->IsAvailable());
    EXPECT_FALSE(camera->VideoStabilization());
    EXPECT_EQ(camera->Zoom(), 1);
    EXPECT_EQ(camera->MaxZoom(), 1);
}

TEST(MediaCapturedEventArgsEx, ImageAndVideo) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("shot.png"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(Png(Qt::red));
    }
    const struct {
        const char* what;
        QString path;
        QByteArray bytes;
        QColor pixel; // invalid: no image
        bool video;
    } cases[] = {
        {"bytes win over the file", file, Png(Qt::green), Qt::green, true},
        {"the file without bytes", file, {}, Qt::red, true},
        {"bytes without a path", {}, Png(Qt::blue), Qt::blue, false},
        {"neither", {}, {}, {}, false},
        {"bytes that are no image", {}, QByteArray("\x89PNG\r\n\x1a\n truncated", 17), {}, false},
        {"a missing file", folder.filePath(QStringLiteral("gone.jpg")), {}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MediaCapturedEventArgsEx args(c.path, c.bytes, 0);
        const QImage first = args.Image();
        EXPECT_EQ(first.isNull(), !c.pixel.isValid());
        if (c.pixel.isValid()) {
            EXPECT_EQ(first.pixelColor(1, 1), c.pixel);
        }
        // Made once: a second read and a copy's read share the first image's data.
        const MediaCapturedEventArgsEx copy = args;
        EXPECT_EQ(args.Image().cacheKey(), first.cacheKey());
        EXPECT_EQ(copy.Image().cacheKey(), first.cacheKey());
        EXPECT_EQ(args.Video(), c.video ? QUrl::fromLocalFile(c.path) : QUrl());
        EXPECT_EQ(args.Video(), copy.Video());
    }
}

TEST(MediaCapturedEventArgsEx, ReadFromManyThreadsDecodesOnce) {
    const MediaCapturedEventArgsEx args(QString(), Png(Qt::yellow), 180);
    std::vector<qint64> keys(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < keys.size(); ++i)
        threads.emplace_back([&args, &keys, i] { keys[i] = args.Image().cacheKey(); });
    for (std::thread& thread : threads)
        thread.join();
    for (const qint64 key : keys)
        EXPECT_EQ(key, keys.front());
    EXPECT_NE(keys.front(), QImage().cacheKey());
    EXPECT_EQ(args.Rotation(), 180);
    EXPECT_EQ(args.ImageData(), Png(Qt::yellow));
}
