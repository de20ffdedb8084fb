// The tree node view on its own: when its two factories build, how a view
// without a node factory keeps only live rows, the rebuild callback it leaves
// on each child node, and a lone root.
#include "ControlFixture.h"
#include "controls/tree/AppTreeNode.h"
#include "controls/tree/TreeNodeView.h"

#include <QQmlComponent>
#include <gtest/gtest.h>

using controls::AppTreeNode;
using controls::TreeNodeView;
using testing_support::ControlFixture;

namespace {

struct BareView {
    ControlFixture fixture;
    TreeNodeView* view = nullptr;
    AppTreeNode root, first, second;
    BareView() {
        view = qobject_cast<TreeNodeView*>(fixture.Show(QStringLiteral(R"(TreeNodeView {
    width: 300
    property Component albumCard: Component { TreeCardView {} }
    property Component categoryCard: Component { LibraryTreeCardView {} }
    property Component nodeView: Component { TreeNodeView {} }
})")));
        for (AppTreeNode* node : {&root, &first, &second}) {
            node->SetShouldDisplay(true);
            node->SetTitle(node == &root ? "Root" : node == &first ? "First" : "Second");
        }
        first.SetParent(&root);
        second.SetParent(&root);
    }
    QQmlComponent* Factory(const char* name) const { return view->property(name).value<QQmlComponent*>(); }
    const char* HeaderKind() const { return view->HeaderContent()->metaObject()->className(); }
};

TEST(TreeNodeView, BuildsOnceBothOfItsOwnFactoriesAreSet) {
    BareView b;
    b.view->SetNode(&b.root);
    EXPECT_EQ(b.view->HeaderContent(), nullptr);
    EXPECT_TRUE(b.view->ChildTreeNodeViews().isEmpty());
    b.view->SetHeaderCreationFactory(b.Factory("albumCard"));
    EXPECT_EQ(b.view->HeaderContent(), nullptr) << "one factory builds nothing";
    b.view->SetNodeCreationFactory(b.Factory("nodeView"));
    ASSERT_NE(b.view->HeaderContent(), nullptr);
    ASSERT_EQ(b.view->ChildTreeNodeViews().size(), 2);
    TreeNodeView* child = b.view->ChildTreeNodeViews().first();
    EXPECT_EQ(child->Node(), &b.first);
    EXPECT_EQ(child->HeaderCreationFactory(), b.Factory("albumCard")) << "inherited";
    EXPECT_EQ(child->HeaderContent()->property("node").value<AppTreeNode*>(), &b.first);
    // The same factory again changes nothing; another one makes a new header and keeps the rows.
    QQuickItem* header = b.view->HeaderContent();
    b.view->SetHeaderCreationFactory(b.Factory("albumCard"));
    EXPECT_EQ(b.view->HeaderContent(), header);
    b.view->SetHeaderCreationFactory(b.Factory("categoryCard"));
    EXPECT_NE(b.view->HeaderContent(), header);
    EXPECT_TRUE(QString::fromLatin1(b.HeaderKind()).startsWith("LibraryTreeCardView"));
    EXPECT_EQ(b.view->ChildTreeNodeViews().first(), child);
    // Each child node keeps a callback that rebuilds its own view.
    ASSERT_TRUE(b.second.ExpandAction());
    AppTreeNode late;
    late.SetShouldDisplay(true);
    b.second.Children().Add(&late, false);
    b.second.ExpandAction()();
    EXPECT_EQ(b.view->ChildTreeNodeViews().at(1)->ChildTreeNodeViews().size(), 1);
    b.second.Children().Remove(&late, false);
    b.fixture.Harness().Settle();
}

TEST(TreeNodeView, WithoutANodeFactoryOnlyStaleRowsGo) {
    BareView b;
    b.view->SetHeaderCreationFactory(b.Factory("albumCard"));
    b.view->SetNodeCreationFactory(b.Factory("nodeView"));
    b.view->SetNode(&b.root);
    b.view->SetNodeCreationFactory(nullptr);
    ASSERT_EQ(b.view->ChildTreeNodeViews().size(), 2);
    b.first.SetParent(nullptr);
    AppTreeNode third;
    third.SetParent(&b.root);
    b.fixture.Harness().Settle();
    ASSERT_EQ(b.view->ChildTreeNodeViews().size(), 1);
    EXPECT_EQ(b.view->ChildTreeNodeViews().first()->Node(), &b.second);
}

TEST(TreeNodeView, ALoneRootShowsOneRowAndLeavesItsExpansionAlone) {
    BareView b;
    AppTreeNode lone;
    lone.SetShouldDisplay(true);
    lone.SetTitle("Vault");
    b.view->SetHeaderCreationFactory(b.Factory("albumCard"));
    b.view->SetNodeCreationFactory(b.Factory("nodeView"));
    b.view->SetNode(&lone);
    b.fixture.Harness().Settle();
    EXPECT_TRUE(b.view->ChildTreeNodeViews().isEmpty());
    EXPECT_EQ(b.view->implicitHeight(), b.view->HeaderContent()->implicitHeight());
    b.view->SetIsExpanded(false);
    EXPECT_FALSE(lone.IsExpanded());
    EXPECT_EQ(lone.ItemIcon(), QString()) << "no children, so nothing is written to the node";
}

} // namespace
