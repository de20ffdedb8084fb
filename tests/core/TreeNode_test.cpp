// The tree model: moves with their announcements in order, refused cycles,
// the walks, depth and height after moves, disposal and the texts.
#include "core/tree/TreeNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using core::tree::NodeChangeType;
using core::tree::TreeNode;
using Node = TreeNode<std::string>;

std::string LabelOf(const core::tree::ITreeNode& node) { return *static_cast<const Node&>(node).Value(); }

std::vector<std::string> Labels(const core::tree::NodeSequence& walk) {
    std::vector<std::string> labels;
    for (core::tree::ITreeNode* node : walk)
        labels.push_back(LabelOf(*node));
    return labels;
}

// Every announcement of the given nodes and their lists, in order:
// "X.Name" for a node or list property, "P-X" / "P+X" for a descendant removed or added below P.
// The lines outlive the log: nodes made before it still announce as they go.
struct AnnouncementLog {
    std::shared_ptr<std::vector<std::string>> shared = std::make_shared<std::vector<std::string>>();
    std::vector<std::string>& lines = *shared;
    explicit AnnouncementLog(std::initializer_list<Node*> nodes) {
        for (Node* node : nodes) {
            auto* log = shared.get();
            const std::string label = LabelOf(*node);
            node->PropertyChanged().Add(
                [log, keep = shared, label](auto&, const std::string& name) { log->push_back(label + "." + name); });
            node->Children().PropertyChanged().Add(
                [log, keep = shared, label](auto&, const std::string& name) { log->push_back(label + "[]." + name); });
            node->DescendantChanged.Add([log, keep = shared, label](NodeChangeType type, core::tree::ITreeNode& changed) {
                log->push_back(label + (type == NodeChangeType::NodeAdded ? "+" : "-") + LabelOf(changed));
            });
        }
    }
};

// R with children A (A1, A2) and B.
struct SmallTree {
    Node R{"R"}, A{"A"}, A1{"A1"}, A2{"A2"}, B{"B"};
    SmallTree() {
        A.SetParent(&R, true);
        A1.SetParent(&A, true);
        A2.SetParent(&A, true);
        B.SetParent(&R, true);
    }
};

TEST(TreeNode, AMoveBetweenParentsAnnouncesInTheModelsOrder) {
    // R holds P (with leaf X) and Q (with Q1): moving X under Q1 deepens it and raises Q1, Q and R.
    Node R{"R"}, P{"P"}, Q{"Q"}, Q1{"Q1"}, X{"X"}, X1{"X1"};
    P.SetParent(&R);
    Q.SetParent(&R);
    Q1.SetParent(&Q);
    X.SetParent(&P);
    X1.SetParent(&X);
    AnnouncementLog log{&R, &P, &Q, &Q1, &X, &X1};
    ASSERT_TRUE(X.SetParent(&Q1, true));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"P[].Count", "Q1[].Count", "P-X", "R-X", "X.Depth", "X1.Depth",
                                                   "Q1.Height", "Q.Height", "R.Height", "Q1+X", "Q+X", "R+X",
                                                   "X.Parent"}));
    EXPECT_EQ(X.Parent(), &Q1);
    EXPECT_EQ(Labels(Q1.ChildNodes()), std::vector<std::string>{"X"});
    EXPECT_TRUE(Labels(P.ChildNodes()).empty());
    EXPECT_EQ(X1.Depth(), 4);
    EXPECT_EQ(R.Height(), 4);
    EXPECT_EQ(X1.Root(), &R);
}

TEST(TreeNode, MovesThatChangeNothingAnnounceNothing) {
    SmallTree t;
    Node lone{"L"};
    AnnouncementLog log{&t.R, &t.A, &t.A1, &lone};
    EXPECT_TRUE(t.A1.SetParent(&t.A, true));
    EXPECT_TRUE(lone.SetParent(nullptr, true));
    t.A.Children().Add(&t.A1); // already there: once, silently
    EXPECT_FALSE(t.A.Children().Remove(&lone));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(Labels(t.A.ChildNodes()), (std::vector<std::string>{"A1", "A2"}));
    t.A.SetValue(std::string("A"));
    EXPECT_TRUE(log.lines.empty());
    t.A.SetValue(std::string("A*"));
    EXPECT_EQ(log.lines, std::vector<std::string>{"A.Value"});
}

