// The multiple-selection page and the multiply page on the editor offscreen,
// over a design made with the document's calls (two paths, a lettering, a
// picture, a group and an attached group) and driven by real clicks and
// typing: the tabs per selection and how they share the panel, the selection
// tab per kind with its alignment, grouping and naming, step and repeat, and
// the help topics of all of them.
#include "ProjectTestSupport.h"
#include "RightPanelPagesFixture.h"

#include "controls/help/HelpView.h"
#include "document/CraftingElementTypeExtension.h"
#include "document/CraftingExtensions.h"
#include "editor/canvas/EditPanelTabWidths.h"
#include "pages/editor/CraftingAddBorderViewModel.h"

#include <QSignalSpy>

#include <algorithm>
#include <vector>

namespace {

using document::ICraftingDocumentElement;
using testing_support::RightPanelPagesTest;

class MultipleSelectionPanelTest : public RightPanelPagesTest {
protected:
    enum Kind { Path0, Path1, Lettering, Picture, PlainGroup, AttachedGroup };

    void SetUp() override {
        Design design(300, 300);
        design.Piece(CraftingPathType::cut, kWhite, gfx::Rect::fromLTRB(20, 20, 70, 70))
            .Piece(CraftingPathType::cut, kRed, gfx::Rect::fromLTRB(100, 90, 150, 140))
            .Lettering(kBlue, 20, 160)
            .Png(180, 20)
            .Piece(CraftingPathType::cut, kWhite, gfx::Rect::fromLTRB(240, 240, 255, 255))
            .Piece(CraftingPathType::cut, kRed, gfx::Rect::fromLTRB(260, 240, 280, 260));
        auto doc = design.Doc();
        const auto& children = doc->RootElement()->Children();
        doc->SetSelectedElement(children[4].get(), false);
        doc->SetSelectedElement(children[5].get(), true);
        EXPECT_TRUE(doc->Group(false));
        doc->SetSelectedNone();
        design.PrintAndCut(kBlue, gfx::Rect::fromLTRB(205, 205, 225, 225), gfx::Rect::fromLTRB(200, 200, 230, 230));
        Open(doc);
        ASSERT_TRUE(OpenRightPanelPage("EditButton"));
    }

    ICraftingDocumentElement* Element(Kind kind) {
        std::vector<ICraftingDocumentElement*> paths, groups;
        ICraftingDocumentElement *lettering = nullptr, *picture = nullptr;
        for (const auto& child : Doc().RootElement()->Children()) {
            switch (child->ElementKind()) {
            case document::CraftingElementType::path: paths.push_back(child.get()); break;
            case document::CraftingElementType::lettering: lettering = child.get(); break;
            case document::CraftingElementType::group: groups.push_back(child.get()); break;
            default: picture = child.get(); break;
            }
        }
        switch (kind) {
        case Path0: return paths.at(0);
        case Path1: return paths.at(1);
        case Lettering: return lettering;
        case Picture: return picture;
        case PlainGroup:
        case AttachedGroup:
            for (ICraftingDocumentElement* group : groups)
                if (document::CraftingElementTypeExtension::IsAttachedGroupType(group) == (kind == AttachedGroup))
                    return group;
        }
        return nullptr;
    }
    int Groups(bool attached) {
        int count = 0;
        for (const auto& child : Doc().RootElement()->Children())
            if (child->ElementKind() == document::CraftingElementType::group &&
                document::CraftingElementTypeExtension::IsAttachedGroupType(child.get()) == attached)
                ++count;
        return count;
    }
    // Selects the elements; the view model makes a new list of tabs for them.
    void Select(std::initializer_list<Kind> kinds) {
        QSignalSpy made(Vm()->GroupPanel(), &editor::CraftingGroupPanel::MultiOrGroupTabItemsChanged);
        bool add = false;
        for (Kind kind : kinds) {
            Vm()->SetSelectedElement(Element(kind), add);
            add = true;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return made.count() > 0 && Vm()->GroupPanel()->MultiOrGroupTabItems() != nullptr; }, 5000));
        harness.Settle();
    }
    QQuickItem* Frame() { return Item("multiOrGroupTabBar"); }
    QQuickItem* Row() { return harness.Find(QStringLiteral("stackLayout"), Frame()); }
    // The tab types left to right.
    std::vector<int> Tabs() {
        std::vector<QQuickItem*> tabs;
        for (QQuickItem* child : Row()->childItems())
            if (!child->inherits("QQuickRepeater"))
                tabs.push_back(child);
        std::sort(tabs.begin(), tabs.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
        std::vector<int> types;
        for (QQuickItem* tab : tabs)
            types.push_back(tab->objectName().mid(QStringLiteral("multiOrGroupTab").size()).toInt());
        return types;
    }
    QQuickItem* Tab(int type) { return Item(QStringLiteral("multiOrGroupTab%1").arg(type).toLatin1().constData()); }
    // The page a tab type shows.
    static const char* Page(int type) {
        switch (type) {
        case 1: return "multiSelectionView";
        case 2: return "multiPathPanel";
        case 3: return "multiLetteringPanel";
        case 5: return "multiImagePanel";
        default: return "multiTransformPanel";
        }
    }
    // An element's box on the sheet; a group's holds its members'.
    gfx::Rect Bounds(ICraftingDocumentElement* element) {
        std::vector<ICraftingDocumentElement*> parts;
        for (const auto& child : element->Children())
            parts.push_back(child.get());
        if (parts.empty())
            parts.push_back(element);
        return document::CraftingExtensions::CalculateTotalTransformedBounds(parts).value_or(gfx::Rect{});
    }
    bool Available(const char* button) { return Item(button)->property("isAvailable").toBool(); }
};

