// Drawing whose result is no longer wanted while a picture of 100 million
// rows decodes under it: the tile renderer at its end or at a new
// generation, the film strip's renderer at its end. Neither waits, and the
// drawing threads are free again within moments instead of after the
// decode's minute.
#include "CanvasTestDesign.h"
#include "TestPaths.h"

#include "document/CraftingDocument.h"
#include "editor/canvas/render/TileRenderer.h"
#include "editor/filmstrip/FilmstripThumbnailRenderer.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

namespace {

using editor::render::TileRenderer;

std::shared_ptr<document::ICraftingDocument> TallPictureDesign() {
    QFile in(testing_support::TestDataPath(QStringLiteral("/editor/heavy/tall-png-1x100000000.kyx")));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    std::istringstream stream(in.readAll().toStdString());
    auto doc = std::make_shared<document::CraftingDocument>();
    doc->OpenKYX(stream);
    return doc;
}

std::shared_ptr<const editor::EditorCanvasContent> TallPictureContent() {
    return std::make_shared<const editor::EditorCanvasContent>(ContentOf(TallPictureDesign(), gfx::Matrix(), 0, 0));
}

TEST(TileRendererEnd, ContentNoLongerWantedIsDroppedWhileItsPictureDecodes) {
    const gfx::Rect view = gfx::Rect::fromXYWH(0, 0, 1200, 800);
    const struct {
        const char* name;
        bool newGeneration; // else the renderer ends
    } cases[] = {{"the renderer ends", false}, {"a new generation", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<TileRenderer> renderer(std::in_place);
        renderer->SetContent(TallPictureContent());
        renderer->Request(1, view);
        // The recording under way, decoding.
        QTest::qWait(500);
        ASSERT_FALSE(renderer->Idle());
        QElapsedTimer clock;
        clock.start();
        if (c.newGeneration) {
            renderer->SetContent(std::make_shared<const editor::EditorCanvasContent>(
                ContentOf(MixedDesign(), gfx::Matrix(), 0, 0)));
            EXPECT_TRUE(QTest::qWaitFor([&] { return renderer->Idle(); }, 10000));
            EXPECT_NE(renderer->List(1), nullptr) << "the new content drawn";
        } else {
            renderer.reset();
            EXPECT_LT(clock.elapsed(), 250) << "the end waited for the drawing";
        }
        // Generous: the decode left alone takes a minute.
        EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(5000)) << "the decode went on";
        EXPECT_LT(clock.elapsed(), 5000);
        QCoreApplication::processEvents();
    }
}

TEST(FilmStripRendererEnd, ItsEndLeavesTheThumbnailOfAPictureThatDecodes) {
    shell::NavigationParameters parameters;
    parameters.Add(QStringLiteral("CraftingDocument"), QVariant::fromValue(TallPictureDesign()));
    editor::CraftingMachineCanvasPageViewModel vm{editor::EditorServices{}};
    vm.Initialize(parameters);
    std::optional<editor::FilmstripThumbnailRenderer> thumbnails(std::in_place);
    thumbnails->SetViewModel(&vm);
    QObject receiver;
    ASSERT_TRUE(thumbnails->Request(0, QSize(64, 64), 1, &receiver, [](int, const QImage&) {}));
    // The thumbnail under way, decoding.
    QTest::qWait(500);
    ASSERT_FALSE(thumbnails->Idle());
    QElapsedTimer clock;
    clock.start();
    thumbnails.reset();
    EXPECT_LT(clock.elapsed(), 250) << "the end waited for the drawing";
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(5000)) << "the decode went on";
    QCoreApplication::processEvents();
}

} // namespace
