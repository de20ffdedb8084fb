#include "TreeBuilders.h"

#include "document/CraftingDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace document;
using namespace document::test;

namespace {

RootElement& rootOf(ICraftingDocument& doc) {
    return dynamic_cast<RootElement&>(*doc.RootElement());
}

// One edit through the editing protocol; the command says whether it changed anything.
template <typename Command>
bool edit(ICraftingDocument& doc, Command command) {
    const std::function<void()> addUndo = doc.MakeAddPreUndoFunction();
    const auto [restore, zero] = doc.CloneElementsBeforeMutation();
    EXPECT_EQ(zero, 0);
    const bool changed = command();
    changed ? addUndo() : restore();
    return changed;
}

bool addPathEdit(ICraftingDocument& doc) {
    return edit(doc, [&] {
        rootOf(doc).Add(makePath("M0 0L1 1"));
        return true;
    });
}

struct Recorder {
    std::vector<std::string> names;
    int id;
    UndoRedoManager& manager;
    explicit Recorder(UndoRedoManager& m) : manager(m) {
        id = manager.Subscribe([this](std::string_view name) { names.emplace_back(name); });
    }
    ~Recorder() { manager.Unsubscribe(id); }
};

} // namespace

TEST(UndoRedo, TwentyStatesAreKept) {
    CraftingDocument doc;
    for (int i = 0; i < 25; ++i) addPathEdit(doc);
    EXPECT_EQ(doc.UndoRedoManager().NumberOfStates(), 20);
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(doc.ApplyUndo()) << i;
    EXPECT_FALSE(doc.ApplyUndo());
    // The oldest kept state is the tree after five edits.
    EXPECT_EQ(doc.RootElement()->Children().size(), 5u);
}

TEST(UndoRedo, UndoRedoReturnTheVeryTreesAndANewEditClearsRedo) {
    CraftingDocument doc;
    addPathEdit(doc);
    ICraftingDocumentElement* beforeUndo = doc.RootElement();
    ASSERT_TRUE(doc.ApplyUndo());
    EXPECT_TRUE(doc.RootElement()->Children().empty());
    EXPECT_TRUE(doc.UndoRedoManager().RedoAvailable());
    ASSERT_TRUE(doc.ApplyRedo());
    EXPECT_EQ(doc.RootElement(), beforeUndo);
    EXPECT_FALSE(doc.ApplyRedo());

    ASSERT_TRUE(doc.ApplyUndo());
    Recorder recorder(doc.UndoRedoManager());
    addPathEdit(doc);
    EXPECT_EQ(recorder.names, (std::vector<std::string>{"UndoAvailable", "RedoAvailable"}));
    EXPECT_FALSE(doc.UndoRedoManager().RedoAvailable());
}

TEST(UndoRedo, ACommandWithoutChangePutsTheOldTreeBack) {
    CraftingDocument doc;
    addPathEdit(doc);
    ICraftingDocumentElement* before = doc.RootElement();
    const int states = doc.UndoRedoManager().NumberOfStates();
    bool sawCopy = false;
    EXPECT_FALSE(edit(doc, [&] {
        sawCopy = doc.RootElement() != before && doc.RootElement()->Children().size() == 1;
        return false;
    }));
    EXPECT_TRUE(sawCopy);
    EXPECT_EQ(doc.RootElement(), before);
    EXPECT_EQ(doc.UndoRedoManager().NumberOfStates(), states);
}

TEST(UndoRedo, SnapshotTreesAreNotChangedByLaterEdits) {
    CraftingDocument doc;
    addPathEdit(doc);
    auto* path = dynamic_cast<PathElement*>(doc.RootElement()->Children()[0].get());
    edit(doc, [&] {
        dynamic_cast<PathElement&>(*doc.RootElement()->Children()[0]).SetPathType(CraftingPathType::score);
        return true;
    });
    // The edit ran on a copy; the element of the earlier state is untouched.
    EXPECT_EQ(path->PathType(), CraftingPathType::cut);
    ASSERT_TRUE(doc.ApplyUndo());
    EXPECT_EQ(doc.RootElement()->Children()[0].get(), path);
}

