// The image panel on the editor page offscreen, driven by real input: the
// heading and the sections each selection shows, print to guide changing the
// image tab's glyph, an opacity drag as one step, images of different
// opacities left as they are, the name taken when the entry is left with its
// line breaks trimmed, Remove Background opening the wizard on the bitmap,
// and Add Border opening its popup once.
#include "ElementPanelsFixture.h"

#include <QKeyEvent>

#include <map>
#include <vector>

namespace {

class ImageEditPanelTest : public ElementPanelsTest {
protected:
    QQuickItem* Host() const { return ElementPanelsTest::Host("CraftingImageElement"); }
    QQuickItem* Panel() { return In(Host(), "imageEditPanel"); }
    QQuickItem* InPanel(const char* name) { return In(Panel(), name); }
    // The image panel of the selection: the image tab's, or the multiple selection's image tab's.
    QQuickItem* PanelOfSelection() {
        if (Shown(Host()))
            return Panel();
        return MultipleSelectionTab(5, "multiImagePanel");
    }
    // Picks a row of a drop-down's list.
    void Pick(QQuickItem* picker, int row) {
        Press(picker);
        const QString name = QStringLiteral("row_%1").arg(row);
        ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Find(name) != nullptr; }, 3000));
        harness.Settle();
        Press(harness.Find(name));
        ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Find(QStringLiteral("row_0")) == nullptr; }, 3000));
        harness.Settle();
    }
    // A character no key of the test keyboard types.
    void TypeCharacter(QChar c) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&harness.Window(), &press);
        QCoreApplication::sendEvent(&harness.Window(), &release);
        harness.Settle();
    }
};

