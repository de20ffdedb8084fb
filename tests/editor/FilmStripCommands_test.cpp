// What the strip's icons and drag and drop do to the document: the eye and
// lock icons without undo entries, drops onto every kind of entry, the
// scroll hooks and showing the strip.
#include "FilmStripTestSupport.h"

#include "editor/canvas/EditorCanvasController.h"

#include <QCoro/QCoroTask>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using VM = editor::CraftingMachineCanvasPageViewModel;
using editor::FilmStripCraftingElement;
using editor::FilmStripCraftingItem;

// The shown strip, filled for the document as it is.
void Fill(VM& vm) {
    vm.Filmstrip()->SetShowFilmStrip(true);
    vm.Update_PopulateFilmstrip_SaveKYX();
    const int rows = static_cast<int>(Entries(vm).size());
    ASSERT_TRUE(QTest::qWaitFor([&] { return vm.Filmstrip()->FilmStrip()->count() == rows; }, 5000));
}

FilmStripCraftingItem* InStrip(VM& vm, const char* word) { return Find(vm.Filmstrip()->FilmStrip()->items(), word); }

bool Hidden(VM& vm, const char* name) { return Named(*vm.CraftingDocument(), name)->IsHidden(); }

TEST(FilmStripCommands, TheEyeHidesAGroupWholeAndShowingAMemberShowsOnlyItAndItsGroup) {
    EditorFixture f;
    f.Open(OpenKyx(NestedDesign()));
    const int undo = UndoCount(f.Doc());
    const int selectionCounter = f.vm->SelectedSvgElementCounter();
    const int documentCounter = f.vm->SvgElementCounter();
    auto list = Entries(*f.vm);
    f.vm->Filmstrip()->OnHiddenCommand(Find(list, "G"));
    for (const char* name : {"G", "P", "S", "Q", "R", "W", "S2", "Y"})
        EXPECT_TRUE(Hidden(*f.vm, name)) << name;
    EXPECT_FALSE(Hidden(*f.vm, "A"));
    EXPECT_EQ(f.vm->SelectedSvgElementCounter(), selectionCounter + 1);
    EXPECT_EQ(f.vm->SvgElementCounter(), documentCounter + 1);

    f.vm->Filmstrip()->OnHiddenCommand(Find(list, "P")) ;
    EXPECT_FALSE(Hidden(*f.vm, "P"));
    EXPECT_FALSE(Hidden(*f.vm, "G")) << "the group shows with its member";
    for (const char* name : {"Q", "R", "W", "Y"})
        EXPECT_TRUE(Hidden(*f.vm, name)) << name << " stays hidden";
    EXPECT_EQ(UndoCount(f.Doc()), undo) << "the eye records nothing";
    EXPECT_NE(Find(list, "P")->CraftingElement(), nullptr) << "flags only: the entries stay usable";
}

TEST(FilmStripCommands, HidingAnElementOfTheStepAndRepeatPreviewCancelsIt) {
    EditorFixture f;
    f.Open(OpenKyx(Leaf("A") + Leaf("B", 60)));
    f.vm->SetSelectedElement(Named(f.Doc(), "A"), false);
    editor::CraftingMultiplyPanel& multiply = *f.vm->Multiply();
    multiply.OnMultiplyPanelSelectedCommand(multiply.MultiplyTab(QLatin1String("MultiplyHorizontal")));
    ASSERT_EQ(multiply.MultiplySelectionState(), editor::MultiplySelectionEnum::Horizontal);
    ASSERT_TRUE(Named(f.Doc(), "A")->ForMultiply());

    f.vm->Filmstrip()->OnHiddenCommand(Find(Entries(*f.vm), "B"));
    EXPECT_EQ(multiply.MultiplySelectionState(), editor::MultiplySelectionEnum::Horizontal) << "B is not repeated";
    f.vm->Filmstrip()->OnHiddenCommand(Find(Entries(*f.vm), "A"));
    EXPECT_EQ(multiply.MultiplySelectionState(), editor::MultiplySelectionEnum::None);
    EXPECT_FALSE(Named(f.Doc(), "A")->ForMultiply());
    EXPECT_TRUE(Hidden(*f.vm, "A"));
}