TEST_F(MultipleSelectionPanelTest, TabsFollowTheSelectionAndShareThePanel) {
    const struct {
        const char* what;
        std::initializer_list<Kind> selection;
        std::vector<int> tabs;
        const char* heading;
    } cases[] = {
        {"paths only", {Path0, Path1}, {1, 2, 4}, "Multiple Selection"},
        {"picture, lettering and path", {Picture, Lettering, Path0}, {1, 5, 3, 2, 4}, "Multiple Selection"},
        {"a group", {PlainGroup}, {1, 2, 4}, "Group"},
        {"an attached group", {AttachedGroup}, {1, 2, 4}, "Attached"},
        {"a group and an attached group", {PlainGroup, AttachedGroup}, {1, 2, 4}, "Multiple Selection"},
    };
    const char* pages[] = {"multiSelectionView", "multiImagePanel", "multiLetteringPanel", "multiPathPanel",
                           "multiTransformPanel"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Select(c.selection);
        // A new selection opens on its selection tab, unless it offers the tab already chosen.
        Click("multiOrGroupTab1");
        EXPECT_EQ(Tabs(), c.tabs);
        EXPECT_EQ(TextOf("multiOrGroupHeading"), QString::fromLatin1(c.heading));
        // The tabs fill the panel's inner width exactly, in equal shares.
        const double inner = editor::EditPanelTabWidths::FrameWidth(Frame());
        EXPECT_DOUBLE_EQ(inner, Item("rightPanel")->width() - 64);
        EXPECT_DOUBLE_EQ(Frame()->width(), inner);
        double sum = 0;
        for (int type : c.tabs) {
            sum += Tab(type)->width();
            EXPECT_DOUBLE_EQ(Tab(type)->width(), inner / static_cast<double>(c.tabs.size()));
        }
        EXPECT_DOUBLE_EQ(sum, inner);
        EXPECT_EQ(editor::EditPanelTabWidths::ShareWidths(Row(), inner), 0) << "already shared";
        // Each tab shows its page alone and is the one pressed.
        for (int type : c.tabs) {
            SCOPED_TRACE(type);
            Click(QStringLiteral("multiOrGroupTab%1").arg(type).toLatin1().constData());
            EXPECT_EQ(Vm()->GroupPanel()->MultiOrGroupTabValue(), type);
            for (const char* page : pages)
                EXPECT_EQ(Shown(Item(page)), QLatin1String(page) == QLatin1String(Page(type))) << page;
            for (int other : c.tabs)
                EXPECT_EQ(Tab(other)->property("selected").toBool(), other == type) << other;
            EXPECT_TRUE(Shown("multiOrGroupTabBar"));
        }
    }

    // The chosen tab stays across selections that offer it.
    Select({Path0, Path1});
    Click("multiOrGroupTab2");
    Select({PlainGroup, Path1});
    EXPECT_TRUE(Shown("multiPathPanel"));
    EXPECT_TRUE(Tab(2)->property("selected").toBool());
    Select({Lettering, Picture});
    EXPECT_TRUE(Shown("multiPathPanel")) << "lettering counts as a path";
    // The lettering and picture tabs edit the selection's own elements.
    Click("multiOrGroupTab3");
    QQuickItem* text = harness.FindShown(QStringLiteral("Text"), Item("multiLetteringPanel"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("Hi"));
    Click("multiOrGroupTab5");
    EXPECT_TRUE(Shown(harness.Find(QStringLiteral("imageUsage"), Item("multiImagePanel"))));

    // One element: its own panel and no tabs.
    Vm()->SetSelectedElement(Element(Path0), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Shown("multipleSelectionPanel"); }, 5000));
    EXPECT_EQ(Vm()->GroupPanel()->MultiOrGroupTabItems(), nullptr);
}