TEST(TreeNode, ListOperationsWithoutParentUpdatesOnlyTouchTheList) {
    // Y outlives R, whose list holds it without a parent link.
    Node Y{"Y"}, R{"R"}, Q{"Q"}, X{"X"};
    Q.SetParent(&R);
    AnnouncementLog log{&R, &Q, &X};
    // Parent set, list untouched: Q does not count X, yet Q and R hear it arrive.
    X.SetParent(&Q, false);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"X.Depth", "Q+X", "R+X", "X.Parent"}));
    EXPECT_EQ(Q.Height(), 0);
    EXPECT_TRUE(Labels(Q.ChildNodes()).empty());
    // Added twice without the parent update: listed twice.
    R.Children().Add(&Y, false);
    R.Children().Add(&Y, false);
    EXPECT_EQ(Labels(R.ChildNodes()), (std::vector<std::string>{"Q", "Y", "Y"}));
    EXPECT_EQ(Y.Parent(), nullptr);
    // Removing a child through the list leaves it a root.
    EXPECT_TRUE(R.Children().Remove(&Q));
    EXPECT_EQ(Q.Parent(), nullptr);
    EXPECT_EQ(X.Root(), &Q);
    EXPECT_THROW(R.Children().Remove(nullptr), core::tree::ArgumentNullError);
}

TEST(TreeNode, AMoveUnderItselfOrADescendantIsRefusedWithTheTreeUnchanged) {
    SmallTree t;
    AnnouncementLog log{&t.R, &t.A, &t.A1, &t.A2, &t.B};
    for (Node* target : {&t.A, &t.A1, &t.A2})
        EXPECT_FALSE(t.A.SetParent(target, true)) << LabelOf(*target);
    t.A1.Children().Add(&t.A);
    EXPECT_FALSE(t.R.SetParent(&t.A2, true));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(Labels(t.R.Subtree()), (std::vector<std::string>{"R", "A", "A1", "A2", "B"}));
    EXPECT_EQ(t.A2.Root(), &t.R);
}

TEST(TreeNode, WalksVisitTheTreeDepthFirstAndLazily) {
    SmallTree t;
    EXPECT_EQ(Labels(t.R.ChildNodes()), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Labels(t.R.Descendants()), (std::vector<std::string>{"A", "A1", "A2", "B"}));
    EXPECT_EQ(Labels(t.R.Subtree()), (std::vector<std::string>{"R", "A", "A1", "A2", "B"}));
    EXPECT_EQ(Labels(t.A2.Ancestors()), (std::vector<std::string>{"A", "R"}));
    EXPECT_TRUE(Labels(t.R.Ancestors()).empty());
    EXPECT_EQ(Labels(t.B.Subtree()), std::vector<std::string>{"B"});
    // Made before the change, read after it: nothing was read early.
    const auto walk = t.R.Descendants();
    Node C{"C"};
    C.SetParent(&t.B);
    EXPECT_EQ(Labels(walk), (std::vector<std::string>{"A", "A1", "A2", "B", "C"}));
}

