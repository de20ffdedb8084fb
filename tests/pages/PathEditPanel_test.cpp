// The path panel on the editor page offscreen, driven by real input: the
// panel follows the selection, a type chosen in its list converts the path,
// the no-fill button, a typed name and the make-holes button each make one
// undo entry, a no-stroke without a stroke makes none, and the sections
// follow the type.
#include "EditorPageFixture.h"

#include "document/ICraftingDocumentPathElement.h"
#include "shell/theme/AppColors.h"

namespace {

class PathEditPanelTest : public testing_support::EditorPageTest {
protected:
    void SetUp() override {
        Open(testing_support::KyxDesign(
            R"(<path crafting-type="cut" fill="none" stroke="#000000" stroke-width="0.5" material-color="#d04040" name="Leaf" d="M20 20 L80 20 L80 80 L20 80 Z" />)"
            R"(<path crafting-type="cut" fill="none" stroke="#000000" stroke-width="0.5" material-color="#d04040" name="Hole" d="M40 40 L60 40 L60 60 L40 60 Z" />)",
            200, 150));
        ASSERT_TRUE(OpenRightPanelPage("EditButton"));
    }

    document::ICraftingDocumentPathElement* Leaf() {
        return dynamic_cast<document::ICraftingDocumentPathElement*>(Doc().RootElement()->Children()[0].get());
    }
};

// The panel starts out as a cut's: the first selection it shows, of another
// type, must name that type in the list too, not only in the title.
TEST_F(PathEditPanelTest, TheFirstSelectionShownNamesItsOwnType) {
    Leaf()->SetPathType(document::CraftingPathType::print);
    Vm()->SetSelectedElement(Doc().RootElement()->Children()[0].get(), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown("pathEditPanel"); }, 5000));
    harness.Settle();
    EXPECT_EQ(TextOf("pathTitle"), QStringLiteral("Path - Print"));
    EXPECT_EQ(harness.Find("pathType")->property("displayText").toString(), QStringLiteral("Print"));
}

TEST_F(PathEditPanelTest, ThePanelFollowsTheSelectionAndEachInputIsOneEntry) {
    ASSERT_FALSE(Shown("pathEditPanel"));
    Vm()->SetSelectedElement(Doc().RootElement()->Children()[0].get(), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown("pathEditPanel"); }, 5000));
    EXPECT_EQ(TextOf("pathTitle"), QStringLiteral("Path - Cut"));
    EXPECT_EQ(TextOf("pathName"), QStringLiteral("Leaf"));
    EXPECT_TRUE(Shown("materialSection"));
    EXPECT_FALSE(Shown("printSection"));
    EXPECT_FALSE(Shown("weld"));
    EXPECT_TRUE(Shown("addBorder"));
    Shot(QStringLiteral("path-panel-cut"));

    // The type list: two rows up from cut is print.
    harness.Click(harness.Find("pathType"));
    harness.Settle();
    QTest::keyClick(&harness.Window(), Qt::Key_Up);
    QTest::keyClick(&harness.Window(), Qt::Key_Up);
    QTest::keyClick(&harness.Window(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Undos() == 1; }, 5000));
    EXPECT_EQ(Leaf()->PathType(), document::CraftingPathType::print);
    harness.Settle();
    EXPECT_EQ(TextOf("pathTitle"), QStringLiteral("Path - Print"));
    EXPECT_TRUE(Shown("printSection"));
    EXPECT_FALSE(Shown("materialSection"));
    // A print is filled and has no stroke: no width input, and no stroke to take away.
    EXPECT_FALSE(Leaf()->Stroke().has_value());
    EXPECT_FALSE(Shown("strokeWidth"));
    harness.Click(harness.Find("noStroke"));
    EXPECT_EQ(Undos(), 1);
    Shot(QStringLiteral("path-panel-print"));

    // No fill: the stroke comes back in black with its width input.
    harness.Click(harness.Find("noFill"));
    EXPECT_EQ(Undos(), 2);
    EXPECT_FALSE(Leaf()->Fill().has_value());
    EXPECT_EQ(Leaf()->Stroke(), (document::CraftingDocumentRGB{0, 0, 0}));
    harness.Settle();
    EXPECT_TRUE(Shown("strokeWidth"));

    // A typed name is taken on Enter; the canvas is not repainted for it.
    harness.Click(harness.Find("pathName"));
    QTest::keyClick(&harness.Window(), Qt::Key_A, Qt::ControlModifier);
    harness.Type(QStringLiteral("Big leaf"));
    QTest::keyClick(&harness.Window(), Qt::Key_Return);
    EXPECT_EQ(Undos(), 3);
    EXPECT_EQ(Doc().RootElement()->Children()[0]->Name().value_or(""), "Big leaf");

    // Two paths of two types: the path tab of the multiple-selection panel
    // offers weld and make holes, no name; make holes is one entry.
    Vm()->SetSelectedElement(Doc().RootElement()->Children()[1].get(), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown("multipleSelectionPanel"); }, 5000));
    harness.Settle(); // the tab bar lays out its tabs
    harness.Click(harness.Find("multiOrGroupTab2"));
    QQuickItem* const tabPanel = harness.Find("multiPathPanel");
    ASSERT_NE(tabPanel, nullptr);
    const auto shownInTab = [&](const char* name) {
        QQuickItem* item = harness.Find(QString::fromLatin1(name), tabPanel);
        return item && item->isVisible();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownInTab("makeHoles"); }, 5000));
    EXPECT_TRUE(shownInTab("weld"));
    EXPECT_FALSE(shownInTab("pathName"));
    EXPECT_EQ(harness.Find("pathTitle", tabPanel)->property("text").toString(), QStringLiteral("Path"));
    Shot(QStringLiteral("path-panel-two-paths"));
    harness.Click(harness.Find("makeHoles", tabPanel));
    EXPECT_EQ(Undos(), 4);
    EXPECT_EQ(Doc().RootElement()->Children().size(), 1u);
}

// Every text of the panel, captions and buttons included, in the embedded
// faces and the colours of the theme on screen.
TEST_F(PathEditPanelTest, EveryTextWearsTheThemeInBothThemes) {
    Leaf()->SetPathType(document::CraftingPathType::print);
    Vm()->SetSelectedElement(Doc().RootElement()->Children()[0].get(), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown("pathEditPanel"); }, 5000));
    for (const auto theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
        const QString name = theme == shell::AppTheme::Light ? QStringLiteral("light") : QStringLiteral("dark");
        harness.SetTheme(theme);
        QQuickItem* panel = harness.Find("pathEditPanel");
        EXPECT_EQ(harness.TextsInOtherFaces(panel).join("; ").toStdString(), "") << name.toStdString();
        for (const char* text : {"pathTitle", "pathName"})
            EXPECT_EQ(harness.Find(text)->property("color").value<QColor>(), shell::AppColors::GetColor("PrimaryTextColor"))
                << text << " " << name.toStdString();
        Shot(QStringLiteral("path-panel-print-") + name);
    }
}

} // namespace
