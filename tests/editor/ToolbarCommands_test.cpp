// What the editor's bar buttons and flyout entries do: flyouts opening,
// switching and closing, help mode, the guards, touch modes that exclude each
// other, enabled states that follow the editor, the top-right panels, zoom
// requests, the alignment step and every flyout entry's command.
#include "ToolbarTestSupport.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using editor::CraftingTouchMode;
using ESubMenuItemID = editor::CraftingToolbars::ESubMenuItemID;

TEST(ToolbarCommands, FlyoutButtonsOpenSwitchAndCloseTheirFlyout) {
    ToolbarFixture f;
    f.Open(OpenKyx(ThreeSquares()));
    f.vm->SetSelectedElement(f.Doc().Elements().toVector()[0], false);
    QSignalSpy raised(f.vm.get(), &shell::BindableBase::propertyRaised);
    // Each step: the button chosen (null: the page's deactivator), the open
    // flyout after, its entry count, the elements left.
    struct Step {
        const char* button;
        const char* open;
        int entries;
        int elements;
    };
    const Step steps[] = {
        {"GroupMenu", "GroupMenu", 7, 3},
        {"GroupMenu", "", 7, 3},
        {"AddElementMenu", "AddElementMenu", 6, 3},
        {"GroupMenu", "GroupMenu", 7, 3},
        {"Cut", "", 7, 2},
        {"Alignment", "Alignment", 8, 2},
        {nullptr, "", -1, 2},
        {"Alignment", "Alignment", 8, 2},
        {"SelectAll", "", 8, 2},
        {"GroupMenu", "GroupMenu", 7, 2},
        {"Delete", "", 7, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button ? step.button : "no item");
        f.vm->Toolbars()->OnToolbarSelectedItemCommand(step.button ? f.Toolbar(step.button) : nullptr);
        EXPECT_EQ(f.SelectedToolbarId(), QLatin1String(step.open));
        if (step.entries < 0) {
            EXPECT_EQ(f.vm->Toolbars()->SubMenuItemSource(), nullptr);
        } else {
            EXPECT_EQ(f.vm->Toolbars()->SubMenuItemSource()->rowCount(), step.entries);
        }
        // A cut finishes once the clipboard file is written.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return static_cast<int>(f.Doc().Elements().toVector().size()) == step.elements; }, 5000));
        if (step.button && f.Toolbar(step.button)->HasSubMenu()) {
            EXPECT_TRUE(f.Toolbar(step.button)->IsActive()) << "the page switches it off as the flyout hides";
        }
    }
    EXPECT_TRUE(raised.count() > 0);
}

TEST(ToolbarCommands, HelpModeShowsTopicsZoomButtonsEndIt) {
    ToolbarFixture f;
    f.Open(OpenKyx(ThreeSquares()));
    f.vm->OnSelectAll();
    const int selected = static_cast<int>(f.Doc().SelectedObjects().toVector().size());
    f.vm->Toolbars()->OnTopLeftBarSelectedCommand(f.TopLeft("HelpButton"));
    f.Later();
    ASSERT_TRUE(f.vm->Toolbars()->IsHelpModeActivated());
    EXPECT_TRUE(f.TopLeft("HelpButton")->IsActive());

    struct Row {
        std::function<void()> tap;
        const char* topic;
        bool helpAfter;
        const char* selectedAfter;
    };
    const Row rows[] = {
        {[&] { f.vm->Toolbars()->OnToolbarSelectedItemCommand(f.Toolbar("Cut")); },
         "helpid_crafting_machine_canvas_toolbar_cut_button", true, "Cut"},
        {[&] { f.vm->Toolbars()->OnToolbarSelectedItemCommand(f.Toolbar("SelectNone")); },
         "helpid_crafting_machine_canvas_toolbar_select_none_button", true, "SelectNone"},
        {[&] { f.vm->Toolbars()->OnToolbarSelectedItemCommand(f.Toolbar("BoxSelect")); },
         "helpid_crafting_machine_canvas_toolbar_select_box_select", true, "BoxSelect"},
        {[&] { f.vm->Toolbars()->OnTopLeftBarSelectedCommand(f.TopLeft("UndoButton")); },
         "helpid_crafting_machine_canvas_undo_button", true, "UndoButton"},
        {[&] { f.vm->Toolbars()->OnTopRightBarSelectedCommand(f.TopRight("MultiplyButton")); },
         "helpid_crafting_machine_canvas_multiply_tab", true, "UndoButton"},
        {[&] { f.vm->Toolbars()->OnZoomToolbarSelectedItemCommand(f.Zoom("ZoomIn")); },
         "helpid_crafting_machine_canvas_left_bottom_toolbar_zoom_in", false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.topic);
        row.tap();
        f.Later();
        EXPECT_EQ(f.vm->TakeCalls(), QStringList{QStringLiteral("help:") + row.topic});
        EXPECT_EQ(f.vm->Toolbars()->IsHelpModeActivated(), row.helpAfter);
        EXPECT_EQ(f.SelectedToolbarId(), QLatin1String(row.selectedAfter));
    }
    // Nothing acted: the selection and the touch mode are as they were.
    EXPECT_EQ(static_cast<int>(f.Doc().SelectedObjects().toVector().size()), selected);
    EXPECT_EQ(f.vm->CraftingTouchMode(), CraftingTouchMode::default_);
    EXPECT_EQ(f.vm->Toolbars()->SelectedTopRightItem(), nullptr);
    EXPECT_FLOAT_EQ(f.vm->ViewPanel()->ZoomByPercentage(), 100.0f);
    f.TopLeft("HelpButton")->SetIsActive(false);
}