TEST(UndoRedo, SizeAndMultiplySettingsComeBackBeforeTheMultiplyAction) {
    CraftingDocument doc;
    doc.SetupEmptyDocument(100, 50);
    ICraftingDocumentElement* tree = doc.RootElement();
    std::vector<std::pair<float, int>> seenByAction;
    doc.SetMultiplyAction([&] {
        seenByAction.emplace_back(doc.WidthInMm(), doc.MultiplyProperties().HorizontalRepeats);
        EXPECT_EQ(doc.RootElement(), tree);
    });

    // A size change: snapshot handed over at once, no copy of the tree.
    doc.MakeAddPreUndoFunction()();
    doc.ChangeDocumentSize(300, 200);
    MultiplyProperties multiply;
    multiply.HorizontalRepeats = 4;
    doc.SetMultiplyProperties(multiply);

    ASSERT_TRUE(doc.ApplyUndo());
    EXPECT_EQ(doc.WidthInMm(), 100);
    EXPECT_EQ(doc.HeightInMm(), 50);
    EXPECT_EQ(doc.MultiplyProperties().HorizontalRepeats, 0);
    EXPECT_EQ(seenByAction, (std::vector<std::pair<float, int>>{{100.0f, 0}}));
    ASSERT_TRUE(doc.ApplyRedo());
    EXPECT_EQ(doc.WidthInMm(), 300);
    EXPECT_EQ(doc.MultiplyProperties().HorizontalRepeats, 4);
}

TEST(UndoRedoManager, NotificationsAndTrimming) {
    UndoRedoManager manager;
    Recorder recorder(manager);
    int applied = 0;
    const UndoRedoManager::UndoState state{[&] { ++applied; }, std::nullopt};

    EXPECT_FALSE(manager.ApplyUndo(state));
    EXPECT_FALSE(manager.ApplyRedo(state));
    EXPECT_TRUE(recorder.names.empty());

    for (int i = 0; i < 5; ++i) manager.AddPreUndo(state);
    manager.SetMaxUndoStates(2);
    EXPECT_EQ(manager.NumberOfStates(), 5); // lowering the limit trims later
    manager.AddPreUndo(state);
    EXPECT_EQ(manager.NumberOfStates(), 2);

    recorder.names.clear();
    EXPECT_TRUE(manager.ApplyUndo(state));
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(manager.NumberOfStates(), 2);
    manager.Clear();
    EXPECT_EQ(manager.NumberOfStates(), 0);
    EXPECT_EQ(recorder.names,
              (std::vector<std::string>{"UndoAvailable", "RedoAvailable", "UndoAvailable", "RedoAvailable"}));
}

namespace {

// Path data of `points` points, a different path for each seed.
std::string bigPathData(int points, int seed) {
    std::string d = "M" + std::to_string(seed) + " 0";
    for (int i = 1; i < points; ++i) d += " L" + std::to_string(i % 997) + " " + std::to_string(i / 997 + seed);
    return d;
}

PathElement& onlyPath(ICraftingDocument& doc) {
    return dynamic_cast<PathElement&>(*doc.RootElement()->Children().front());
}

} // namespace

// A budget in bytes beside the 20 states: edits that each leave a big path of
// their own in the history keep the newest under the budget, and still undo
// in order; edits that share the big path with the document keep all 20.
TEST(UndoRedo, TheHistoryStaysWithinItsBytes) {
    constexpr std::size_t budget = std::size_t(3) << 20;
    constexpr int points = 40000;
    struct Case {
        const char* name;
        bool newPathEachEdit;
    };
    for (const Case& c : {Case{"new path data each edit", true}, Case{"renames sharing one path", false}}) {
        SCOPED_TRACE(c.name);
        CraftingDocument doc;
        doc.UndoRedoManager().SetMaxUndoBytes(budget);
        dynamic_cast<RootElement&>(*doc.RootElement()).Add(makePath(bigPathData(points, 0)));
        for (int i = 1; i <= 20; ++i)
            edit(doc, [&] {
                PathElement& path = onlyPath(doc);
                if (c.newPathEachEdit)
                    path.SetPathD(bigPathData(points, i));
                else
                    path.SetName("name " + std::to_string(i));
                return true;
            });
        const UndoRedoManager& history = doc.UndoRedoManager();
        EXPECT_LE(history.HeldBytes(), budget);
        if (!c.newPathEachEdit) {
            EXPECT_EQ(history.NumberOfStates(), 20);
            continue;
        }
        EXPECT_GE(history.NumberOfStates(), 2);
        EXPECT_LT(history.NumberOfStates(), 20);
        const int kept = history.NumberOfStates();
        for (int i = 19; i >= 20 - kept; --i) {
            ASSERT_TRUE(doc.ApplyUndo());
            EXPECT_EQ(onlyPath(doc).SvgPathData(), bigPathData(points, i)) << i;
        }
        EXPECT_FALSE(doc.ApplyUndo());
    }
}
