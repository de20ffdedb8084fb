// A design holding an SVG picture whose drawing is slowed by the drawing
// program's test setting, in the application's editor on a real offscreen
// window: the editor is usable with the picture's grey box long before the
// picture is drawn, the picture's pixels replace the box once it is (no edit,
// no undo step), a drawing that runs past its limit leaves the box and the
// editor says which picture and why, and leaving the editor ends the drawing.
#include "AlertAnswers.h"
#include "AppTableSupport.h"
#include "EditorPageFixture.h"
#include "ProbeViewModel.h"
#include "SvgDrawingSupport.h"

#include "document/CraftingDocument.h"
#include "geometry/svg/EmbeddedSvgElement.h"

#include <QElapsedTimer>
#include <QPointer>

#include <sstream>
#include <string>

#include <unistd.h>

namespace {

const QString kPictureHome = QStringLiteral("CraftingMachineHomePage");

std::shared_ptr<document::ICraftingDocument> PictureDesign() {
    std::istringstream stream(testing_support::HalfRedPictureDesign("Poppy").toStdString());
    auto doc = std::make_shared<document::CraftingDocument>();
    doc->OpenKYX(stream);
    return doc;
}

class EditorPictureDrawing : public testing_support::EditorPageTest {
protected:
    EditorPictureDrawing() : EditorPageTest({}, PictureTable()) {}
    static shell::NavigationTable PictureTable() {
        shell::NavigationTable table = AppTableWithout({kPictureHome});
        table.page(kPictureHome, QStringLiteral("Stitchwork.TestPages"), QStringLiteral("ProbePage"),
                   [](shell::ServiceRegistry&) { return std::make_unique<testpages::ProbeViewModel>("Home", HomeLog()); });
        return table;
    }
    static QStringList& HomeLog() {
        static QStringList log;
        return log;
    }
    const geometry::EmbeddedSvgElement* Picture() {
        const auto children = Doc().RootElement()->Children();
        return children.empty() ? nullptr : dynamic_cast<const geometry::EmbeddedSvgElement*>(children[0].get());
    }
    // The window's point of a point of the document, and its pixel there.
    QPointF SceneAt(gfx::Point document) {
        const gfx::Point view = Canvas()->Controller().PaintMatrix().mapPoint(document);
        const qreal ratio = harness.Window().effectiveDevicePixelRatio();
        return Canvas()->mapToScene(QPointF(view.x / ratio, view.y / ratio));
    }
    QColor PixelAt(const QImage& shot, gfx::Point document) {
        return shot.pixelColor((SceneAt(document) * harness.Window().effectiveDevicePixelRatio()).toPoint());
    }
    std::optional<gfx::Rect> SelectedBox() {
        const auto* box = Canvas()->Controller().SelectionRectangle();
        return box ? std::optional(box->OriginalRect()) : std::nullopt;
    }
    static bool DrawingChildrenGone() {
        return QTest::qWaitFor([] { return testing_support::DrawingChildren(::getpid()).empty(); }, 2000);
    }