TEST(ToolbarCommands, TheTopLeftBarTakesOneTapPerSecond) {
    ToolbarFixture f;
    f.Open(OpenKyx(ThreeSquares()));
    f.vm->OnSelectAll();
    f.vm->OnAlignSelected(editor::AlignSelectedEnum::VerticalTop);
    f.vm->OnAlignSelected(editor::AlignSelectedEnum::HorizontalLeft);
    ASSERT_EQ(UndoCount(f.Doc()), 2);
    f.vm->Toolbars()->OnTopLeftBarSelectedCommand(f.TopLeft("UndoButton"));
    f.now += 999;
    f.vm->Toolbars()->OnTopLeftBarSelectedCommand(f.TopLeft("UndoButton"));
    EXPECT_EQ(UndoCount(f.Doc()), 1) << "the second tap came within the guard";
    f.now += 999;
    f.vm->Toolbars()->OnTopLeftBarSelectedCommand(f.TopLeft("UndoButton"));
    EXPECT_EQ(UndoCount(f.Doc()), 1) << "every tap restarts the interval";
    f.Later();
    f.vm->Toolbars()->OnTopLeftBarSelectedCommand(f.TopLeft("UndoButton"));
    EXPECT_EQ(UndoCount(f.Doc()), 0);
    f.Later();
    f.vm->Toolbars()->OnTopLeftBarSelectedCommand(f.TopLeft("RedoButton"));
    EXPECT_EQ(UndoCount(f.Doc()), 1);
    f.Later();
    f.vm->Toolbars()->OnTopLeftBarSelectedCommand(f.TopLeft("SettingsButton"));
    EXPECT_EQ(f.vm->TakeCalls(), QStringList{"NavigateToPageAsync(SettingsPage)"});
    EXPECT_EQ(f.vm->Toolbars()->SelectedToolbarItem(), nullptr);
}

TEST(ToolbarCommands, TouchModesExcludeEachOtherWithTheirButtonsActive) {
    ToolbarFixture f;
    struct Step {
        std::function<void()> tap;
        CraftingTouchMode mode;
    };
    const Step steps[] = {
        {[&] { f.vm->Toolbars()->OnZoomToolbarSelectedItemCommand(f.Zoom("ZoomButtonPAN")); }, CraftingTouchMode::pan},
        {[&] { f.vm->Toolbars()->OnZoomToolbarSelectedItemCommand(f.Zoom("ZoomButtonPAN")); },
         CraftingTouchMode::default_},
        {[&] { f.vm->Toolbars()->OnZoomToolbarSelectedItemCommand(f.Zoom("ZoomButtonPAN")); }, CraftingTouchMode::pan},
        {[&] { f.vm->Toolbars()->OnToolbarSelectedItemCommand(f.Toolbar("BoxSelect")); }, CraftingTouchMode::boxSelect},
        {[&] { f.vm->Toolbars()->OnZoomToolbarSelectedItemCommand(f.Zoom("ZoomToRectangle")); },
         CraftingTouchMode::zoomToRectangle},
        {[&] { f.vm->Toolbars()->OnToolbarSelectedItemCommand(f.Toolbar("BoxSelect")); }, CraftingTouchMode::boxSelect},
        {[&] { f.vm->Toolbars()->OnToolbarSelectedItemCommand(f.Toolbar("BoxSelect")); }, CraftingTouchMode::default_},
        // The flyout's box select only switches it on.
        {[&] {
             f.vm->Toolbars()->OnToolbarSelectedItemCommand(f.Toolbar("Alignment"));
             f.Choose(f.vm->Toolbars()
                          ->DefaultItem("common_label_select_box_select", 0xE954, "", ESubMenuItemID::boxSelect)
                          .get());
         },
         CraftingTouchMode::boxSelect},
        {[&] { f.Choose(f.vm->Toolbars()->DefaultItem("", 0xE954, "", ESubMenuItemID::boxSelect).get()); },
         CraftingTouchMode::boxSelect},
    };
    int i = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(i++);
        step.tap();
        EXPECT_EQ(f.vm->CraftingTouchMode(), step.mode);
        EXPECT_EQ(f.Zoom("ZoomButtonPAN")->IsActive(), step.mode == CraftingTouchMode::pan);
        EXPECT_EQ(f.Zoom("ZoomToRectangle")->IsActive(), step.mode == CraftingTouchMode::zoomToRectangle);
        EXPECT_EQ(f.Toolbar("BoxSelect")->IsActive(), step.mode == CraftingTouchMode::boxSelect);
    }
    // Multiple select is a toggle of its own beside the modes.
    f.vm->Toolbars()->OnToolbarSelectedItemCommand(f.Toolbar("MultipleSelect"));
    EXPECT_TRUE(f.vm->IsMultipleSelection());
    EXPECT_TRUE(f.Toolbar("MultipleSelect")->IsActive());
    f.vm->Toolbars()->OnToolbarSelectedItemCommand(f.Toolbar("MultipleSelect"));
    EXPECT_FALSE(f.vm->IsMultipleSelection());
    EXPECT_FALSE(f.Toolbar("MultipleSelect")->IsActive());
}

