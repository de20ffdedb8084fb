// The multiple-selection panel on the editor page offscreen, over a design
// built with the document's calls and driven by real taps and typing: the
// panel follows the selection, its tab bar chooses the panel shown, the
// group button groups, and a typed group name is one undo entry.
#include "EditorPageFixture.h"
#include "ProjectTestSupport.h"

#include "document/UndoRedoManager.h"
#include "editor/canvas/EditorCanvasItem.h"
#include "editor/popups/CraftingAddBorderViewModel.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

namespace {

class MultipleSelectionPanelTest : public ::testing::Test {
protected:
    MultipleSelectionPanelTest() {
        Design design(300, 200);
        design.Piece(CraftingPathType::cut, kWhite, gfx::Rect::fromLTRB(20, 20, 70, 70))
            .Piece(CraftingPathType::cut, kRed, gfx::Rect::fromLTRB(90, 20, 140, 70))
            .Lettering(kBlue, 20, 110)
            .Png(150, 110);
        auto doc = design.Doc();
        // The lettering and the picture as a group.
        const auto& children = doc->RootElement()->Children();
        doc->SetSelectedElement(children[2].get(), false);
        doc->SetSelectedElement(children[3].get(), true);
        EXPECT_TRUE(doc->Group(false));
        doc->SetSelectedNone();
        harness.SetLanguage(QStringLiteral("en"));
        // The once-per-installation help notice would cover the page.
        harness.Registry().resolve<core::IPreferences>()->Set(QStringLiteral("HelpInfoPopupShown"), true);
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("CraftingDocument"),
                       QVariant::fromValue(std::shared_ptr<document::ICraftingDocument>(doc)));
        EXPECT_TRUE(harness.Navigate(QStringLiteral("CraftingMachineCanvasPage"), parameters).Success);
        EXPECT_TRUE(testing_support::OpenRightPanelPage(harness, "EditButton"));
    }

    editor::EditorCanvasItem* Canvas() { return qobject_cast<editor::EditorCanvasItem*>(harness.Find("CanvasView")); }
    editor::CraftingMachineCanvasPageViewModel* Vm() { return Canvas()->ViewModel(); }
    document::ICraftingDocument& Doc() { return *Vm()->CraftingDocument(); }
    document::ICraftingDocumentElement* Child(std::size_t index) {
        return Doc().RootElement()->Children()[index].get();
    }
    int Undos() { return Doc().UndoRedoManager().UndoCount(); }
    bool Shown(const char* name) {
        QQuickItem* item = harness.Find(QString::fromLatin1(name));
        return item && item->isVisible();
    }
    QString TextOf(const char* name) { return harness.Find(QString::fromLatin1(name))->property("text").toString(); }
    void Click(const char* name) {
        QQuickItem* item = harness.Find(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        harness.Click(item);
        harness.Settle();
    }
    // The canvas is not the subject here: the picture waits for its tiles a while, no more.
    void Shot(const QString& name) {
        editor::EditorCanvasItem* canvas = Canvas();
        const bool landed = QTest::qWaitFor([canvas] { return canvas->LandedRenders() > 0 && !canvas->IsRendering(); }, 5000);
        Q_UNUSED(landed);
        harness.Settle();
        harness.Screenshot(name);
    }

    QuickHarness harness{app::MakeNavigationTable()};
};

TEST_F(MultipleSelectionPanelTest, ThePanelFollowsTheSelectionAndItsTabs) {
    ASSERT_FALSE(Shown("multipleSelectionPanel"));
    Vm()->SetSelectedElement(Child(0), false);
    Vm()->SetSelectedElement(Child(1), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown("multipleSelectionPanel"); }, 5000));
    EXPECT_FALSE(Shown("pathEditPanel"));
    for (const char* tab : {"multiOrGroupTab1", "multiOrGroupTab2", "multiOrGroupTab4"})
        EXPECT_TRUE(Shown(tab)) << tab;
    EXPECT_FALSE(Shown("multiOrGroupTab5"));
    EXPECT_EQ(TextOf("multiOrGroupHeading"), QStringLiteral("Multiple Selection"));
    for (const char* button : {"groupButton", "ungroupButton", "attachButton", "detachButton", "addBorderButton"})
        EXPECT_TRUE(Shown(button)) << button;
    EXPECT_FALSE(Shown("groupNameSection"));
    Shot(QStringLiteral("multiple-selection-two-paths"));

    // The path tab shows the path panel for both paths.
    Click("multiOrGroupTab2");
    EXPECT_EQ(Vm()->MultiOrGroupTab(), editor::CraftingEditPanelTabType::path);
    EXPECT_TRUE(Shown("multiPathPanel"));
    EXPECT_FALSE(Shown("multiSelectionSection"));
    EXPECT_EQ(TextOf("multiOrGroupHeading"), QStringLiteral("Path Selection"));
    Shot(QStringLiteral("multiple-selection-path-tab"));

    // Back to the first tab: the group button groups the two, one entry.
    Click("multiOrGroupTab1");
    const int before = Undos();
    Click("groupButton");
    EXPECT_EQ(Undos(), before + 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown("groupNameSection"); }, 5000));
    EXPECT_EQ(TextOf("multiOrGroupHeading"), QStringLiteral("Group"));
    EXPECT_FALSE(Shown("groupButton"));
    EXPECT_TRUE(Shown("ungroupButton"));
    EXPECT_FALSE(Shown("detachButton"));
    Shot(QStringLiteral("multiple-selection-group"));

    // A typed name, taken on Enter, is one entry (the canvas is not repainted for it).
    Click("groupName");
    harness.Type(QStringLiteral("Twins"));
    QTest::keyClick(&harness.Window(), Qt::Key_Return);
    harness.Settle();
    EXPECT_EQ(Undos(), before + 2);
    const auto& children = Doc().RootElement()->Children();
    EXPECT_EQ(std::count_if(children.begin(), children.end(), [](const auto& child) {
                  return child->ElementKind() == document::CraftingElementType::group && child->Name() == "Twins";
              }),
              1);
    EXPECT_EQ(TextOf("groupName"), QStringLiteral("Twins"));
    harness.Screenshot(QStringLiteral("multiple-selection-group-named"));

    // The add-border button opens the add-border popup; closing it changes nothing.
    Click("addBorderButton");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return qobject_cast<editor::CraftingAddBorderViewModel*>(harness.Navigation().TopViewModel()) != nullptr;
    }, 5000));
    harness.Settle();
    Click("cancelButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Navigation().TopViewModel() == Vm(); }, 5000));
    EXPECT_EQ(Undos(), before + 2);
}

