// The image panel on the editor page offscreen, driven by real input: it
// follows the selection of a picture or a drawing, the usage list turns a
// print into a guide as one undo entry, the opacity slider is one entry per
// burst, a typed name is taken on Enter, and break apart turns a drawing
// into prints.
#include "EditorPageFixture.h"

#include "document/CraftingDocument.h"
#include "document/ICraftingDocumentImageElement.h"
#include "editor/viewmodel/CraftingImagePanel.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <sstream>
#include "TestPaths.h"

namespace {

std::shared_ptr<document::ICraftingDocument> Design() {
    auto doc = std::make_shared<document::CraftingDocument>();
    doc->SetupEmptyDocument(200, 150);
    QFile png(testing_support::TestDataPath(QStringLiteral("/document/images/picture-100x50.png")));
    EXPECT_TRUE(png.open(QIODevice::ReadOnly));
    std::istringstream picture(png.readAll().toStdString());
    doc->InsertPngOrJpg(picture, std::string("Photo"));
    std::istringstream drawing("<svg xmlns='http://www.w3.org/2000/svg' width='40mm' height='20mm' viewBox='0 0 40 20'>"
                               "<rect x='1' y='1' width='15' height='15' fill='#d02040'/>"
                               "<circle cx='30' cy='10' r='8' fill='#2040d0'/></svg>");
    doc->InsertSVG(drawing, std::string("Drawing"), 96);
    return doc;
}

class ImageEditPanelTest : public testing_support::EditorPageTest {
protected:
    ImageEditPanelTest() {
        Open(Design());
        EXPECT_TRUE(OpenRightPanelPage("EditButton"));
        Vm()->ImagePanel().SetDelay(100);
    }

    document::ICraftingDocumentElement* Named(const char* name) {
        for (document::ICraftingDocumentElement* element : Doc().Elements())
            if (element->Name() == std::string(name))
                return element;
        return nullptr;
    }
};

TEST_F(ImageEditPanelTest, ThePanelFollowsThePictureAndEachInputIsOneEntry) {
    Vm()->SetSelectedElement(Named("Photo"), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown("imageEditPanel") && TextOf("imageName") == "Photo"; }, 5000));
    EXPECT_EQ(TextOf("imageTitle"), QStringLiteral("Image - Print"));
    EXPECT_EQ(TextOf("imageName"), QStringLiteral("Photo"));
    EXPECT_TRUE(Shown("removeBackground"));
    EXPECT_FALSE(Shown("breakApart"));
    EXPECT_FALSE(Shown("convertToPenPaths"));
    EXPECT_FALSE(Shown("imageGuideSection"));
    Shot(QStringLiteral("image-panel-print"));

    // Print to guide in the list: one entry, and the opacity slider appears.
    harness.Click(harness.Find("imageUsage"));
    harness.Settle();
    QTest::keyClick(&harness.Window(), Qt::Key_Down);
    QTest::keyClick(&harness.Window(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Undos() == 1; }, 5000));
    EXPECT_EQ(dynamic_cast<document::ICraftingDocumentImageElement*>(Named("Photo"))->ContainedUsage(),
              document::CraftingUsage::guide);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shown("imageGuideSection"); }, 5000));
    EXPECT_EQ(TextOf("imageTitle"), QStringLiteral("Image - Guide"));

    // A drag along the slider is one entry once it rests.
    QQuickItem* slider = harness.Find("imageOpacity");
    const QPointF from = slider->mapToScene(QPointF(slider->width() * 0.5, slider->height() / 2));
    QTest::mousePress(&harness.Window(), Qt::LeftButton, {}, from.toPoint());
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(&harness.Window(), (from + QPointF(step * 12, 0)).toPoint());
    QTest::mouseRelease(&harness.Window(), Qt::LeftButton, {}, (from + QPointF(96, 0)).toPoint());
    QTest::qWait(400);
    EXPECT_EQ(Undos(), 2);
    EXPECT_GT(Vm()->ImageGuideOpacity(), 0.55f);
    Shot(QStringLiteral("image-panel-guide"));

    // A typed name is taken on Enter.
    harness.Click(harness.Find("imageName"));
    QTest::keyClick(&harness.Window(), Qt::Key_A, Qt::ControlModifier);
    harness.Type(QStringLiteral("Backdrop"));
    QTest::keyClick(&harness.Window(), Qt::Key_Return);
    EXPECT_EQ(Undos(), 3);
    EXPECT_NE(Named("Backdrop"), nullptr);
}

TEST_F(ImageEditPanelTest, BreakApartTurnsADrawingIntoPrints) {
    Vm()->SetSelectedElement(Named("Drawing"), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown("imageEditPanel"); }, 5000));
    EXPECT_TRUE(Shown("breakApart"));
    EXPECT_TRUE(Shown("convertToPenPaths"));
    EXPECT_FALSE(Shown("removeBackground"));
    Shot(QStringLiteral("image-panel-drawing"));
    harness.Click(harness.Find("breakApart"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Undos() == 1; }, 5000));
    EXPECT_EQ(Named("Drawing"), nullptr);
    harness.Settle();
    EXPECT_FALSE(Shown("imageEditPanel")) << "the prints are paths";
}

} // namespace