TEST(FilmStripCommands, TheLockClearsTheHighlightAndRecordsNothing) {
    EditorFixture f;
    f.Open(OpenKyx(NestedDesign()));
    f.vm->SetSelectedElement(Named(f.Doc(), "A"), false);
    Fill(*f.vm);
    FilmStripCraftingItem* a = InStrip(*f.vm, "A");
    ASSERT_TRUE(a->IsSelected());
    const int undo = UndoCount(f.Doc());
    f.vm->Filmstrip()->LockCommand()->execute(QVariant::fromValue<QObject*>(a));
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(Named(f.Doc(), "A")->IsLocked());
    Fill(*f.vm);
    f.vm->Filmstrip()->OnLockFilmStripItem(InStrip(*f.vm, "G"));
    for (const char* name : {"P", "Q", "Y"})
        EXPECT_TRUE(Named(f.Doc(), name)->IsLocked()) << name;
    EXPECT_EQ(UndoCount(f.Doc()), undo);
}

TEST(FilmStripCommands, ADropMovesTheDraggedEntryToWhereItsTargetSays) {
    // Dragging C, not selected, onto each kind of entry.
    struct Row {
        const char* target;
        bool openGroup;
        const char* dragged;
        const char* tree;
    };
    const Row rows[] = {
        {"A", false, "C", "A C B G[P Q]"},
        {"P", true, "C", "A B G[P C Q]"},
        {"<G>", false, "C", "A B G[P Q C]"},
        {"<G>", true, "C", "A B G[C P Q]"},
        {"start", false, "C", "C A B G[P Q]"},
        {"icon", false, "C", "C A B G[P Q]"},
        {"end", false, "A", "B G[P Q] C A"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.target) + (row.openGroup ? " (open)" : ""));
        EditorFixture f;
        f.Open(OpenKyx(Leaf("A") + Leaf("B", 40) + Group("G", Leaf("P", 70) + Leaf("Q", 100)) + Leaf("C", 130)));
        if (row.openGroup)
            document::CraftingElementTypeExtension::SetGroupExpanded(Named(f.Doc(), "G"));
        f.vm->SetSelectedElement(Named(f.Doc(), "B"), false);
        Fill(*f.vm);
        const int undo = UndoCount(f.Doc());
        f.vm->Filmstrip()->OnFilmStripDragStarting(InStrip(*f.vm, row.dragged));
        FilmStripCraftingItem* target = QLatin1String(row.target) == QLatin1String("icon")
                                            ? f.vm->Filmstrip()->IconFilmStripItem()
                                            : InStrip(*f.vm, row.target);
        f.vm->Filmstrip()->OnFilmStripDrop(target);
        EXPECT_EQ(TreeText(*f.Doc().RootElement()), QString::fromLatin1(row.tree));
        EXPECT_EQ(UndoCount(f.Doc()), undo + 1) << "one entry";
        f.vm->OnUndo();
        EXPECT_EQ(TreeText(*f.Doc().RootElement()), "A B G[P Q] C");
    }
}

TEST(FilmStripCommands, ASelectedGroupMovesOnceWithItsMembers) {
    EditorFixture f;
    f.Open(OpenKyx(Leaf("A") + Group("G", Leaf("P", 70) + Leaf("Q", 100)) + Leaf("C", 130)));
    f.vm->SetSelectedElement(Named(f.Doc(), "G"), false);
    Fill(*f.vm);
    ASSERT_TRUE(InStrip(*f.vm, "G")->IsSelected());
    ASSERT_TRUE(InStrip(*f.vm, "P")->IsSelected());
    f.vm->Filmstrip()->OnFilmStripDragStarting(InStrip(*f.vm, "G"));
    f.vm->Filmstrip()->OnFilmStripDrop(InStrip(*f.vm, "end"));
    EXPECT_EQ(TreeText(*f.Doc().RootElement()), "A C G[P Q]");
}

TEST(FilmStripCommands, DropsThatChangeNothingRecordNothing) {
    EditorFixture f;
    f.Open(OpenKyx(Leaf("A") + Group("G", Leaf("P", 70) + Leaf("Q", 100))));
    document::CraftingElementTypeExtension::SetGroupExpanded(Named(f.Doc(), "G"));
    Fill(*f.vm);
    const int undo = UndoCount(f.Doc());
    f.vm->Filmstrip()->OnFilmStripDrop(InStrip(*f.vm, "A"));
    EXPECT_EQ(UndoCount(f.Doc()), undo) << "nothing selected, nothing dragged";

    f.vm->Filmstrip()->OnFilmStripDragStarting(InStrip(*f.vm, "G"));
    auto* dragged = qobject_cast<FilmStripCraftingElement*>(InStrip(*f.vm, "G"));
    f.vm->Filmstrip()->OnFilmStripDrop(InStrip(*f.vm, "P"));
    EXPECT_EQ(TreeText(*f.Doc().RootElement()), "A G[P Q]") << "a group into itself";
    EXPECT_EQ(UndoCount(f.Doc()), undo) << "refused: no entry";
    EXPECT_FALSE(dragged->IsDragging());
}