TEST_F(MultipleSelectionPanelTest, TheSelectionTabOffersWhatEachKindAllows) {
    const struct {
        const char* what;
        std::initializer_list<Kind> selection;
        bool named;
        std::vector<const char*> shown, hidden;
        bool ungroupAvailable, detachAvailable;
    } cases[] = {
        {"plain elements", {Path0, Path1}, false,
         {"groupButton", "ungroupButton", "attachButton", "detachButton", "addBorderButton"}, {}, false, false},
        {"a group", {PlainGroup}, true, {"ungroupButton", "addBorderButton"},
         {"groupButton", "attachButton", "detachButton"}, true, false},
        {"an attached group", {AttachedGroup}, true, {"detachButton", "addBorderButton"},
         {"groupButton", "ungroupButton", "attachButton"}, false, true},
        {"a group and an attached group", {PlainGroup, AttachedGroup}, false,
         {"groupButton", "ungroupButton", "attachButton", "detachButton"}, {}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Select(c.selection);
        EXPECT_EQ(Shown("alignmentSection"), !c.named);
        EXPECT_EQ(Shown("groupNameSection"), c.named);
        for (const char* button : c.shown)
            EXPECT_TRUE(Shown(button)) << button;
        for (const char* button : c.hidden)
            EXPECT_FALSE(Shown(button)) << button;
        if (Shown("ungroupButton")) {
            EXPECT_EQ(Available("ungroupButton"), c.ungroupAvailable);
        }
        if (Shown("detachButton")) {
            EXPECT_EQ(Available("detachButton"), c.detachAvailable);
        }
    }

    // Unavailable Ungroup and Detach run nothing.
    Select({Path0, Path1});
    const int before = Undos();
    for (const char* button : {"ungroupButton", "detachButton"}) {
        EXPECT_DOUBLE_EQ(harness.Find(QStringLiteral("btnFrame"), Item(button))->opacity(), 0.5);
        Click(button);
    }
    EXPECT_EQ(Undos(), before);
    EXPECT_EQ(Groups(false), 1);
    EXPECT_EQ(Groups(true), 1);

    // Detach on a group and an attached group takes only the attached one apart.
    Select({PlainGroup, AttachedGroup});
    Click("detachButton");
    EXPECT_EQ(Undos(), before + 1);
    EXPECT_EQ(Groups(true), 0);
    EXPECT_EQ(Groups(false), 1);

    // Group makes one group of the two paths, and Add Border opens its popup.
    Select({Path0, Path1});
    Click("groupButton");
    EXPECT_EQ(Undos(), before + 2);
    EXPECT_EQ(Groups(false), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown("groupNameSection"); }, 5000));
    Click("addBorderButton");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return qobject_cast<editor::CraftingAddBorderViewModel*>(harness.Navigation().TopViewModel()) != nullptr;
    }, 5000));
    harness.Settle();
    Click("cancelButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Navigation().TopViewModel() == Vm(); }, 5000));
    EXPECT_EQ(Undos(), before + 2);
}

