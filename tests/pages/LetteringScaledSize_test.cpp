// The lettering panel's Size after a corner scale on the real editor page:
// the field shows the size the text is seen at (its font size times the
// element's vertical scale), and a typed size makes the text that size while
// the element keeps its transform.
#include "EditorPageFixture.h"

#include "../editor/LetteringFontsFixture.h"

#include "document/CraftingExtensions.h"
#include "document/ICraftingElementLeaf.h"
#include "document/lettering/ICraftingDocumentLetteringElement.h"

#include <cmath>

namespace {

struct FontsFirst {
    LetteringFonts fonts;
};

class LetteringScaledSizeTest : protected FontsFirst, public testing_support::EditorPageTest {
protected:
    LetteringScaledSizeTest()
        : EditorPageTest([this](shell::ServiceRegistry& r, const QString&) {
              r.addInstance<editor::ICraftingFontProvider>(fonts.provider);
          }) {}
    void SetUp() override {
        Open(testing_support::KyxDesign(""));
        ASSERT_TRUE(OpenRightPanelPage("EditButton"));
    }

    document::ICraftingDocumentElement* Lettering() {
        for (document::ICraftingDocumentElement* element : Doc().Elements())
            if (dynamic_cast<document::ICraftingDocumentLetteringElement*>(element))
                return element;
        return nullptr;
    }
    std::string StoredSize() {
        return dynamic_cast<document::ICraftingDocumentLetteringElement*>(Lettering())->LetterProperties().SizeInMm.toString();
    }
    float VerticalScale() {
        const gfx::Matrix m = document::CraftingExtensions::GetTotalMatrix(Lettering());
        return std::hypot(m.getSkewX(), m.getScaleY());
    }
    gfx::Rect Bounds() {
        return *dynamic_cast<document::ICraftingElementLeaf*>(Lettering())->TightTransformedBoundingRect();
    }
    QQuickItem* SizeField() {
        return harness.Find(QStringLiteral("Text"),
                            harness.Find(QStringLiteral("letteringSize"), harness.Find("letteringEditPanel")));
    }
    QString SizeShown() { return SizeField()->property("text").toString(); }
    QPointF Scene(gfx::Point document) {
        const gfx::Point view = Canvas()->Controller().PaintMatrix().mapPoint(document);
        const qreal ratio = harness.Window().effectiveDevicePixelRatio();
        return Canvas()->mapToScene(QPointF(view.x / ratio, view.y / ratio));
    }
    void EnterSize(const QString& text) {
        harness.Click(SizeField());
        QTest::keyClick(&harness.Window(), Qt::Key_A, Qt::ControlModifier);
        harness.Type(text);
        QTest::keyClick(&harness.Window(), Qt::Key_Return);
    }
    void WaitForUndos(int count) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return Undos() == count; }, 5000)) << Undos() << " instead of " << count;
        Settle();
        harness.Settle();
    }
};

TEST_F(LetteringScaledSizeTest, SizeFollowsACornerScaleAndATypedSizeIsTheSizeSeen) {
    Vm()->OnAddLettering();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown(harness.Find("letteringEditPanel")); }, 5000));
    harness.Settle();
    EnterSize(QStringLiteral("150"));
    WaitForUndos(2);
    ASSERT_EQ(SizeShown(), QStringLiteral("150"));
    ASSERT_EQ(StoredSize(), "52.9");
    const gfx::Rect before = Bounds();

    // The bottom-left handle (the right panel covers the right ones) dragged
    // in to 40 % of the box about its centre.
    auto* box = Canvas()->Controller().SelectionRectangle();
    ASSERT_TRUE(box);
    gfx::Point corner;
    for (const auto& [type, point] : box->CornerPathsAndTypes())
        if (type == editor::PathHandleType::scaleLeftBottom)
            corner = point;
    const gfx::Point centre = box->CenterPoint();
    const QPoint from = Scene(corner).toPoint();
    const QPoint to = Scene({centre.x + (corner.x - centre.x) * 0.4f, centre.y + (corner.y - centre.y) * 0.4f}).toPoint();
    QTest::mousePress(&harness.Window(), Qt::LeftButton, {}, from);
    for (int i = 1; i <= 10; ++i)
        QTest::mouseMove(&harness.Window(), from + (to - from) * i / 10, 5);
    QTest::mouseRelease(&harness.Window(), Qt::LeftButton, {}, to, 5);
    WaitForUndos(3);
    const float scale = VerticalScale();
    ASSERT_NEAR(scale, 0.4f, 0.05f);
    EXPECT_EQ(StoredSize(), "52.9") << "a corner scale changes the transform, not the font size";
    // 52.9 mm times the scale, in points.
    const QString seen = SizeShown();
    EXPECT_NEAR(seen.toDouble(), 52.9 * scale * 72 / 25.4, 0.6) << seen.toStdString();
    Shot(QStringLiteral("lettering-scaled-size-01-after-corner"));

    // 150 typed: the text is seen at 150 points again, its transform kept.
    const gfx::Matrix transform = document::CraftingExtensions::GetTotalMatrix(Lettering());
    EnterSize(QStringLiteral("150"));
    WaitForUndos(4);
    EXPECT_EQ(SizeShown(), QStringLiteral("150"));
    EXPECT_EQ(document::CraftingExtensions::GetTotalMatrix(Lettering()), transform);
    const double effective = std::stod(StoredSize()) * scale;
    EXPECT_NEAR(effective, 52.9, 0.05) << StoredSize();
    EXPECT_NEAR(Bounds().height(), before.height(), before.height() * 0.02) << "the text is as tall as before the scale";
    Shot(QStringLiteral("lettering-scaled-size-02-typed"));

    // Undo goes back to the scaled text; its field follows.
    Vm()->OnUndo();
    WaitForUndos(3);
    EXPECT_EQ(StoredSize(), "52.9");
    EXPECT_EQ(SizeShown(), seen);
}

} // namespace
