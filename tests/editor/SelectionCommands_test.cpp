// The editor's selection commands on real documents: which calls bump the
// selection counter, which record undo entries, the box-select mode and the
// names a tap commits before it selects.
#include "EditorTestSupport.h"

#include "cloud/store/RecentFilesService.h"
#include "core/SystemClock.h"
#include "document/ICraftingDocumentElement.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

namespace {

using editor::CraftingTouchMode;

// Two squares far apart and a group of one path.
const std::string SelectionDesign = Path("cut", "M10 10 L30 10 L30 30 L10 30 Z") +
                           Path("cut", "M200 200 L220 200 L220 220 L200 220 Z") + "<g>" +
                           Path("cut", "M100 10 L120 10 L120 30 L100 30 Z") + "</g>";

// Selected leaves: a group counts by its members.
size_t SelectedCount(document::ICraftingDocument& doc) { return doc.SelectedObjects().toVector().size(); }

TEST(SelectionCommands, CounterMovesOnlyWhenTheSelectionChangesAndNoneRecordsUndo) {
    // Each step runs on the state the previous one left.
    struct Step {
        const char* name;
        std::function<void(editor::CraftingMachineCanvasPageViewModel&)> run;
        bool bumps;
        size_t selectedAfter;
    };
    const Step steps[] = {
        {"none with nothing selected", [](auto& vm) { vm.OnSelectNone(); }, false, 0},
        {"all", [](auto& vm) { vm.OnSelectAll(); }, true, 3},
        {"all again", [](auto& vm) { vm.OnSelectAll(); }, false, 3},
        {"none", [](auto& vm) { vm.OnSelectNone(); }, true, 0},
        {"band over empty canvas", [](auto& vm) { EXPECT_FALSE(vm.SelectByRectangle(250, 250, 290, 290)); }, false, 0},
        {"band round the first square", [](auto& vm) { EXPECT_TRUE(vm.SelectByRectangle(0, 0, 40, 40)); }, true, 1},
        {"the same band again", [](auto& vm) { EXPECT_FALSE(vm.SelectByRectangle(0, 0, 40, 40)); }, false, 1},
        {"band round the second square replaces",
         [](auto& vm) { EXPECT_TRUE(vm.SelectByRectangle(190, 190, 230, 230)); }, true, 1},
        {"band round the group adds under multiple selection",
         [](auto& vm) {
             vm.SetIsMultipleSelection(true);
             EXPECT_TRUE(vm.SelectByRectangle(90, 0, 130, 40));
             vm.SetIsMultipleSelection(false);
         },
         true, 2},
        {"tap on nothing clears", [](auto& vm) { EXPECT_TRUE(vm.SelectNoneAndRefreshUI()); }, true, 0},
        {"tap on nothing with nothing selected", [](auto& vm) { EXPECT_FALSE(vm.SelectNoneAndRefreshUI()); }, false, 0},
        {"element from the strip",
         [](auto& vm) { vm.SetSelectedElement(vm.CraftingDocument()->Elements().toVector()[0], false); }, true, 1},
        {"the same element again",
         [](auto& vm) { vm.SetSelectedElement(vm.CraftingDocument()->Elements().toVector()[0], false); }, false, 1},
        {"a strip tile closes the open flyout and selects",
         [](auto& vm) {
             vm.Toolbars()->OnToolbarSelectedItemCommand(editor::CraftingToolbars::FindItem(
                 vm.Toolbars()->FinalToolgroupItemSource(), QLatin1String("AddElementMenu")));
             EXPECT_NE(vm.Toolbars()->SelectedToolbarItem(), nullptr);
             vm.OnSelectItemCommand(vm.CraftingDocument()->Elements().toVector()[1]);
             EXPECT_EQ(vm.Toolbars()->SelectedToolbarItem(), nullptr);
         },
         true, 1},
        {"a strip tile adds under multiple selection",
         [](auto& vm) {
             vm.SetIsMultipleSelection(true);
             vm.OnSelectItemCommand(vm.CraftingDocument()->Elements().toVector()[0]);
             vm.SetIsMultipleSelection(false);
         },
         true, 2},
        {"a tile without an element is a tap on nothing", [](auto& vm) { vm.OnSelectItemCommand(nullptr); }, true, 0},
    };
    EditorFixture f;
    f.Open(OpenKyx(SelectionDesign));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const int counter = f.vm->SelectedSvgElementCounter();
        step.run(*f.vm);
        EXPECT_EQ(f.vm->SelectedSvgElementCounter(), counter + (step.bumps ? 1 : 0));
        EXPECT_EQ(SelectedCount(f.Doc()), step.selectedAfter);
        EXPECT_EQ(UndoCount(f.Doc()), 0) << "selection alone is not an edit";
        EXPECT_EQ(f.vm->HasSelection(), step.selectedAfter > 0);
    }
}

