// Copy, cut and paste of the editor through the local store's real clipboard
// file in a temporary folder: positions kept, several elements arriving
// separately, unreadable clipboards leaving document and history alone, a
// write that fails keeping Cut from deleting, and a copy outliving its editor.
#include "EditorTestSupport.h"

#include "WaitTask.h"
#include "cloud/store/RecentFilesService.h"
#include "core/SystemClock.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using testing_support::Wait;

const std::string Design = Path("cut", "M10 10 L30 10 L30 30 L10 30 Z") +
                           Path("print", "M50 60 L70 60 L70 80 L50 80 Z") + "<g transform=\"rotate(30)\">" +
                           Path("cut", "M100 10 L120 10 L120 30 L100 30 Z") +
                           Path("cut", "M130 10 L150 10 L150 30 L130 30 Z") + "</g>";

struct ClipboardFixture : EditorFixture {
    QString root = dir.filePath(QStringLiteral("store"));
    std::shared_ptr<cloud::RecentFilesService> store = MakeStore();

    ClipboardFixture() { Restart(); }

    std::shared_ptr<cloud::RecentFilesService> MakeStore() {
        cloud::RecentFilesContext context;
        context.rootFolder = root;
        context.clock = std::make_shared<core::SystemClock>();
        return std::make_shared<cloud::RecentFilesService>(nullptr, nullptr, nullptr, context);
    }
    // A new view model (and store) over the same folder, as after a restart.
    void Restart() {
        store = MakeStore();
        editor::EditorServices services;
        services.preferences = preferences;
        services.recentFiles = store;
        vm = std::make_unique<editor::CraftingMachineCanvasPageViewModel>(std::move(services));
    }
    QString ClipboardPath() const { return root + QStringLiteral("/AppClipData.txt"); }
    document::ICraftingDocumentElement* TopLevel(int index) {
        return Doc().RootElement()->Children()[static_cast<size_t>(index)].get();
    }
    void Select(std::initializer_list<int> indices) {
        vm->OnSelectNone();
        for (int index : indices)
            vm->SetSelectedElement(TopLevel(index), true);
    }
    gfx::Rect SelectedBounds() { return *BoundsOf(Doc().SelectedObjects().toVector()); }
};