TEST_F(MultipleSelectionPanelTest, EachAlignmentMovesTheSelectionAsOneStep) {
    using Edge = float (*)(const gfx::Rect&);
    const struct {
        const char* button;
        Edge edge; // equal for all three afterwards
    } cases[] = {
        {"align0", [](const gfx::Rect& r) { return r.left; }},
        {"align1", [](const gfx::Rect& r) { return (r.left + r.right) / 2; }},
        {"align2", [](const gfx::Rect& r) { return r.right; }},
        {"align4", [](const gfx::Rect& r) { return r.top; }},
        {"align5", [](const gfx::Rect& r) { return (r.top + r.bottom) / 2; }},
        {"align6", [](const gfx::Rect& r) { return r.bottom; }},
    };
    const std::vector<Kind> three{Path0, Path1, PlainGroup};
    std::vector<gfx::Rect> start;
    for (Kind kind : three)
        start.push_back(Bounds(Element(kind)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Select({Path0, Path1, PlainGroup});
        const int before = Undos();
        Click(c.button);
        EXPECT_EQ(Undos(), before + 1);
        for (Kind kind : three)
            EXPECT_NEAR(c.edge(Bounds(Element(kind))), c.edge(Bounds(Element(Path0))), 1e-3);
        Vm()->OnUndo();
        harness.Settle();
        for (std::size_t i = 0; i < three.size(); ++i)
            EXPECT_NEAR(Bounds(Element(three[i])).left, start[i].left, 1e-3);
    }
    // Distributing spaces three evenly; with two it does nothing at all.
    const struct {
        const char* button;
        bool vertical;
    } distribute[] = {{"align3", false}, {"align7", true}};
    for (const auto& d : distribute) {
        SCOPED_TRACE(d.button);
        Select({Path0, Path1, PlainGroup});
        int before = Undos();
        Click(d.button);
        EXPECT_EQ(Undos(), before + 1);
        std::vector<gfx::Rect> boxes;
        for (Kind kind : three)
            boxes.push_back(Bounds(Element(kind)));
        std::sort(boxes.begin(), boxes.end(), [&](const gfx::Rect& a, const gfx::Rect& b) {
            return d.vertical ? a.top < b.top : a.left < b.left;
        });
        const auto gap = [&](std::size_t i) {
            return d.vertical ? boxes[i + 1].top - boxes[i].bottom : boxes[i + 1].left - boxes[i].right;
        };
        EXPECT_NEAR(gap(0), gap(1), 1e-3);
        Vm()->OnUndo();
        Select({Path0, Path1});
        before = Undos();
        const gfx::Rect first = Bounds(Element(Path0)), second = Bounds(Element(Path1));
        Click(d.button);
        EXPECT_EQ(Undos(), before);
        EXPECT_NEAR(Bounds(Element(Path0)).left, first.left, 1e-3);
        EXPECT_NEAR(Bounds(Element(Path1)).top, second.top, 1e-3);
    }
}

TEST_F(MultipleSelectionPanelTest, AGroupIsRenamedOnReturnAsOneStep) {
    Select({PlainGroup});
    const int before = Undos();
    QQuickItem* entry = Item("GroupNameInput");
    Click("GroupNameInput");
    QTest::keyClick(&harness.Window(), Qt::Key_A, Qt::ControlModifier);
    harness.Type(QStringLiteral("Two  Trees"));
    EXPECT_EQ(Undos(), before) << "typing renames nothing yet";
    QTest::keyClick(&harness.Window(), Qt::Key_Return);
    harness.Settle();
    EXPECT_EQ(Undos(), before + 1);
    EXPECT_EQ(Element(PlainGroup)->Name(), std::optional<std::string>("Two  Trees"));
    // Leaving the entry (for another tab) takes the same name again: no second step.
    Click("multiOrGroupTab4");
    EXPECT_FALSE(entry->hasActiveFocus());
    EXPECT_EQ(Undos(), before + 1);
    Click("multiOrGroupTab1");
    EXPECT_TRUE(entry->isEnabled());

    // Line breaks at either end go, the spaces inside stay.
    Vm()->GroupPanel()->SetGroupNameText(QStringLiteral("\u2028\r\nOak and Ash\n\r\u2028"));
    harness.Settle();
    Click("GroupNameInput");
    QTest::keyClick(&harness.Window(), Qt::Key_End);
    QTest::keyClick(&harness.Window(), Qt::Key_Return);
    harness.Settle();
    EXPECT_EQ(Undos(), before + 2);
    EXPECT_EQ(Element(PlainGroup)->Name(), std::optional<std::string>("Oak and Ash"));
    EXPECT_EQ(TextIn(entry), QStringLiteral("Oak and Ash"));
    Shots(QStringLiteral("multiple-selection-group"));
    Select({AttachedGroup});
    Shots(QStringLiteral("multiple-selection-attached"));
}

TEST_F(MultipleSelectionPanelTest, MultiplyRepeatsTheSelectionOnApplyAndLeavesItOnCancel) {
    Select({Path0, Path1});
    ASSERT_TRUE(OpenRightPanelPage("MultiplyButton"));
    const char* tiles[] = {"multiply_MultiplyHorizontal", "multiply_MultiplyVertical", "multiply_MultiplyTiles"};
    const auto allInactive = [&] {
        for (const char* tile : tiles) {
            EXPECT_EQ(Item(tile)->property("color").value<QColor>(), ThemeColor(Item(tile), "EmbroideryMenuButtonColor"))
                << tile;
        }
    };
    EXPECT_TRUE(Shown("NoMultiplySelected"));
    EXPECT_EQ(TextOf("NoMultiplySelected"), QStringLiteral("Select a Multiply method"));
    EXPECT_FALSE(Shown("multiplyScroll"));
    allInactive();

    // Tiles: the horizontal repeats above the vertical ones, each titled by its axis.
    Click("multiply_MultiplyTiles");
    EXPECT_FALSE(Shown("NoMultiplySelected"));
    EXPECT_EQ(TextOf("MultiplyHorizontalSelected"), QStringLiteral("Multiply Tiles"));
    QQuickItem* horizontal = Item("CraftingMultiplyHorizontalView");
    QQuickItem* vertical = Item("CraftingMultiplyVerticalView");
    ASSERT_TRUE(Shown(horizontal) && Shown(vertical));
    EXPECT_LT(horizontal->y() + horizontal->height(), vertical->y() + 1);
    // The chosen tile stands out in either theme; the others merge into the strip.
    for (const shell::AppTheme theme : {shell::AppTheme::Dark, shell::AppTheme::Light}) {
        harness.SetTheme(theme);
        harness.Settle();
        EXPECT_EQ(Item("multiply_MultiplyTiles")->property("color").value<QColor>(),
                  ThemeColor(Item("multiply_MultiplyTiles"), "EmbroideryMenuButtonIconColor"));
        EXPECT_EQ(Item("multiply_MultiplyVertical")->property("color").value<QColor>(),
                  ThemeColor(Item("multiplyStrip"), "EmbroideryMenuButtonColor"));
    }
    Shots(QStringLiteral("multiply-tiles"));
    Click("multiply_MultiplyHorizontal");
    EXPECT_TRUE(Shown(horizontal));
    EXPECT_FALSE(Shown(vertical));
    EXPECT_EQ(TextOf("MultiplyHorizontalSelected"), QStringLiteral("Multiply Horizontal"));

    // Repeats are held to 2-40.
    for (const auto& [typed, held] : {std::pair{"1", 2}, std::pair{"100", 40}, std::pair{"3", 3}}) {
        TypeInto(Item("horizontalRepeats"), QString::fromLatin1(typed));
        EXPECT_EQ(Vm()->Multiply()->HorizontalRepeats(), held) << typed;
    }
    TypeInto(Item("horizontalSize"), QStringLiteral("100"));
    EXPECT_FLOAT_EQ(Vm()->Multiply()->HorizontalSize(), 100.0f);
    // The switches show the view model's values and write each toggle back.
    for (const bool on : {true, false}) {
        Click("horizontalMirror");
        EXPECT_EQ(Vm()->Multiply()->HorizontalMirrorOn(), on);
        Click("multiplyGroupSwitch");
        EXPECT_EQ(Vm()->Multiply()->GroupOn(), on);
        EXPECT_EQ(Item("multiplyGroupSwitch")->property("checked").toBool(), on);
    }

    // Apply: the copies, one step, and back to the hint.
    const std::size_t elements = Doc().Elements().toVector().size();
    int before = Undos();
    Click("multiplyApply");
    EXPECT_EQ(Undos(), before + 1);
    EXPECT_EQ(Doc().Elements().toVector().size(), elements + 4) << "two paths three times";
    EXPECT_TRUE(Shown("NoMultiplySelected"));
    EXPECT_FALSE(Shown("multiplyScroll"));
    allInactive();

    // Cancel: the design as it was, and back to the hint.
    Select({Path0, Path1});
    const std::size_t applied = Doc().Elements().toVector().size();
    const gfx::Rect box = Bounds(Element(Path0));
    Click("multiply_MultiplyVertical");
    before = Undos();
    Click("multiplyCancel");
    EXPECT_EQ(Doc().Elements().toVector().size(), applied);
    EXPECT_NEAR(Bounds(Element(Path0)).top, box.top, 1e-3);
    EXPECT_TRUE(Shown("NoMultiplySelected"));
    allInactive();
    EXPECT_EQ(Vm()->Multiply()->MultiplySelectionState(), editor::MultiplySelectionEnum::None);
}

TEST_F(MultipleSelectionPanelTest, TheMultiplySizeShowsInTheEditorsUnit) {
    Preferences()->Set(QStringLiteral("Units"), QStringLiteral("in"));
    Vm()->BumpMeasurementUnits();
    Select({Path0, Path1});
    ASSERT_TRUE(OpenRightPanelPage("MultiplyButton"));
    Click("multiply_MultiplyVertical");
    EXPECT_EQ(TextOf("verticalRepeatsTitle"), QStringLiteral("Repeats"));
    Vm()->Multiply()->SetVerticalSize(100);
    harness.Settle();
    const QString shown = TextIn(Item("verticalSize"));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("3.937")) && (shown.endsWith(QStringLiteral("\u2033")) || shown.endsWith('"')))
        << shown.toStdString();
    // Typed inches arrive as millimetres, held to 10-1000.
    for (const auto& [typed, mm] : {std::pair{"2", 50.8}, std::pair{"0.2", 10.0}, std::pair{"50", 1000.0}}) {
        TypeInto(Item("verticalSize"), QString::fromLatin1(typed));
        EXPECT_NEAR(Vm()->Multiply()->VerticalSize(), mm, 1e-3) << typed;
    }
    Click("multiplyCancel");
}