TEST(SelectionCommands, BandAndTapOnNothingKeepTheRedoListAndWhatUndoRestores) {
    EditorFixture f;
    f.Open(OpenKyx(SelectionDesign));
    f.Doc().SetSelectedAll();
    ASSERT_TRUE(f.vm->EditDocument([](document::ICraftingDocument& doc) { return doc.Delete(); }));
    f.vm->OnUndo();
    ASSERT_EQ(f.Doc().UndoRedoManager().RedoCount(), 1);
    const std::string restored = SaveKyx(f.Doc());

    EXPECT_TRUE(f.vm->SelectByRectangle(0, 0, 40, 40));
    EXPECT_TRUE(f.vm->SelectNoneAndRefreshUI());
    EXPECT_EQ(UndoCount(f.Doc()), 0);
    EXPECT_EQ(f.Doc().UndoRedoManager().RedoCount(), 1) << "a selection change must not clear redo";
    EXPECT_EQ(SaveKyx(f.Doc()), restored);

    f.vm->OnRedo();
    EXPECT_TRUE(f.Doc().Elements().toVector().empty()) << "the delete is still there to redo";
}

TEST(SelectionCommands, BoxSelectTogglesAndTheMenuEntryOnlySwitchesOn) {
    EditorFixture f;
    f.Open(OpenKyx(SelectionDesign));
    QStringList raised;
    QObject::connect(f.vm.get(), &shell::BindableBase::propertyRaised, [&](const QString& name) { raised << name; });

    EXPECT_TRUE(f.vm->SetBoxSelectMode());
    EXPECT_EQ(f.vm->CraftingTouchMode(), CraftingTouchMode::boxSelect);
    EXPECT_FALSE(f.vm->SetBoxSelectMode());
    EXPECT_EQ(f.vm->CraftingTouchMode(), CraftingTouchMode::default_);

    f.vm->OnBoxSelect();
    f.vm->OnBoxSelect();
    EXPECT_EQ(f.vm->CraftingTouchMode(), CraftingTouchMode::boxSelect);
    EXPECT_EQ(raised.count(QStringLiteral("CraftingTouchMode")), 3) << "raised on each change only";

    f.vm->SetCraftingTouchMode(CraftingTouchMode::pan);
    EXPECT_TRUE(f.vm->SetBoxSelectMode()) << "from pan the toggle switches box select on";
}

TEST(SelectionCommands, TapCommitsTheLoadedPanelNameAsOneUndoEntryThenSelects) {
    struct Row {
        const char* name;
        const char* pathName; // what the path panel holds
        int undoEntries;
        const char* nameAfter;
    };
    const Row rows[] = {
        {"a new name", "Leaf", 1, "Leaf"},
        {"the same name", "Square", 0, "Square"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditorFixture f;
        f.Open(OpenKyx(Path("cut", "M10 10 L30 10 L30 30 L10 30 Z", "name=\"Square\"") +
                       Path("cut", "M200 200 L220 200 L220 220 L200 220 Z")));
        document::ICraftingDocumentElement* first = f.Doc().Elements().toVector()[0];
        ASSERT_EQ(first->Name().value_or(""), "Square");
        f.vm->SetSelectedElement(first, false);
        f.vm->SetPanelNames(QString(), QString::fromUtf8(row.pathName), QString());
        const int counter = f.vm->SelectedSvgElementCounter();

        EXPECT_TRUE(f.vm->SelectSvgElement({210, 210}, false));
        // The rename works on a copy of the tree; the old one stays with the undo entry.
        const auto elements = f.Doc().Elements().toVector();
        EXPECT_EQ(elements[0]->Name().value_or(""), row.nameAfter);
        EXPECT_EQ(UndoCount(f.Doc()), row.undoEntries);
        EXPECT_FALSE(elements[0]->IsSelected());
        EXPECT_TRUE(elements[1]->IsSelected());
        EXPECT_EQ(f.vm->SelectedSvgElementCounter(), counter + 1);
        if (row.undoEntries) {
            f.vm->OnUndo();
            EXPECT_EQ(f.Doc().Elements().toVector()[0]->Name().value_or(""), "Square");
        }
    }
}

TEST(SelectionCommands, PasteIsOfferedOnceTheClipboardFileHoldsSomething) {
    QTemporaryDir dir;
    cloud::RecentFilesContext context;
    context.rootFolder = dir.filePath(QStringLiteral("LocalState"));
    context.clock = std::make_shared<core::SystemClock>();
    auto store = std::make_shared<cloud::RecentFilesService>(nullptr, nullptr, nullptr, context);
    editor::EditorServices services;
    services.recentFiles = store;
    editor::CraftingMachineCanvasPageViewModel vm(std::move(services));
    EXPECT_FALSE(vm.CanPaste());
    QCoro::waitFor(store->SaveTextToClipDataFile(QString::fromStdString(FixtureKyx())));
    EXPECT_TRUE(vm.CanPaste());
    EXPECT_FALSE(EditorFixture().vm->CanPaste()) << "no local store, nothing to paste";
}

} // namespace