TEST(ToolbarCommands, EnabledStatesFollowDocumentSelectionHelpModeAndClipboardFile) {
    ToolbarFixture f;
    f.Open(OpenKyx(""));
    const auto states = [&f] {
        QString text;
        for (const char* id : {"Cut", "Copy", "Paste", "Duplicate", "Delete"})
            text += f.Toolbar(id)->IsEnabled() ? '1' : '0';
        return (f.Zoom("ZoomToSelection")->IsEnabled() ? QStringLiteral("Z") : QStringLiteral("z")) + text;
    };
    EXPECT_EQ(states(), "z00000") << "an empty design";
    f.vm->Toolbars()->OnTopLeftBarSelectedCommand(f.TopLeft("HelpButton"));
    f.Later();
    EXPECT_EQ(states(), "Z11111") << "help mode: every button answers with its topic";
    f.vm->Toolbars()->OnTopLeftBarSelectedCommand(f.TopLeft("HelpButton"));
    f.Later();
    EXPECT_FALSE(f.vm->Toolbars()->IsHelpModeActivated());
    EXPECT_EQ(states(), "z00000");

    f.Open(OpenKyx(ThreeSquares()));
    EXPECT_EQ(states(), "Z00000") << "elements, nothing selected";
    f.vm->OnSelectAll();
    EXPECT_EQ(states(), "Z11011") << "a selection";
    QCoro::waitFor(f.store->SaveTextToClipDataFile(QString::fromStdString(SaveKyx(*OpenKyx(ThreeSquares())))));
    f.vm->OnSelectNone();
    EXPECT_EQ(states(), "Z00100") << "the clipboard file offers a paste without a selection";
}

TEST(ToolbarCommands, TheTopRightBarOpensOnePanelAtATime) {
    ToolbarFixture f;
    // The page's names, those of its step-and-repeat panel and of its bars, in one order.
    QStringList raised;
    for (shell::BindableBase* source : std::initializer_list<shell::BindableBase*>{f.vm.get(), f.vm->Multiply(),
                                                                                  f.vm->Toolbars()})
        QObject::connect(source, &shell::BindableBase::propertyRaised, [&](const QString& name) { raised << name; });
    const auto open = [&f]() -> QString {
        const editor::ToolbarItems* item = f.vm->Toolbars()->SelectedTopRightItem();
        return item ? item->ItemClassID() : QString();
    };
    struct Step {
        const char* button;
        const char* open;
    };
    for (const Step& step : {Step{"EditButton", "EditButton"}, Step{"ViewButton", "ViewButton"},
                             Step{"ViewButton", ""}, Step{"OutputButton", "OutputButton"}}) {
        SCOPED_TRACE(step.button);
        raised.clear();
        f.vm->Toolbars()->OnTopRightBarSelectedCommand(f.TopRight(step.button));
        EXPECT_EQ(open(), QLatin1String(step.open));
        EXPECT_EQ(shell::ICraftingMachineCanvasPageViewModel::IsAnyTopToolbarItemSelected, *step.open != 0);
        for (const char* id : {"EditButton", "MultiplyButton", "ViewButton", "OutputButton"}) {
            const bool isOpen = open() == QLatin1String(id);
            EXPECT_EQ(f.TopRight(id)->ItemVisible(), isOpen) << id;
            EXPECT_EQ(f.TopRight(id)->IsActive(), isOpen) << id;
        }
        EXPECT_EQ(raised.mid(raised.indexOf("SelectedTopRightItem")),
                  (QStringList{"SelectedTopRightItem", "HorizontalLinesVisible", "VerticalLinesVisible"}));
    }
}

