#include "gfx/Bitmap.h"
#include "shell/images/EmbeddedImageProvider.h"
#include "shell/images/SvgUtility.h"
#include "shell/ui/StaticDefinitions.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

#include <thread>
#include "TestPaths.h"

using namespace shell;

namespace {

QImage decode(const std::optional<QByteArray>& png) {
    return png ? QImage::fromData(*png, "PNG") : QImage();
}

} // namespace

TEST(SvgUtility, IconsAreBroughtIntoFiftyToFourHundredPixels) {
    struct Case { const char* name; QSize size; QColor centre; };
    const Case cases[] = {
        {"icon-a.svg", {50, 50}, QColor(255, 0, 0)},     // 24 x 24 grows to 50
        {"icon-b.svg", {100, 50}, QColor(0, 255, 0)},    // 1000 x 500: shorter side to 50
        {"icon-c.svg", {40, 400}, QColor(0, 0, 255)},    // 30 x 300: longer side capped at 400
        {"icon-d.svg", {100, 200}, QColor(0, 0, 0)},     // inside the box: unchanged
        {"icon-e.svg", {100, 50}, QColor(255, 0, 255)},  // 0.5 x 0.25 inch at 160 per inch: 80 x 40
    };
    SvgUtility svg;
    for (const Case& c : cases) {
        const QImage image = decode(svg.LoadPngFromResourceName(c.name));
        ASSERT_FALSE(image.isNull()) << c.name;
        EXPECT_EQ(image.size(), c.size) << c.name;
        EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), c.centre) << c.name;
    }
}

TEST(SvgUtility, FiveMostRecentRenderingsStayCached) {
    SvgUtility svg;
    for (const char* name : {"icon-a.svg", "icon-b.svg", "icon-c.svg", "icon-d.svg", "icon-e.svg"})
        ASSERT_TRUE(svg.LoadPngFromResourceName(name)) << name;
    EXPECT_EQ(svg.CachedNames(), (QStringList{"icon-e.svg", "icon-d.svg", "icon-c.svg", "icon-b.svg", "icon-a.svg"}));
    ASSERT_TRUE(svg.LoadPngFromResourceName("icon-a.svg")); // a hit moves to the front
    ASSERT_TRUE(svg.LoadPngFromResourceName("icon-f.svg")); // the sixth evicts the least recent
    EXPECT_EQ(svg.CachedNames(), (QStringList{"icon-f.svg", "icon-a.svg", "icon-e.svg", "icon-d.svg", "icon-c.svg"}));
}

TEST(SvgUtility, ResourceNameMustEndExactlyOneEntry) {
    struct Case { const char* name; const char* found; };
    const Case cases[] = {
        {"icon-a.svg", ":/test-icons/icon-a.svg"},
        {"ICON-A.SVG", ":/test-icons/icon-a.svg"},
        {"test-icons/icon-a.svg", ":/test-icons/icon-a.svg"},
        {"con-a.svg", ""},  // the ending must follow "/" or "."
        {"star.svg", ""},   // two icons end with it
        {"dup/star.svg", ":/test-icons/dup/star.svg"},
        {"missing.svg", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SvgUtility::FindResource(c.name), c.found) << c.name;

    SvgUtility svg;
    EXPECT_FALSE(svg.LoadPngFromResourceName("star.svg"));
    EXPECT_TRUE(svg.LoadSvgImageFromResourceName("star.svg").isNull());
    EXPECT_FALSE(svg.LoadPngFromResourceName("broken.svg")); // not drawable: nothing cached
    EXPECT_TRUE(svg.CachedNames().isEmpty());
    EXPECT_FALSE(SvgUtility::SvgStreamToPng(R"(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="10"/>)"));
}

TEST(SvgUtility, CallsFromSeveralThreadsGiveTheSameBytes) {
    SvgUtility svg;
    const QStringList names{"icon-a.svg", "icon-b.svg", "icon-c.svg", "icon-d.svg", "icon-e.svg", "icon-f.svg"};
    std::map<QString, QByteArray> expected;
    for (const QString& name : names) expected[name] = SvgUtility::SvgStreamToPng([&] {
        QFile f(SvgUtility::FindResource(name));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }()).value_or("none");
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 15; ++i) {
                const QString& name = names[(t + i) % names.size()];
                if (svg.LoadPngFromResourceName(name).value_or("none") != expected[name]) ++mismatches;
            }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(svg.CachedNames().size(), 5);
}

TEST(SvgUtility, QmlImagesShowIconsAndBitmapsThroughTheProvider) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    gfx::Bitmap bitmap = gfx::Bitmap::make(8, 4, gfx::ColorType::RGBA8888Premul);
    bitmap.eraseColor(gfx::colorARGB(255, 0, 128, 255));
    const ImageSource bitmapSource = StaticDefinitions::ImageSourceForImageControl(bitmap);
    ASSERT_FALSE(bitmapSource.isNull());
    EXPECT_NE(bitmapSource.Url(), StaticDefinitions::ImageSourceForImageControl(bitmap).Url());

    auto engine = std::make_unique<QQmlEngine>();
    engine->addImageProvider(EmbeddedImageProvider::kProviderId, new EmbeddedImageProvider(SvgUtility::Shared()));
    auto window = std::make_unique<QQuickWindow>();
    window->setColor(Qt::white);
    window->resize(200, 100);
    QByteArray qml = R"(
import QtQuick
Item {
    width: 200; height: 100
    property url bitmapUrl
    Image { objectName: "icon"; source: "image://embedded/icon-a.svg"; cache: false }
    Image { objectName: "bitmap"; x: 100; source: bitmapUrl; cache: false }
    Image { objectName: "none"; x: 150; source: "image://embedded/star.svg"; cache: false }
}
)";
    QQmlComponent component(engine.get());
    component.setData(qml, QUrl());
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    std::unique_ptr<QQuickItem> root(
        qobject_cast<QQuickItem*>(component.createWithInitialProperties({{"bitmapUrl", bitmapSource.Url()}})));
    ASSERT_NE(root, nullptr);
    root->setParentItem(window->contentItem());
    window->show();
    auto* icon = root->findChild<QQuickItem*>("icon");
    auto* bitmapImage = root->findChild<QQuickItem*>("bitmap");
    auto* none = root->findChild<QQuickItem*>("none");
    QElapsedTimer timer;
    timer.start();
    while ((icon->property("status").toInt() == 2 || bitmapImage->property("status").toInt() == 2) && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(icon->property("status").toInt(), 1); // Image.Ready
    EXPECT_EQ(bitmapImage->property("status").toInt(), 1);
    EXPECT_EQ(icon->width(), 50);
    EXPECT_EQ(bitmapImage->width(), 8);
    EXPECT_NE(none->property("status").toInt(), 1);

    bool swapped = false;
    QObject::connect(window.get(), &QQuickWindow::frameSwapped, window.get(), [&] { swapped = true; });
    window->update();
    for (timer.restart(); !swapped && timer.elapsed() < 5000;) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const QImage shot = window->grabWindow();
    QDir().mkpath(testing_support::ArtifactsPath());
    shot.save(testing_support::ArtifactsPath(QStringLiteral("/SvgUtility_provider.png")));
    EXPECT_EQ(shot.pixelColor(25, 25), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(104, 2), QColor(0, 128, 255));
    EXPECT_EQ(shot.pixelColor(175, 50), QColor(Qt::white));
    // Textures of removed images are freed by the next frame: render one before closing.
    root.reset();
    swapped = false;
    window->update();
    for (timer.restart(); !swapped && timer.elapsed() < 5000;) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    window.reset();
    engine.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
