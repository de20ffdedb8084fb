// The editor's commands on the whole selection over real documents: the
// standard commands as one table, attach with its material colour, align and
// distribute, the lock toggle of a film-strip tile and the undo and redo
// buttons following the history.
#include "EditorTestSupport.h"

#include "document/ICraftingDocumentElement.h"
#include "document/ICraftingDocumentPathElement.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using VM = editor::CraftingMachineCanvasPageViewModel;

// Top level: two squares, a group of two squares, a path of two contours.
const std::string CommandsDesign = Path("cut", "M10 10 L30 10 L30 30 L10 30 Z") +
                           Path("cut", "M50 10 L70 10 L70 30 L50 30 Z") + "<g>" +
                           Path("cut", "M100 10 L120 10 L120 30 L100 30 Z") +
                           Path("cut", "M130 10 L150 10 L150 30 L130 30 Z") + "</g>" +
                           Path("cut", "M200 10 L220 10 L220 30 Z M200 40 L220 40 L220 60 Z");

document::ICraftingDocumentElement* TopLevel(document::ICraftingDocument& doc, int index) {
    return doc.RootElement()->Children()[static_cast<size_t>(index)].get();
}

void SelectTopLevel(VM& vm, std::initializer_list<int> indices) {
    vm.OnSelectNone();
    for (int index : indices)
        vm.SetSelectedElement(TopLevel(*vm.CraftingDocument(), index), true);
}