TEST(EditingClipboard, PastedElementsKeepTheirPlacesAndSeveralArriveSeparately) {
    struct Row {
        const char* name;
        std::initializer_list<int> copied;
        size_t topLevelAdded;
    };
    const Row rows[] = {
        {"one square", {0}, 1},
        {"a turned group stays one group", {2}, 1},
        {"a square and a print arrive as two", {0, 1}, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClipboardFixture f;
        f.Open(OpenKyx(Design));
        f.Select(row.copied);
        const gfx::Rect copiedBounds = f.SelectedBounds();
        const size_t leaves = f.Doc().SelectedObjects().toVector().size();
        ASSERT_TRUE(Wait(f.vm->CopySelected()));
        EXPECT_EQ(UndoCount(f.Doc()), 0) << "copying records nothing";
        EXPECT_TRUE(f.vm->CanPaste());

        const size_t topLevel = f.Doc().RootElement()->Children().size();
        const int drawn = f.vm->SvgElementCounter();
        Wait(f.vm->PasteSelectedAsync());

        EXPECT_EQ(UndoCount(f.Doc()), 1);
        EXPECT_EQ(f.vm->SvgElementCounter(), drawn + 1);
        EXPECT_EQ(f.Doc().RootElement()->Children().size(), topLevel + row.topLevelAdded);
        EXPECT_EQ(f.Doc().SelectedObjects().toVector().size(), leaves) << "the pasted elements are selected";
        const gfx::Rect pasted = f.SelectedBounds();
        EXPECT_NEAR(pasted.left, copiedBounds.left, 1e-3);
        EXPECT_NEAR(pasted.top, copiedBounds.top, 1e-3);
        EXPECT_NEAR(pasted.right, copiedBounds.right, 1e-3);
        EXPECT_NEAR(pasted.bottom, copiedBounds.bottom, 1e-3);

        f.vm->OnUndo();
        EXPECT_EQ(f.Doc().RootElement()->Children().size(), topLevel) << "one undo takes the paste back";
    }
}

TEST(EditingClipboard, CutIsTheDeletesOneEntryAndNothingSelectedCutsNothing) {
    ClipboardFixture f;
    f.Open(OpenKyx(Design));
    f.Select({});
    Wait(f.vm->CutSelectedAsync());
    EXPECT_FALSE(QFile::exists(f.ClipboardPath())) << "nothing selected writes nothing";
    EXPECT_EQ(f.Doc().RootElement()->Children().size(), 3u);
    EXPECT_EQ(UndoCount(f.Doc()), 0);

    f.Select({1});
    const gfx::Rect cutBounds = f.SelectedBounds();
    Wait(f.vm->CutSelectedAsync());
    EXPECT_EQ(f.Doc().RootElement()->Children().size(), 2u);
    EXPECT_EQ(UndoCount(f.Doc()), 1);

    // A cut of nothing keeps the clipboard's earlier content.
    f.Select({});
    Wait(f.vm->CutSelectedAsync());
    Wait(f.vm->PasteSelectedAsync());
    EXPECT_EQ(f.Doc().RootElement()->Children().size(), 3u);
    EXPECT_NEAR(f.SelectedBounds().left, cutBounds.left, 1e-3);
    EXPECT_NEAR(f.SelectedBounds().top, cutBounds.top, 1e-3);
}

TEST(EditingClipboard, AFailedWriteKeepsCutFromDeletingAnything) {
    ClipboardFixture f;
    f.Open(OpenKyx(Design));
    // A folder where the file should be: no file can be written over it.
    ASSERT_TRUE(QDir().mkpath(f.ClipboardPath()));
    f.Select({0});
    const std::string before = SaveKyx(f.Doc());

    EXPECT_FALSE(Wait(f.vm->CopySelected()));
    Wait(f.vm->CutSelectedAsync());

    EXPECT_EQ(SaveKyx(f.Doc()), before);
    EXPECT_EQ(UndoCount(f.Doc()), 0);
}

TEST(EditingClipboard, UnreadableClipboardsLeaveDocumentAndHistoryAlone) {
    const std::string empty = SaveKyx(*OpenKyx(""));
    struct Row {
        const char* name;
        std::optional<std::string> clipboard; // none: no file
    };
    const Row rows[] = {
        {"no clipboard file", std::nullopt},
        {"text that is no kyx document", std::string("not a design")},
        {"a kyx document without elements", empty},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClipboardFixture f;
        f.Open(OpenKyx(Design));
        if (row.clipboard)
            Wait(f.store->SaveTextToClipDataFile(QString::fromStdString(*row.clipboard)));
        f.Doc().MakeAddPreUndoFunction()();
        const std::string before = SaveKyx(f.Doc());
        const int drawn = f.vm->SvgElementCounter();

        Wait(f.vm->PasteSelectedAsync());

        EXPECT_EQ(SaveKyx(f.Doc()), before);
        EXPECT_EQ(UndoCount(f.Doc()), 1);
        EXPECT_EQ(f.vm->SvgElementCounter(), drawn);
    }
}

TEST(EditingClipboard, ACopyOutlivesItsEditor) {
    ClipboardFixture f;
    f.Open(OpenKyx(Design));
    f.Select({2});
    const gfx::Rect copied = f.SelectedBounds();
    ASSERT_TRUE(Wait(f.vm->CopySelected()));

    f.Restart();
    f.Open(OpenKyx(Path("cut", "M0 0 L5 0 L5 5 Z")));
    EXPECT_TRUE(f.vm->CanPaste());
    Wait(f.vm->PasteSelectedAsync());
    ASSERT_EQ(f.Doc().RootElement()->Children().size(), 2u);
    EXPECT_NEAR(f.SelectedBounds().left, copied.left, 1e-3);
    EXPECT_NEAR(f.SelectedBounds().bottom, copied.bottom, 1e-3);
}

} // namespace
