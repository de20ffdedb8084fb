// A tile renderer whose content is no longer wanted, at its end or at a new
// generation, while a picture of 100 million rows decodes under its
// recording: it waits for nothing, and the drawing threads are free again
// within moments instead of after the decode's minute.
#include "CanvasTestDesign.h"
#include "TestPaths.h"

#include "document/CraftingDocument.h"
#include "editor/canvas/render/TileRenderer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

namespace {

using editor::render::TileRenderer;

std::shared_ptr<const editor::EditorCanvasContent> TallPictureContent() {
    QFile in(testing_support::TestDataPath(QStringLiteral("/editor/heavy/tall-png-1x100000000.kyx")));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    std::istringstream stream(in.readAll().toStdString());
    auto doc = std::make_shared<document::CraftingDocument>();
    doc->OpenKYX(stream);
    return std::make_shared<const editor::EditorCanvasContent>(ContentOf(std::move(doc), gfx::Matrix(), 0, 0));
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

} // namespace