TEST(ToolbarCommands, ZoomButtonsAskThePageAndCloseTheFlyout) {
    ToolbarFixture f;
    QSignalSpy zoom(f.vm->ViewPanel(), &editor::CraftingViewPanel::ZoomByPercentageChanged);
    f.vm->Toolbars()->OnToolbarSelectedItemCommand(f.Toolbar("GroupMenu"));
    f.vm->Toolbars()->OnZoomToolbarSelectedItemCommand(f.Zoom("ZoomIn"));
    EXPECT_EQ(f.vm->Toolbars()->SelectedToolbarItem(), nullptr);
    f.vm->Toolbars()->OnZoomToolbarSelectedItemCommand(f.Zoom("ZoomIn"));
    EXPECT_EQ(zoom.count(), 2) << "raised again with the same 110";
    EXPECT_FLOAT_EQ(f.vm->ViewPanel()->ZoomByPercentage(), 110.0f);
    f.vm->Toolbars()->OnZoomToolbarSelectedItemCommand(f.Zoom("ZoomOut"));
    EXPECT_EQ(f.vm->ViewPanel()->ZoomByPercentage(), 100.0f / 1.1f);
    // No page attached: the page's zooms are skipped.
    f.vm->Toolbars()->OnZoomToolbarSelectedItemCommand(f.Zoom("ZoomToCanvas"));
    f.vm->Toolbars()->OnZoomToolbarSelectedItemCommand(f.Zoom("ZoomToSelection"));
    EXPECT_EQ(zoom.count(), 3);
}

