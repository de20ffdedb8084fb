// Step and repeat through the editor's view model on real documents: mode
// tabs, apply and cancel as undo entries that undo walks back through, the
// settings in preferences and document, a new editor's defaults, the canvas
// preview following the panel, the mode following the selection, and undo
// into a preview opening the panel that ends it.
#include "EditorTestSupport.h"

#include "editor/canvas/EditorCanvasController.h"
#include "editor/viewmodel/CraftingToolbars.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <chrono>

namespace {

using editor::MultiplySelectionEnum;

struct MultiplyFixture : EditorFixture {
    MultiplyFixture() {
        Open(OpenKyx(Path("cut", "M10 20 L30 20 L30 30 L10 30 Z") + Path("cut", "M200 200 L210 200 L210 210 Z")));
        vm->SetSelectedElement(Doc().RootElement()->Children()[0].get(), false);
    }
    editor::ToolbarItems* Tab(const char* classId) { return vm->Multiply()->MultiplyTab(QLatin1String(classId)); }
    void Pick(const char* classId) { vm->Multiply()->OnMultiplyPanelSelectedCommand(Tab(classId)); }
    size_t TopLevel() { return Doc().RootElement()->Children().size(); }
    // The open tab: shown, active and the selected one.
    void ExpectOpen(MultiplySelectionEnum mode, const char* classId) {
        EXPECT_EQ(vm->Multiply()->MultiplySelectionState(), mode);
        for (const char* id : {"MultiplyHorizontal", "MultiplyVertical", "MultiplyTiles"}) {
            const bool open = classId && QLatin1String(id) == QLatin1String(classId);
            EXPECT_EQ(Tab(id)->IsActive(), open) << id;
            EXPECT_EQ(Tab(id)->ItemVisible(), open) << id;
        }
        EXPECT_EQ(vm->Multiply()->SelectedMultiplyPanelItem(), classId ? Tab(classId) : nullptr);
        EXPECT_EQ(Doc().MultiplyProperties().MultiplyEnabled, mode != MultiplySelectionEnum::None);
    }
};

TEST(Multiply, EachTabIsAnEntryAndUndoWalksBackThroughThem) {
    MultiplyFixture f;
    f.Pick("MultiplyHorizontal");
    EXPECT_EQ(UndoCount(f.Doc()), 1);
    f.ExpectOpen(MultiplySelectionEnum::Horizontal, "MultiplyHorizontal");
    EXPECT_EQ(f.vm->Multiply()->MultiplyTitle(), QStringLiteral("emb_multiply_panel_label_multiply_horizontal"));
    EXPECT_TRUE(f.Doc().RootElement()->Children()[0]->ForMultiply()) << "the selection is what repeats";
    EXPECT_FALSE(f.Doc().RootElement()->Children()[1]->ForMultiply());

    f.Pick("MultiplyHorizontal");
    EXPECT_EQ(UndoCount(f.Doc()), 1) << "the open tab again does nothing";

    f.Pick("MultiplyVertical");
    EXPECT_EQ(UndoCount(f.Doc()), 2);
    f.ExpectOpen(MultiplySelectionEnum::Vertical, "MultiplyVertical");
    EXPECT_TRUE(f.Doc().RootElement()->Children()[0]->ForMultiply()) << "another tab keeps the marks";
    EXPECT_EQ(f.vm->Multiply()->MultiplyPanelSelectedHeaderHelpID(),
              QStringLiteral("helpid_crafting_machine_multiply_panel_header_multiply_vertical"));

    f.vm->OnUndo();
    f.ExpectOpen(MultiplySelectionEnum::Horizontal, "MultiplyHorizontal");
    f.vm->OnUndo();
    f.ExpectOpen(MultiplySelectionEnum::None, nullptr);
    EXPECT_FALSE(f.Doc().RootElement()->Children()[0]->ForMultiply());
    f.vm->OnRedo();
    f.ExpectOpen(MultiplySelectionEnum::Horizontal, "MultiplyHorizontal");
}

TEST(Multiply, ApplyAndCancelAreOneEntryEachAndUndoReopensTheirMode) {
    MultiplyFixture f;
    f.vm->Multiply()->SetHorizontalRepeats(3);
    f.Pick("MultiplyTiles");
    const int entries = UndoCount(f.Doc());
    const size_t before = f.TopLevel();

    f.vm->Multiply()->OnMultiplyAppliedCommand();
    EXPECT_EQ(UndoCount(f.Doc()), entries + 1);
    EXPECT_EQ(f.Doc().Elements().toVector().size(), 2u + 5u) << "three columns by two rows, the source one of them";
    f.ExpectOpen(MultiplySelectionEnum::None, nullptr);
    for (document::ICraftingDocumentElement* element : f.Doc().Elements())
        EXPECT_FALSE(element->ForMultiply());

    // Nothing made afterwards is marked for repeating.
    f.vm->OnDuplicateSelected();
    for (document::ICraftingDocumentElement* element : f.Doc().Elements())
        EXPECT_FALSE(element->ForMultiply());
    f.vm->OnUndo();

    f.vm->OnUndo();
    EXPECT_EQ(f.TopLevel(), before) << "the repeats are gone";
    f.ExpectOpen(MultiplySelectionEnum::Tiles, "MultiplyTiles");
    f.vm->OnRedo();
    EXPECT_EQ(f.Doc().Elements().toVector().size(), 7u);
    f.ExpectOpen(MultiplySelectionEnum::None, nullptr);

    // Cancel: the marks go, nothing is repeated, undo opens the mode again.
    f.vm->OnUndo();
    f.vm->Multiply()->OnMultiplyCanceledCommand();
    EXPECT_EQ(f.TopLevel(), before);
    f.ExpectOpen(MultiplySelectionEnum::None, nullptr);
    EXPECT_FALSE(f.Doc().RootElement()->Children()[0]->ForMultiply());
    EXPECT_FALSE(f.vm->RedoIsAvailable());
    f.vm->OnUndo();
    f.ExpectOpen(MultiplySelectionEnum::Tiles, "MultiplyTiles");
}

TEST(Multiply, SettingsRecordAnEntryOnlyForARealChange) {
    MultiplyFixture f;
    struct Step {
        const char* name;
        std::function<void(editor::CraftingMachineCanvasPageViewModel&)> set;
        int entries; // recorded by this step
    };
    const Step steps[] = {
        {"repeats 2 to 5", [](auto& vm) { vm.Multiply()->SetHorizontalRepeats(5); }, 1},
        {"repeats 5 again", [](auto& vm) { vm.Multiply()->SetHorizontalRepeats(5); }, 0},
        {"distance 100 to 40.5", [](auto& vm) { vm.Multiply()->SetVerticalSize(40.5f); }, 1},
        {"mirror on", [](auto& vm) { vm.Multiply()->SetHorizontalMirrorOn(true); }, 1},
        {"mirror on again", [](auto& vm) { vm.Multiply()->SetHorizontalMirrorOn(true); }, 0},
        {"group on", [](auto& vm) { vm.Multiply()->SetGroupOn(true); }, 1},
        {"a stored count of 0", [](auto& vm) {
             vm.Preferences()->Set(QStringLiteral("VerticalRepeats"), 0);
             vm.Multiply()->SetVerticalRepeats(4);
         }, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const int before = UndoCount(f.Doc());
        step.set(*f.vm);
        EXPECT_EQ(UndoCount(f.Doc()), before + step.entries);
    }
    // Stored and written into the document with no mode open.
    EXPECT_EQ(f.vm->Multiply()->MultiplySelectionState(), MultiplySelectionEnum::None);
    const document::MultiplyProperties p = f.Doc().MultiplyProperties();
    EXPECT_EQ(p.HorizontalRepeats, 5);
    EXPECT_EQ(p.VerticalRepeats, 4);
    EXPECT_EQ(p.VerticalSize, 40.5f);
    EXPECT_TRUE(p.HorizontalMirrorOn);
    EXPECT_TRUE(p.GroupOn);
    EXPECT_EQ(f.vm->Multiply()->VerticalRepeats(), 4);
    EXPECT_EQ(f.vm->Multiply()->VerticalSize(), 40.5f);

    // Undo brings the panel's values back without recording anything.
    f.vm->OnUndo();
    EXPECT_FALSE(f.vm->Multiply()->GroupOn());
    EXPECT_EQ(f.vm->Multiply()->VerticalRepeats(), 2) << "the state before the 0 change";
    f.vm->OnUndo();
    f.vm->OnUndo();
    EXPECT_EQ(f.vm->Multiply()->VerticalSize(), 100.0f);
    EXPECT_EQ(UndoCount(f.Doc()), 1);
}

TEST(Multiply, ANewEditorShowsTheDefaultsWithUndoOff) {
    EditorFixture f;
    core::IPreferences& p = *f.preferences;
    p.Set(QStringLiteral("HorizontalRepeats"), 7);
    p.Set(QStringLiteral("HorizontalSize"), 35.0);
    p.Set(QStringLiteral("VerticalRepeats"), 3);
    p.Set(QStringLiteral("VerticalSize"), 12.5);
    p.Set(QStringLiteral("HorizontalMirrorOn"), true);
    p.Set(QStringLiteral("VerticalMirrorOn"), true);
    p.Set(QStringLiteral("GroupOn"), true);
    f.vm = f.Make();
    f.Open(OpenKyx(Path("cut", "M10 20 L30 20 L30 30 Z")));

    EXPECT_EQ(f.vm->Multiply()->HorizontalRepeats(), 2);
    EXPECT_EQ(f.vm->Multiply()->HorizontalSize(), 100.0f);
    EXPECT_EQ(f.vm->Multiply()->VerticalRepeats(), 2);
    EXPECT_EQ(f.vm->Multiply()->VerticalSize(), 100.0f);
    EXPECT_FALSE(f.vm->Multiply()->HorizontalMirrorOn());
    EXPECT_FALSE(f.vm->Multiply()->VerticalMirrorOn());
    EXPECT_FALSE(f.vm->Multiply()->GroupOn());
    EXPECT_FALSE(f.vm->UndoIsAvailable());
    EXPECT_EQ(f.vm->Multiply()->MultiplySelectionState(), MultiplySelectionEnum::None);
    document::MultiplyProperties defaults;
    defaults.HorizontalRepeats = defaults.VerticalRepeats = 2;
    defaults.HorizontalSize = defaults.VerticalSize = 100;
    EXPECT_EQ(f.Doc().MultiplyProperties(), defaults);
}

TEST(Multiply, ThePreviewFollowsThePanel) {
    MultiplyFixture f;
    editor::EditorCanvasController controller(1, [] { return std::chrono::milliseconds(0); });
    controller.SetViewModel(f.vm.get());
    controller.SetViewSize(QSizeF(800, 600));
    QSignalSpy repaints(&controller, &editor::EditorCanvasController::contentChanged);

    f.Pick("MultiplyVertical");
    f.vm->Multiply()->SetVerticalRepeats(4);
    f.vm->Multiply()->SetVerticalSize(25);
    f.vm->Multiply()->SetVerticalMirrorOn(true);
    EXPECT_GE(repaints.count(), 4);
    EXPECT_TRUE(f.vm->Multiply()->VerticalLinesVisible());
    EXPECT_FALSE(f.vm->Multiply()->HorizontalLinesVisible());
    EXPECT_TRUE(f.vm->Multiply()->VerticalViewVisible());
    EXPECT_FALSE(f.vm->Multiply()->HorizontalViewVisible());
    editor::MultiplyPreview expected;
    expected.state = MultiplySelectionEnum::Vertical;
    expected.verticalRepeats = 4;
    expected.verticalSize = 25;
    expected.verticalMirrorOn = true;
    EXPECT_EQ(controller.Content(false).multiply, expected);

    repaints.clear();
    f.vm->Multiply()->OnMultiplyCanceledCommand();
    EXPECT_GE(repaints.count(), 1);
    EXPECT_EQ(controller.Content(false).multiply.state, MultiplySelectionEnum::None);
}

// Shape 0 repeats horizontally; then the selection changes. The mode repeats
// what is selected afterwards, or ends once nothing is: Apply and Delete never
// act on a shape the user has left.
TEST(Multiply, TheModeFollowsTheSelectionAndApplyRepeatsOnlyWhatIsSelected) {
    struct Row {
        const char* road;
        std::function<void(MultiplyFixture&)> act;
        MultiplySelectionEnum mode;       // after the act
        std::vector<bool> marked;         // per top-level shape, after the act
        size_t afterApply;                // elements after Apply
    };
    const auto shape = [](MultiplyFixture& f, size_t i) { return f.Doc().RootElement()->Children()[i].get(); };
    const Row rows[] = {
        {"the other shape clicked", [&](auto& f) { f.vm->SetSelectedElement(shape(f, 1), false); },
         MultiplySelectionEnum::Horizontal, {false, true}, 2 + 2},
        {"the other shape added", [&](auto& f) { f.vm->SetSelectedElement(shape(f, 1), true); },
         MultiplySelectionEnum::Horizontal, {true, true}, 2 + 2 + 2},
        {"nothing selected", [](auto& f) { f.vm->OnSelectNone(); }, MultiplySelectionEnum::None, {false, false}, 2},
        {"the other shape clicked and deleted",
         [&](auto& f) {
             f.vm->SetSelectedElement(shape(f, 1), false);
             f.vm->OnDeleteSelected();
         },
         MultiplySelectionEnum::None, {false}, 1},
        {"the same shape clicked again", [&](auto& f) { f.vm->SetSelectedElement(shape(f, 0), false); },
         MultiplySelectionEnum::Horizontal, {true, false}, 2 + 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.road);
        MultiplyFixture f;
        f.vm->Multiply()->SetHorizontalRepeats(3);
        f.Pick("MultiplyHorizontal");
        row.act(f);
        f.ExpectOpen(row.mode, row.mode == MultiplySelectionEnum::None ? nullptr : "MultiplyHorizontal");
        ASSERT_EQ(f.TopLevel(), row.marked.size());
        for (size_t i = 0; i < row.marked.size(); ++i)
            EXPECT_EQ(shape(f, i)->ForMultiply(), row.marked[i]) << "shape " << i;

        const int entries = UndoCount(f.Doc());
        f.vm->Multiply()->OnMultiplyAppliedCommand();
        EXPECT_EQ(f.Doc().Elements().toVector().size(), row.afterApply);
        EXPECT_EQ(UndoCount(f.Doc()), entries + (row.mode == MultiplySelectionEnum::None ? 0 : 1))
            << "an Apply with no mode left records nothing";
        for (document::ICraftingDocumentElement* element : f.Doc().Elements())
            EXPECT_FALSE(element->ForMultiply());
    }
}

// Undo into an applied preview: the preview comes back on what undo selects.
TEST(Multiply, UndoOfAnApplyAfterAMovedPreviewShowsItOnTheSelectedShape) {
    MultiplyFixture f;
    f.Pick("MultiplyVertical");
    document::ICraftingDocumentElement* other = f.Doc().RootElement()->Children()[1].get();
    f.vm->SetSelectedElement(other, false);
    f.vm->Multiply()->OnMultiplyAppliedCommand();
    ASSERT_EQ(f.Doc().Elements().toVector().size(), 3u);
    f.vm->OnUndo();
    f.ExpectOpen(MultiplySelectionEnum::Vertical, "MultiplyVertical");
    for (document::ICraftingDocumentElement* element : f.Doc().Elements())
        EXPECT_EQ(element->ForMultiply(), element->IsSelected());
    EXPECT_TRUE(f.Doc().RootElement()->Children()[1]->ForMultiply());
    EXPECT_FALSE(f.Doc().RootElement()->Children()[0]->ForMultiply());
}

// Every undo or redo that lands on an active mode opens the multiply panel,
// whichever panel the right-hand bar showed; one that lands on no mode leaves it.
TEST(Multiply, UndoAndRedoIntoAPreviewOpenTheMultiplyPanel) {
    MultiplyFixture f;
    editor::CraftingToolbars& bars = *f.vm->Toolbars();
    const auto open = [&bars] {
        return bars.SelectedTopRightItem() ? bars.SelectedTopRightItem()->ItemClassID() : QString();
    };
    const auto show = [&bars](const char* classId) {
        editor::ToolbarItems* tab = editor::CraftingToolbars::FindItem(bars.TopRightBarItemSource(), QLatin1String(classId));
        if (bars.SelectedTopRightItem() != tab)
            bars.OnTopRightBarSelectedCommand(tab);
    };
    show("MultiplyButton");
    f.Pick("MultiplyHorizontal");
    f.vm->Multiply()->SetHorizontalRepeats(5);
    f.vm->Multiply()->SetHorizontalSize(40);
    f.vm->Multiply()->OnMultiplyAppliedCommand();
    show("EditButton");
    f.vm->OnSelectAll();
    f.vm->OnDuplicateSelected();

    int previews = 0;
    while (f.vm->UndoIsAvailable()) {
        show("EditButton");
        f.vm->OnUndo();
        const bool preview = f.vm->Multiply()->MultiplySelectionState() != MultiplySelectionEnum::None;
        previews += preview;
        EXPECT_EQ(open(), preview ? QStringLiteral("MultiplyButton") : QStringLiteral("EditButton"))
            << "after undo " << UndoCount(f.Doc());
    }
    EXPECT_EQ(previews, 3) << "before the apply, the size and the repeats";
    show("ViewButton");
    f.vm->OnRedo();
    EXPECT_EQ(open(), QStringLiteral("MultiplyButton"));
    EXPECT_EQ(f.vm->Multiply()->MultiplySelectionState(), MultiplySelectionEnum::Horizontal);
}

} // namespace