TEST_F(MultipleSelectionPanelTest, HelpModeAnswersWithEachControlsTopic) {
    harness.Resize({1600, 1500});
    const auto topicOf = [&](const char* name) {
        Vm()->Toolbars()->SetIsHelpModeActivated(true);
        harness.Settle();
        const int before = Opened("HelpButtonDialog");
        Click(name);
        if (!QTest::qWaitFor([&] { return Opened("HelpButtonDialog") == before + 1; }, 3000))
            return QString();
        const QString topic =
            opened["HelpButtonDialog"]->lastParameters.GetValue<QString>(QStringLiteral("HelpButtonDialogIdUrlKey"));
        Back();
        return topic;
    };
    const std::pair<const char*, const char*> selectionTopics[] = {
        {"multiOrGroupTab1", "helpid_crafting_multi_selection_tab"},
        {"multiOrGroupTab5", "helpid_crafting_multi_or_group_selection_tab_image"},
        {"multiOrGroupTab3", "helpid_crafting_multi_or_group_selection_tab_text"},
        {"multiOrGroupTab2", "helpid_crafting_multi_or_group_selection_tab_path"},
        {"multiOrGroupTab4", "helpid_crafting_path_element_transform_tab"},
        {"align0", "helpid_crafting_machine_multiple_selection_panel_align_left_button"},
        {"align1", "helpid_crafting_machine_multiple_selection_panel_align_center_button"},
        {"align2", "helpid_crafting_machine_multiple_selection_panel_align_right_button"},
        {"align3", "helpid_crafting_machine_multiple_selection_panel_align_distribute_horizontally_button"},
        {"align4", "helpid_crafting_machine_multiple_selection_panel_align_top_button"},
        {"align5", "helpid_crafting_machine_multiple_selection_panel_align_middle_button"},
        {"align6", "helpid_crafting_machine_multiple_selection_panel_align_bottom_button"},
        {"align7", "helpid_crafting_machine_multiple_selection_panel_align_distribute_vertically_button"},
        {"groupButton", "helpid_crafting_machine_multiple_selection_panel_group_button"},
        {"ungroupButton", "helpid_crafting_machine_multiple_selection_panel_ungroup_button"},
        {"attachButton", "helpid_crafting_machine_multiple_selection_panel_attach_button"},
        {"detachButton", "helpid_crafting_machine_multiple_selection_panel_detach_button"},
        {"addBorderButton", "helpid_crafting_machine_multiple_selection_panel_add_border_button"},
    };
    Select({Picture, Lettering, Path0});
    Click("multiOrGroupTab1");
    for (const auto& [name, topic] : selectionTopics)
        EXPECT_EQ(topicOf(name), QString::fromLatin1(topic)) << name;
    Vm()->Toolbars()->SetIsHelpModeActivated(false);
    Select({AttachedGroup});
    for (const auto& [name, topic] :
         {std::pair{"groupNameLabel", "helpid_crafting_machine_canvas_attach_panel_name_of_group_title"},
          std::pair{"GroupNameInput", "helpid_crafting_machine_canvas_attach_panel_name_of_group_entry"},
          std::pair{"detachButton", "helpid_crafting_machine_canvas_attach_panel_detach_button"},
          std::pair{"addBorderButton", "helpid_crafting_machine_canvas_attach_panel_add_border_button"}})
        EXPECT_EQ(topicOf(name), QString::fromLatin1(topic)) << name;
    EXPECT_EQ(Groups(true), 1) << "help mode ran nothing";

    Vm()->Toolbars()->SetIsHelpModeActivated(false);
    ASSERT_TRUE(OpenRightPanelPage("MultiplyButton"));
    EXPECT_EQ(topicOf("NoMultiplySelected"), QStringLiteral("helpid_crafting_machine_multiply_panel_label_select_multiply_method"));
    Vm()->Toolbars()->SetIsHelpModeActivated(false);
    harness.Settle();
    Click("multiply_MultiplyTiles");
    const std::pair<const char*, const char*> multiplyTopics[] = {
        {"multiply_MultiplyHorizontal", "helpid_crafting_machine_multiply_panel_multiply_horizonatal_tab_icon"},
        {"multiply_MultiplyVertical", "helpid_crafting_machine_multiply_panel_multiply_vertical_tab_icon"},
        {"multiply_MultiplyTiles", "helpid_crafting_machine_multiply_panel_multiply_tiles_tab_icon"},
        {"MultiplyHorizontalSelected", "helpid_crafting_machine_multiply_panel_header_multiply_tiles"},
        {"horizontalRepeats", "helpid_crafting_machine_horizontal_multiply_repeats_control"},
        {"horizontalSize", "helpid_crafting_machine_horizontal_multiply_size_control"},
        {"horizontalMirror", "helpid_crafting_machine_horizontal_multiply_switch_mirror"},
        {"verticalRepeats", "helpid_crafting_machine_vertical_multiply_panel_Repeats_control"},
        {"verticalSize", "helpid_crafting_machine_vertical_multiply_panel_size_control"},
        {"verticalMirror", "helpid_crafting_machine_vertical_multiply_panel_mirror_switch"},
        {"multiplyGroupSwitch", "helpid_crafting_machine_multiply_panel_group_switch"},
        {"multiplyCancel", "helpid_crafting_machine_multiply_panel_button_cancel"},
        {"multiplyApply", "helpid_crafting_machine_multiply_panel_button_apply"},
    };
    const int before = Undos();
    for (const auto& [name, topic] : multiplyTopics)
        EXPECT_EQ(topicOf(name), QString::fromLatin1(topic)) << name;
    EXPECT_EQ(Undos(), before) << "help mode ran nothing";
    EXPECT_EQ(Vm()->Multiply()->MultiplySelectionState(), editor::MultiplySelectionEnum::Tiles);
    Vm()->Toolbars()->SetIsHelpModeActivated(false);
    harness.Settle();
    Click("multiplyCancel");
}

// Every tab of a picture, a lettering and a path, in both themes and at two sizes.
TEST_F(MultipleSelectionPanelTest, Screenshots) {
    Select({Picture, Lettering, Path0});
    for (int type : {1, 5, 3, 2, 4}) {
        Click(QStringLiteral("multiOrGroupTab%1").arg(type).toLatin1().constData());
        Shots(QStringLiteral("multiple-selection-tab%1").arg(type));
    }
}

} // namespace