TEST_F(ImageEditPanelTest, EachSelectionShowsItsHeadingAndSections) {
    const char* sections[] = {"nameSection", "imageGuideSection", "svgActions", "rasterActions", "addBorderSection"};
    struct Row {
        std::vector<const char*> images;
        const char* heading;
        const char* usage;
        std::vector<const char*> shown;  // of the sections above
    };
    const Row rows[] = {
        {{"Photo"}, "Image - Print", "Print", {"nameSection", "rasterActions", "addBorderSection"}},
        {{"Drawing"}, "Image - Print", "Print", {"nameSection", "svgActions", "addBorderSection"}},
        {{"Tracing"}, "Image - Guide", "Guide", {"nameSection", "imageGuideSection", "rasterActions", "addBorderSection"}},
        {{"Photo", "Drawing"}, "Image - Print", "Print", {}},
        {{"Photo", "Tracing"}, "Image", "Mixed values", {"rasterActions"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.images.size() > 1 ? std::string(row.images[0]) + "+" + row.images[1] : row.images[0]);
        Vm()->OnSelectNone();
        bool more = false;
        for (const char* name : row.images) {
            Vm()->SetSelectedElement(Named(name), more);
            more = true;
        }
        harness.Settle();
        QQuickItem* panel = PanelOfSelection();
        ASSERT_TRUE(Shown(panel));
        EXPECT_EQ(Text(In(panel, "imageTitle")), QLatin1String(row.heading));
        EXPECT_EQ(In(panel, "imageUsage")->property("shownText").toString(), QLatin1String(row.usage));
        for (const char* section : sections) {
            const bool expected = std::find_if(row.shown.begin(), row.shown.end(), [&](const char* s) {
                                      return std::string(s) == section;
                                  }) != row.shown.end();
            EXPECT_EQ(Shown(In(panel, section)), expected) << section;
        }
        if (row.images.size() == 1 && std::string(row.images[0]) == "Drawing") {
            EXPECT_TRUE(Shown(In(panel, "breakApart")));
            EXPECT_FALSE(Shown(In(panel, "svgRemoveBackground"))) << "no bitmap is selected";
        }
    }
    EXPECT_EQ(Undos(), 0);
}

TEST_F(ImageEditPanelTest, PrintToGuideChangesTheTabGlyphAndADragIsOneStep) {
    Select({"Photo"});
    QQuickItem* tab = In(Host(), "pathTab");
    EXPECT_EQ(Text(tab), QStringLiteral("\uEA01"));
    Pick(InPanel("imageUsage"), 1);
    WaitForUndos(1);
    EXPECT_EQ(Image("Photo")->ContainedUsage(), document::CraftingUsage::guide);
    EXPECT_EQ(Text(tab), QStringLiteral("\uE9F8"));
    EXPECT_EQ(Text(InPanel("imageTitle")), QStringLiteral("Image - Guide"));
    ASSERT_TRUE(Shown(InPanel("imageGuideSection")));
    EXPECT_TRUE(Checked(tab));

    // A drag along the slider: one step once it rests.
    const float before = Image("Photo")->Opacity();
    QQuickItem* slider = InPanel("imageOpacity");
    const QPointF from = slider->mapToScene(QPointF(slider->width() * 0.3, slider->height() / 2));
    QTest::mousePress(&harness.Window(), Qt::LeftButton, {}, from.toPoint());
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(&harness.Window(), (from + QPointF(step * 12, 0)).toPoint());
    QTest::mouseRelease(&harness.Window(), Qt::LeftButton, {}, (from + QPointF(96, 0)).toPoint());
    WaitForUndos(2);
    QTest::qWait(300);
    EXPECT_EQ(Undos(), 2);
    EXPECT_GT(Image("Photo")->Opacity(), before);
    EXPECT_LE(Image("Photo")->Opacity(), 0.9f);
}

TEST_F(ImageEditPanelTest, ImagesOfDifferentOpacitiesAreLeftAsTheyAre) {
    Select({"Tracing", "Sketch"});
    QQuickItem* panel = PanelOfSelection();
    EXPECT_EQ(Text(In(panel, "imageTitle")), QStringLiteral("Image - Guide"));
    EXPECT_TRUE(Shown(In(panel, "imageGuideSection")));
    QTest::qWait(400);
    EXPECT_EQ(Undos(), 0);
    EXPECT_FLOAT_EQ(Image("Tracing")->Opacity(), 0.3f);
    EXPECT_FLOAT_EQ(Image("Sketch")->Opacity(), 0.7f);
}

TEST_F(ImageEditPanelTest, TheNameIsTakenWhenTheEntryIsLeftWithoutItsLineBreaks) {
    Select({"Photo"});
    QQuickItem* entry = InPanel("ImageNameInput");
    EXPECT_EQ(Text(entry), QStringLiteral("Photo"));
    harness.Click(entry);
    QTest::keyClick(&harness.Window(), Qt::Key_A, Qt::ControlModifier);
    harness.Type(QStringLiteral("Backdrop"));
    TypeCharacter(QChar(0x2028));
    EXPECT_EQ(Undos(), 0) << "typing leaves the design alone";
    QTest::keyClick(&harness.Window(), Qt::Key_Return);
    EXPECT_EQ(Text(entry), QStringLiteral("Backdrop"));
    // Leaving the entry applies the trimmed name.
    QTest::keyClick(&harness.Window(), Qt::Key_Tab);
    harness.Settle();
    EXPECT_FALSE(entry->hasActiveFocus());
    ASSERT_NE(Named("Backdrop"), nullptr);
    EXPECT_EQ(Named("Photo"), nullptr);
    EXPECT_TRUE(entry->isEnabled());
}

TEST_F(ImageEditPanelTest, RemoveBackgroundOpensTheWizardAndAddBorderItsPopupOnce) {
    Select({"Photo"});
    QQuickItem* remove = InPanel("removeBackground");
    ShowWhole(remove);
    Press(remove);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard != nullptr; }, 3000));
    EXPECT_TRUE(wizard->lastParameters.ContainsKey(QStringLiteral("RasterImageElement")));
    EXPECT_TRUE(wizard->lastParameters.ContainsKey(QStringLiteral("SelectedInsertImageEnum")));
    bool back = false;
    harness.Navigation().GoBackAsync().then([&back](shell::NavigationResult) { back = true; });
    ASSERT_TRUE(QTest::qWaitFor([&back] { return back; }, 3000));
    harness.Settle();

    // Two quick clicks open one popup.
    QQuickItem* border = InPanel("addBorder");
    ShowWhole(border);
    harness.Click(border);
    harness.Click(border);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains(QStringLiteral("Border built")); }, 3000));
    QTest::qWait(200);
    EXPECT_EQ(log.count(QStringLiteral("Border built")), 1);
    EXPECT_EQ(Undos(), 0);
}

} // namespace