TEST(ToolbarCommands, EveryFlyoutEntryReachesItsCommandAndClosesTheFlyout) {
    struct Row {
        int id;
        const char* call; // what the recording view model saw
        int elements;     // elements afterwards, the first of three squares selected before
        int undos;
    };
    const Row rows[] = {
        {3, "", 4, 1},  {4, "", 2, 1},  {5, "", 4, 1},  {6, "", 3, 0},  {12, "", 2, 1},
        {18, "", 4, 1}, {19, "", 3, 0}, {20, "", 3, 0}, {21, "", 3, 0}, {22, "", 3, 0},
        {7, "OnInsertFromDeviceAsync", 3, 0},
        {8, "OnInsertFromVaultAsync", 3, 0},
        {9, "OnInsertFromLibraryAsync", 3, 0},
        {15, "OnAddLettering", 3, 0},
        {16, "OnInsertLine(vertical)", 3, 0},
        {17, "OnInsertLine(horizontal)", 3, 0},
        {23, "OnAddBorders", 3, 0},
        {24, "OnInsertShape", 3, 0},
        {25, "OnInsertSampleDesign", 3, 0},
        {36, "OnFileRename", 3, 0},
        {-1, "", 3, 0},
        {37, "", 3, 0},
        {1000, "", 3, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ToolbarFixture f;
        f.Open(OpenKyx(ThreeSquares()));
        f.vm->SetSelectedElement(f.Doc().Elements().toVector()[0], false);
        f.vm->Toolbars()->OnToolbarSelectedItemCommand(f.Toolbar("GroupMenu"));
        ASSERT_NE(f.vm->Toolbars()->SelectedToolbarItem(), nullptr);
        auto entry = f.vm->Toolbars()->DefaultItem("", 0xE95F, "", ESubMenuItemID::group);
        entry->SetItemClassID(row.id);
        f.Choose(entry.get());
        EXPECT_EQ(f.vm->Toolbars()->SelectedToolbarItem(), nullptr);
        EXPECT_EQ(f.vm->TakeCalls().join(','), QLatin1String(row.call));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return static_cast<int>(f.Doc().Elements().toVector().size()) == row.elements; }, 5000));
        EXPECT_EQ(UndoCount(f.Doc()), row.undos);
    }
    // With all three selected: weld and holes make one path; the undoing
    // entries take apart what their counterpart made of the three.
    using VM = editor::CraftingMachineCanvasPageViewModel;
    struct OfThree {
        ESubMenuItemID id;
        void (VM::*made)(); // none: the three squares as they are
        int elements;
        int undos;
    };
    for (const OfThree& row : {OfThree{ESubMenuItemID::weld, nullptr, 1, 1},
                               OfThree{ESubMenuItemID::make_holes, nullptr, 1, 1},
                               OfThree{ESubMenuItemID::ungroup, &VM::OnGroupSelected, 3, 2},
                               OfThree{ESubMenuItemID::detach, &VM::OnAttachSelected, 3, 2},
                               OfThree{ESubMenuItemID::break_out_holes, &VM::OnCombineSelected, 3, 2}}) {
        SCOPED_TRACE(static_cast<int>(row.id));
        ToolbarFixture f;
        f.Open(OpenKyx(ThreeSquares()));
        f.vm->OnSelectAll();
        if (row.made)
            (f.vm.get()->*row.made)();
        f.Choose(f.vm->Toolbars()->DefaultItem("", 0xE95F, "", row.id).get());
        EXPECT_EQ(static_cast<int>(f.Doc().Elements().toVector().size()), row.elements);
        EXPECT_EQ(UndoCount(f.Doc()), row.undos);
    }

    ToolbarFixture f;
    f.Open(OpenKyx(ThreeSquares()));
    // Selection entries act on the document; copy and paste go through the clipboard file.
    auto entry = f.vm->Toolbars()->DefaultItem("", 0xE957, "", ESubMenuItemID::selectAll);
    f.Choose(entry.get());
    EXPECT_EQ(f.Doc().SelectedObjects().toVector().size(), 3u);
    entry->SetItemClassID(static_cast<int>(ESubMenuItemID::copy));
    f.Choose(entry.get());
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.vm->CanPaste(); }, 5000));
    entry->SetItemClassID(static_cast<int>(ESubMenuItemID::paste));
    f.Choose(entry.get());
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.Doc().Elements().toVector().size() == 6u; }, 5000));
    entry->SetItemClassID(static_cast<int>(ESubMenuItemID::selectNone));
    f.Choose(entry.get());
    EXPECT_TRUE(f.Doc().SelectedObjects().toVector().empty());
    // A second entry within the application's guard does nothing.
    entry->SetItemClassID(static_cast<int>(ESubMenuItemID::selectAll));
    QCoro::waitFor(f.vm->Toolbars()->OnSubMenuItemCommandAsync(entry.get()));
    entry->SetItemClassID(static_cast<int>(ESubMenuItemID::selectNone));
    QCoro::waitFor(f.vm->Toolbars()->OnSubMenuItemCommandAsync(entry.get()));
    EXPECT_EQ(f.Doc().SelectedObjects().toVector().size(), 6u);
}

TEST(ToolbarCommands, AlignmentAndDistributionAreOneUndoEntryEach) {
    struct Row {
        const char* name;
        int selected;
        ESubMenuItemID entry;
        int undoEntries;
        float firstLeft, secondLeft, thirdLeft; // left edges after
    };
    const Row rows[] = {
        {"align left of three", 3, ESubMenuItemID::align_left, 1, 10, 10, 10},
        {"align right of two", 2, ESubMenuItemID::align_right, 1, 50, 50, 150},
        {"distribute two", 2, ESubMenuItemID::distribute_horizontally, 0, 10, 50, 150},
        {"distribute three", 3, ESubMenuItemID::distribute_horizontally, 1, 10, 80, 150},
        {"distribute vertically two", 2, ESubMenuItemID::distribute_vertically, 0, 10, 50, 150},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ToolbarFixture f;
        f.Open(OpenKyx(ThreeSquares()));
        const auto elements = f.Doc().Elements().toVector();
        f.vm->SetIsMultipleSelection(true);
        for (int i = 0; i < row.selected; ++i)
            f.vm->SetSelectedElement(elements[static_cast<std::size_t>(i)], true);
        const int counter = f.vm->SvgElementCounter();
        auto entry = f.vm->Toolbars()->DefaultItem("", 0xE963, "", row.entry);
        f.Choose(entry.get());
        EXPECT_EQ(UndoCount(f.Doc()), row.undoEntries);
        EXPECT_EQ(f.vm->SvgElementCounter(), counter + row.undoEntries);
        const auto now = f.Doc().Elements().toVector();
        EXPECT_NEAR(BoundsOf({now[0]})->left, row.firstLeft, 1e-3);
        EXPECT_NEAR(BoundsOf({now[1]})->left, row.secondLeft, 1e-3);
        EXPECT_NEAR(BoundsOf({now[2]})->left, row.thirdLeft, 1e-3);
    }
}

} // namespace