TEST_F(MultipleSelectionPanelTest, AGroupOfAPictureAndALetteringHasTheirTabs) {
    Vm()->SetSelectedElement(Child(2), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown("multipleSelectionPanel"); }, 5000));
    harness.Settle(); // the tab bar lays out its tabs
    for (const char* tab : {"multiOrGroupTab1", "multiOrGroupTab5", "multiOrGroupTab3", "multiOrGroupTab2",
                            "multiOrGroupTab4"})
        EXPECT_TRUE(Shown(tab)) << tab;
    // The lettering and image tabs show their panels, each made only while chosen.
    const auto tabPanelItem = [&](const char* loader, const char* item) -> QQuickItem* {
        QQuickItem* host = harness.Find(QString::fromLatin1(loader));
        QQuickItem* panel = host ? host->property("item").value<QQuickItem*>() : nullptr;
        return panel ? harness.Find(QString::fromLatin1(item), panel) : nullptr;
    };
    Click("multiOrGroupTab3");
    EXPECT_FALSE(Shown("multiOrGroupHeading")) << "the lettering tab has no heading";
    QQuickItem* text = tabPanelItem("multiLetteringPanel", "Text");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("Hi"));
    EXPECT_EQ(tabPanelItem("multiImagePanel", "imageUsage"), nullptr);
    Shot(QStringLiteral("multiple-selection-lettering-tab"));
    Click("multiOrGroupTab5");
    EXPECT_EQ(TextOf("multiOrGroupHeading"), QStringLiteral("Image Selection"));
    QQuickItem* usage = tabPanelItem("multiImagePanel", "imageUsage");
    ASSERT_NE(usage, nullptr);
    EXPECT_TRUE(usage->isVisible());
    EXPECT_EQ(tabPanelItem("multiLetteringPanel", "Text"), nullptr);
    Shot(QStringLiteral("multiple-selection-picture-and-lettering"));

    // One element: its own panel, no tabs.
    Vm()->SetSelectedElement(Child(0), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown("pathEditPanel"); }, 5000));
    EXPECT_FALSE(Shown("multipleSelectionPanel"));
    EXPECT_EQ(Vm()->MultiOrGroupTabItems(), nullptr);
}

} // namespace