TEST(FilmStripCommands, DragHighlightsAndTheScrollHooks) {
    EditorFixture f;
    f.Open(OpenKyx(Leaf("A") + Leaf("B", 40)));
    Fill(*f.vm);
    std::vector<QString> calls;
    f.vm->Filmstrip()->OnScrollRight();
    f.vm->Filmstrip()->OnStopScroll();
    EXPECT_TRUE(calls.empty()) << "no strip view: nothing to call";
    f.vm->Filmstrip()->StartScrolling = [&](bool towardsEnd) -> QCoro::Task<> {
        calls.push_back(towardsEnd ? "end" : "start");
        co_return;
    };
    f.vm->Filmstrip()->StopScrolling = [&] { calls.push_back("stop"); };

    FilmStripCraftingItem* a = InStrip(*f.vm, "A");
    f.vm->Filmstrip()->OnFilmStripDragStarting(a);
    f.vm->Filmstrip()->OnFilmStripDragOver(a);
    EXPECT_TRUE(a->IsDragOver());
    f.vm->Filmstrip()->OnFilmStripDragLeave(a);
    EXPECT_FALSE(a->IsDragOver());
    f.vm->Filmstrip()->OnFilmStripDragOverIcon(f.vm->Filmstrip()->IconFilmStripItem());
    EXPECT_TRUE(InStrip(*f.vm, "start")->IsDragOver());
    f.vm->Filmstrip()->OnFilmStripDragLeaveIcon(f.vm->Filmstrip()->IconFilmStripItem());
    EXPECT_FALSE(InStrip(*f.vm, "start")->IsDragOver());
    f.vm->Filmstrip()->ScrollRightCommand()->execute();
    f.vm->Filmstrip()->OnFilmStripDragOver(InStrip(*f.vm, "B"));
    f.vm->Filmstrip()->OnFilmStripDragCompleted(a);
    EXPECT_FALSE(qobject_cast<FilmStripCraftingElement*>(a)->IsDragging());
    EXPECT_FALSE(InStrip(*f.vm, "B")->IsDragOver());
    EXPECT_EQ(calls, (std::vector<QString>{"start", "stop", "end", "stop"}));
}

TEST(FilmStripCommands, ShowingTheStripClosesTheFlyoutAndRaisesTheSpinnerState) {
    EditorFixture f;
    QStringList raised;
    QObject::connect(f.vm->Filmstrip(), &shell::BindableBase::propertyRaised, f.vm.get(),
                     [&](const QString& name) { raised << name; });
    f.vm->Filmstrip()->ToggleShowFilmStripCommand()->execute();
    EXPECT_TRUE(f.vm->Filmstrip()->ShowFilmStrip());
    EXPECT_EQ(raised.filter("FilmStrip", Qt::CaseInsensitive).join(' '), "ShowFilmStrip IsFilmstripSpinnerVisible");
    f.vm->Filmstrip()->OnToggleShowFilmStrip();
    EXPECT_FALSE(f.vm->Filmstrip()->ShowFilmStrip());
}

TEST(FilmStripCommands, ATappedCellSelectsItsElementAndThePageMovesTheHighlight) {
    EditorFixture f;
    f.Open(OpenKyx(Leaf("A") + Leaf("B", 40)));
    editor::EditorCanvasController page;
    page.SetViewModel(f.vm.get());
    Fill(*f.vm);
    f.vm->Filmstrip()->SelectItemCommand()->execute(QVariant::fromValue<QObject*>(InStrip(*f.vm, "B")));
    EXPECT_TRUE(Named(f.Doc(), "B")->IsSelected());
    EXPECT_TRUE(InStrip(*f.vm, "B")->IsSelected()) << "the highlight follows through the page's reaction";
}

} // namespace