    // Inside the picture's red half, away from the grey box's border and diagonals.
    const gfx::Point inRedHalf{60, 75};
};

TEST_F(EditorPictureDrawing, TheEditorIsUsableWithTheGreyBoxAndShowsThePictureOnceDrawn) {
    const testing_support::DrawingProgramSetting slow("STITCHWORK_TEST_SVG_DRAW_DELAY_MS", "7000");
    const testing_support::DrawingLimits limits(std::chrono::milliseconds(60000), std::size_t(1) << 30);
    harness.Window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&harness.Window()));
    QElapsedTimer usable;
    usable.start();
    Open(PictureDesign());
    const qint64 usableMs = usable.elapsed();
    ASSERT_NE(Picture(), nullptr);
    EXPECT_TRUE(Picture()->IsDrawing()) << "the editor waited for the drawing";
    EXPECT_LT(usableMs, 6000) << "the editor came only after " << usableMs << " ms";
    const QImage boxed = harness.Screenshot(QStringLiteral("editor-picture-01-grey-box-while-drawing"));
    EXPECT_EQ(PixelAt(boxed, inRedHalf), QColor(0xE4, 0xE4, 0xE4));
    QTest::mouseClick(&harness.Window(), Qt::LeftButton, {}, SceneAt(inRedHalf).toPoint());
    ASSERT_TRUE(QTest::qWaitFor([this] { return SelectedBox().has_value(); }, 3000)) << "the box is selectable";
    EXPECT_EQ(*SelectedBox(), gfx::Rect::fromLTRB(50, 50, 150, 100)) << "the grey box's";
    const int undos = Undos();

    ASSERT_TRUE(QTest::qWaitFor([this] { return !Picture()->IsDrawing(); }, 30000));
    EXPECT_FALSE(Picture()->DrawingGaveUp());
    // The canvas hears of it through the window's event queue.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return PixelAt(harness.Window().grabWindow(), inRedHalf) == QColor(0xFF, 0x00, 0x00); }, 10000));
    Settle();
    const QImage drawn = harness.Screenshot(QStringLiteral("editor-picture-02-drawn"));
    EXPECT_EQ(PixelAt(drawn, inRedHalf), QColor(0xFF, 0x00, 0x00));
    ASSERT_TRUE(SelectedBox());
    EXPECT_EQ(*SelectedBox(), gfx::Rect::fromLTRB(50, 50, 100, 100)) << "the selection follows the drawn pixels";
    EXPECT_EQ(Undos(), undos) << "the drawing is no edit";
    EXPECT_FALSE(Vm()->UndoIsAvailable());
    EXPECT_EQ(harness.Services().PageDialogs().OpenCount(), 0);
}

TEST_F(EditorPictureDrawing, ADrawingPastItsLimitLeavesTheGreyBoxAndTheEditorSaysWhich) {
    const testing_support::DrawingProgramSetting slow("STITCHWORK_TEST_SVG_DRAW_DELAY_MS", "60000");
    const testing_support::DrawingLimits limits(std::chrono::milliseconds(1500), std::size_t(1) << 30);
    harness.Window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&harness.Window()));
    Open(PictureDesign());
    EXPECT_EQ(testing_support::AnswerAlerts(harness, {{}, 1, 10000, 300}),
              QStringList{"Warning|The picture \"Poppy\" is shown as a grey box. The SVG picture took too long to "
                          "draw. It is kept as it came and saved with the design.|OK"});
    EXPECT_TRUE(Picture()->DrawingGaveUp());
    Settle();
    const QImage boxed = harness.Screenshot(QStringLiteral("editor-picture-03-given-up"));
    EXPECT_EQ(PixelAt(boxed, inRedHalf), QColor(0xE4, 0xE4, 0xE4));
    EXPECT_TRUE(DrawingChildrenGone());
}

TEST_F(EditorPictureDrawing, LeavingTheEditorEndsItsDrawing) {
    const testing_support::DrawingProgramSetting slow("STITCHWORK_TEST_SVG_DRAW_DELAY_MS", "60000");
    harness.Window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&harness.Window()));
    {
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("CraftingDocument"), QVariant::fromValue(PictureDesign()));
        ASSERT_TRUE(harness.Navigate(QStringLiteral("/NavigationPage/CraftingMachineCanvasPage"), parameters).Success);
    }
    QPointer<editor::EditorCanvasItem> canvas;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (canvas = Canvas()) != nullptr; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([] { return !testing_support::DrawingChildren(::getpid()).empty(); }, 5000));
    harness.Click(harness.Find("homeButton"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !canvas && harness.Navigation().CurrentPageName() == kPictureHome; }, 10000));
    EXPECT_TRUE(DrawingChildrenGone());
}

} // namespace