TEST(EditingCommands, StandardCommandsRecordOneEntryOrLeaveEverythingAsItWas) {
    struct Row {
        const char* name;
        void (VM::*command)();
        std::initializer_list<int> selection;
        bool changes;
        bool emptyDocument = false;
    };
    const Row rows[] = {
        {"delete nothing", &VM::OnDeleteSelected, {}, false},
        {"delete a square", &VM::OnDeleteSelected, {0}, true},
        {"duplicate nothing", &VM::OnDuplicateSelected, {}, false},
        {"duplicate a square", &VM::OnDuplicateSelected, {0}, true},
        {"group nothing", &VM::OnGroupSelected, {}, false},
        {"group two squares", &VM::OnGroupSelected, {0, 1}, true},
        {"ungroup a square", &VM::OnUngroupSelected, {0}, false},
        {"ungroup the group", &VM::OnUngroupSelected, {2}, true},
        {"detach a plain group", &VM::OnDetachSelected, {2}, false},
        {"combine one path", &VM::OnCombineSelected, {0}, false},
        {"combine two paths", &VM::OnCombineSelected, {0, 1}, true},
        {"uncombine one contour", &VM::OnUncombineSelected, {0}, false},
        {"uncombine two contours", &VM::OnUncombineSelected, {3}, true},
        {"weld one path", &VM::OnWeldSelectedPaths, {0}, false},
        {"weld two paths", &VM::OnWeldSelectedPaths, {0, 1}, true},
        {"to front nothing", &VM::OnMoveToFront, {}, false},
        {"to front the back square", &VM::OnMoveToFront, {0}, true},
        {"forwards nothing", &VM::OnMoveForwards, {}, false},
        {"forwards the back square", &VM::OnMoveForwards, {0}, true},
        {"backwards nothing", &VM::OnMoveBackwards, {}, false},
        {"backwards the front path", &VM::OnMoveBackwards, {3}, true},
        {"to back nothing", &VM::OnMoveToBack, {}, false},
        {"to back the front path", &VM::OnMoveToBack, {3}, true},
        {"lock nothing", &VM::OnLockSelected, {}, false},
        {"lock a square", &VM::OnLockSelected, {0}, true},
        {"hide nothing", &VM::OnHideSelected, {}, false},
        {"hide a square", &VM::OnHideSelected, {1}, true},
        {"unlock all of an empty document", &VM::OnUnlockAll, {}, false, true},
        {"unlock all", &VM::OnUnlockAll, {}, true},
        {"show all of an empty document", &VM::OnShowAll, {}, false, true},
        {"show all", &VM::OnShowAll, {}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditorFixture f;
        f.Open(OpenKyx(row.emptyDocument ? std::string() : CommandsDesign));
        SelectTopLevel(*f.vm, row.selection);
        // The tail refreshes the Start button: left stale here, it shows whether the tail ran.
        f.vm->SetIsGridElementOutside(true);
        const bool startBefore = f.vm->StartButtonEnabled();
        const std::string before = SaveKyx(f.Doc());
        const int undo = UndoCount(f.Doc());
        const int drawn = f.vm->SvgElementCounter();
        const int selected = f.vm->SelectedSvgElementCounter();

        (f.vm.get()->*row.command)();

        const int step = row.changes ? 1 : 0;
        EXPECT_EQ(UndoCount(f.Doc()), undo + step);
        EXPECT_EQ(f.vm->SvgElementCounter(), drawn + step);
        EXPECT_EQ(f.vm->SelectedSvgElementCounter(), selected + step);
        EXPECT_EQ(f.vm->StartButtonEnabled(), row.changes ? false : startBefore) << "the tail";
        if (!row.changes) {
            EXPECT_EQ(SaveKyx(f.Doc()), before);
            continue;
        }
        f.vm->OnUndo();
        EXPECT_EQ(SaveKyx(f.Doc()), before) << "one undo takes the command back";
    }
}

// A path of that type and material colour.
std::string ColouredPath(const char* type, const char* data, const char* material) {
    return std::string("<path crafting-type=\"") + type + "\" fill=\"#808080\" stroke=\"none\" d=\"" + data +
           "\" material-color=\"" + material + "\" />";
}

TEST(EditingCommands, AttachGivesThePrintColourElseTheFirstMaterialColourInTheSameEntry) {
    struct Row {
        const char* name;
        std::string design;
        document::CraftingDocumentRGB expected;
    };
    const Row rows[] = {
        {"a print path's colour wins",
         ColouredPath("cut", "M10 10 L30 10 L30 30 Z", "#00bb00") + ColouredPath("print", "M50 10 L70 10 L70 30 Z", "#aa0000"),
         {0xaa, 0, 0}},
        {"without print paths the first material colour",
         ColouredPath("cut", "M10 10 L30 10 L30 30 Z", "#00bb00") + ColouredPath("cut", "M50 10 L70 10 L70 30 Z", "#0000cc"),
         {0, 0xbb, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditorFixture f;
        f.Open(OpenKyx(row.design));
        f.vm->OnSelectAll();
        const std::string before = SaveKyx(f.Doc());

        f.vm->OnAttachSelected();

        ASSERT_EQ(UndoCount(f.Doc()), 1);
        ASSERT_EQ(f.Doc().RootElement()->Children().size(), 1u);
        EXPECT_TRUE(f.Doc().CanDetach()) << "one attached group";
        for (document::ICraftingDocumentElement* leaf : f.Doc().SelectedObjects()) {
            const auto* path = dynamic_cast<document::ICraftingDocumentPathElement*>(leaf);
            ASSERT_TRUE(path);
            EXPECT_EQ(path->MaterialColor(), row.expected);
        }
        f.vm->OnUndo();
        EXPECT_EQ(SaveKyx(f.Doc()), before) << "grouping and colour go back together";
    }

    // Detach takes the attached group apart again as one more entry.
    EditorFixture f;
    f.Open(OpenKyx(rows[0].design));
    f.vm->OnSelectAll();
    f.vm->OnAttachSelected();
    f.vm->OnDetachSelected();
    EXPECT_EQ(UndoCount(f.Doc()), 2);
    EXPECT_EQ(f.Doc().RootElement()->Children().size(), 2u);
}

TEST(EditingCommands, AlignmentsThatMoveNothingRecordNothing) {
    // Three squares of different widths at uneven gaps and heights.
    const std::string squares = Path("cut", "M10 10 L20 10 L20 20 L10 20 Z") +
                                Path("cut", "M40 50 L70 50 L70 80 L40 80 Z") +
                                Path("cut", "M150 25 L160 25 L160 35 L150 35 Z");
    using editor::AlignSelectedEnum;
    struct Row {
        const char* name;
        AlignSelectedEnum how;
        std::initializer_list<int> selection;
        bool records;
    };
    const Row rows[] = {
        {"left with nothing selected", AlignSelectedEnum::HorizontalLeft, {}, false},
        {"left with one", AlignSelectedEnum::HorizontalLeft, {1}, false},
        {"left with two", AlignSelectedEnum::HorizontalLeft, {0, 1}, true},
        {"top with two", AlignSelectedEnum::VerticalTop, {0, 2}, true},
        {"centre with three", AlignSelectedEnum::HorizontalCenter, {0, 1, 2}, true},
        {"middle with three", AlignSelectedEnum::VerticalCenter, {0, 1, 2}, true},
        {"right with two", AlignSelectedEnum::HorizontalRight, {1, 2}, true},
        {"bottom with two", AlignSelectedEnum::VerticalBottom, {0, 1}, true},
        {"distribute across with two", AlignSelectedEnum::HorizontalDistribute, {0, 1}, false},
        {"distribute down with two", AlignSelectedEnum::VerticalDistribute, {0, 1}, false},
        {"distribute across with three", AlignSelectedEnum::HorizontalDistribute, {0, 1, 2}, true},
        {"distribute down with three", AlignSelectedEnum::VerticalDistribute, {0, 1, 2}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditorFixture f;
        f.Open(OpenKyx(squares));
        SelectTopLevel(*f.vm, row.selection);
        const std::string before = SaveKyx(f.Doc());
        const int drawn = f.vm->SvgElementCounter();

        f.vm->OnAlignSelected(row.how);

        EXPECT_EQ(UndoCount(f.Doc()), row.records ? 1 : 0);
        EXPECT_EQ(f.vm->SvgElementCounter(), drawn + (row.records ? 1 : 0));
        EXPECT_EQ(SaveKyx(f.Doc()) != before, row.records);
        if (!row.records)
            continue;
        // Aligned once, the same alignment moves nothing more.
        f.vm->OnAlignSelected(row.how);
        EXPECT_EQ(UndoCount(f.Doc()), 1) << "a second, idle alignment";

        // The panel's command reaches the same operation.
        EditorFixture g;
        g.Open(OpenKyx(squares));
        SelectTopLevel(*g.vm, row.selection);
        g.vm->AlignSelectedCommand()->execute(static_cast<int>(row.how));
        EXPECT_EQ(SaveKyx(g.Doc()), SaveKyx(f.Doc()));
        EXPECT_EQ(UndoCount(g.Doc()), 1);
    }
}

TEST(EditingCommands, TheTileLockLocksAGroupsSubtreeAndUnlocksAMembersGroupOnly) {
    EditorFixture f;
    f.Open(OpenKyx(CommandsDesign));
    document::ICraftingDocumentElement* group = TopLevel(f.Doc(), 2);
    document::ICraftingDocumentElement* first = group->Children()[0].get();
    document::ICraftingDocumentElement* second = group->Children()[1].get();
    SelectTopLevel(*f.vm, {2});
    const int drawn = f.vm->SvgElementCounter();
    const int selected = f.vm->SelectedSvgElementCounter();

    f.vm->OnLockCommand(group);
    EXPECT_TRUE(group->IsLocked());
    EXPECT_TRUE(first->IsLocked());
    EXPECT_TRUE(second->IsLocked());
    EXPECT_TRUE(f.Doc().SelectedObjects().toVector().empty()) << "locked leaves drop out of the selection";

    f.vm->OnLockCommand(first);
    EXPECT_FALSE(first->IsLocked());
    EXPECT_FALSE(group->IsLocked()) << "the member's group is unlocked";
    EXPECT_TRUE(second->IsLocked()) << "the other member stays locked";

    f.vm->OnLockCommand(nullptr);
    EXPECT_EQ(f.vm->SelectedSvgElementCounter(), selected + 2);
    EXPECT_EQ(f.vm->SvgElementCounter(), drawn);
    EXPECT_EQ(UndoCount(f.Doc()), 0) << "the toggle records no entry";
}

TEST(EditingCommands, UndoAndRedoButtonsFollowTheHistoryAlsoOfAReplacedDocument) {
    EditorFixture f;
    f.Open(OpenKyx(CommandsDesign));
    QSignalSpy changes(f.vm.get(), &VM::UndoRedoAvailabilityChanged);
    const auto buttons = [&] { return std::pair{f.vm->UndoIsAvailable(), f.vm->RedoIsAvailable()}; };
    EXPECT_EQ(buttons(), std::pair(false, false));

    SelectTopLevel(*f.vm, {0});
    f.vm->OnDeleteSelected();
    EXPECT_EQ(buttons(), std::pair(true, false));
    EXPECT_GT(changes.count(), 0);

    changes.clear();
    f.vm->OnUndo();
    EXPECT_EQ(buttons(), std::pair(false, true)) << "the last undo state applied";
    EXPECT_GT(changes.count(), 0);
    f.vm->OnUndo();
    EXPECT_EQ(buttons(), std::pair(false, true)) << "nothing left to undo";

    f.vm->OnRedo();
    EXPECT_EQ(buttons(), std::pair(true, false));

    // Another document: the buttons follow its history and no longer the old one's.
    const std::shared_ptr<document::ICraftingDocument> old = OpenKyx(CommandsDesign);
    f.vm->SetCraftingDocument(old);
    EXPECT_EQ(buttons(), std::pair(false, false));
    auto next = OpenKyx(CommandsDesign);
    changes.clear();
    f.vm->SetCraftingDocument(next);
    EXPECT_GT(changes.count(), 0);
    changes.clear();
    old->MakeAddPreUndoFunction()();
    EXPECT_EQ(changes.count(), 0) << "the replaced document's history";
    SelectTopLevel(*f.vm, {1});
    f.vm->OnHideSelected();
    EXPECT_GT(changes.count(), 0);
    EXPECT_EQ(buttons(), std::pair(true, false));
}

} // namespace