TEST(TreeNode, AWalkFailsAtItsNextStepWhenItsListChanges) {
    SmallTree t;
    Node C{"C"};
    for (const auto kind : {core::tree::WalkKind::ChildNodes, core::tree::WalkKind::Descendants,
                            core::tree::WalkKind::Subtree}) {
        // Stopped where the next step reads R's list again.
        const std::string stop = kind == core::tree::WalkKind::ChildNodes ? "A" : "A2";
        const core::tree::NodeSequence walk(&t.R, kind);
        auto step = walk.begin();
        while (LabelOf(**step) != stop)
            ++step;
        C.SetParent(C.Parent() ? nullptr : &t.R);
        EXPECT_THROW(++step, core::tree::CollectionModifiedError);
    }
    EXPECT_EQ(Labels(t.R.ChildNodes()), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(TreeNode, DepthHeightAndRootFollowMoves) {
    SmallTree t;
    EXPECT_EQ(t.R.Depth(), 0);
    EXPECT_EQ(t.A2.Depth(), 2);
    EXPECT_EQ(t.R.Height(), 2);
    EXPECT_EQ(t.A1.Height(), 0);
    t.A.SetParent(&t.B);
    EXPECT_EQ(t.A2.Depth(), 3);
    EXPECT_EQ(t.R.Height(), 3);
    t.B.SetParent(nullptr);
    EXPECT_EQ(t.A2.Root(), &t.B);
    EXPECT_EQ(t.A2.Depth(), 2);
    EXPECT_EQ(t.R.Height(), 0);
}

TEST(TreeNode, ANodeGoingAwayLeavesItsParentAndOrphansItsChildren) {
    Node R{"R"}, C{"C"};
    C.SetParent(&R);
    {
        Node gone{"G"};
        gone.SetParent(&R);
        C.SetParent(&gone);
    }
    EXPECT_TRUE(Labels(R.ChildNodes()).empty());
    EXPECT_EQ(C.Parent(), nullptr);
    EXPECT_EQ(C.Depth(), 0);
}

// A value that notes its disposal.
struct Disposable {
    std::string name;
    std::vector<std::string>* log;
    void Dispose() { log->push_back(name); }
};
using DisposableNode = TreeNode<std::shared_ptr<Disposable>>;

TEST(TreeNode, DisposalRunsInTheChosenOrderOnce) {
    struct Case {
        core::tree::UpDownTraversalType order;
        std::vector<std::string> expected;
    };
    const Case cases[] = {{core::tree::UpDownTraversalType::BottomUp, {"A1", "A", "B", "R"}},
                          {core::tree::UpDownTraversalType::TopDown, {"R", "A", "A1", "B"}}};
    for (const Case& k : cases) {
        std::vector<std::string> log;
        auto value = [&log](const char* name) { return std::make_shared<Disposable>(Disposable{name, &log}); };
        DisposableNode R(value("R")), A(value("A")), A1(value("A1")), B(value("B"));
        A.SetParent(&R);
        A1.SetParent(&A);
        B.SetParent(&R);
        for (DisposableNode* node : {&R, &A, &A1, &B})
            node->DisposeTraversal = k.order;
        int disposing = 0;
        R.Disposing.Add([&disposing](auto&) { ++disposing; });
        R.Dispose();
        EXPECT_EQ(log, k.expected);
        EXPECT_TRUE(A1.IsDisposed());
        EXPECT_THROW(R.Dispose(), core::tree::ObjectDisposedError);
        EXPECT_EQ(disposing, 1);
        EXPECT_EQ(log.size(), 4u);
        EXPECT_EQ(R.Parent(), nullptr);
        EXPECT_EQ(R.Children().Count(), 2u) << "disposal detaches nothing";
    }
}

TEST(TreeNode, ANodeWithoutADisposableValueDisposesOnlyItself) {
    SmallTree t;
    t.R.Dispose();
    EXPECT_TRUE(t.R.IsDisposed());
    for (Node* node : {&t.A, &t.A1, &t.A2, &t.B})
        EXPECT_FALSE(node->IsDisposed());
    try {
        t.R.Dispose();
        FAIL() << "a second dispose must fail";
    } catch (const core::tree::ObjectDisposedError& error) {
        EXPECT_EQ(error.ObjectName, "TreeNode");
    }
    Node R{"R"};
    EXPECT_NO_THROW(R.Dispose());
}

TEST(TreeNode, TextsGiveDepthHeightChildrenAndCount) {
    Node R{"R"}, A{"A"}, B{"B"}, C{"C"};
    for (Node* child : {&A, &B, &C})
        child->SetParent(&R);
    EXPECT_EQ(R.ToString(), "Depth=0, Height=1, Children=3");
    EXPECT_EQ(A.ToString(), "Depth=1, Height=0, Children=0");
    EXPECT_EQ(R.Children().ToString(), "Count=3");
}

} // namespace
