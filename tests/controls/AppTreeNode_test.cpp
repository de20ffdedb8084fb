// The album and category node: indentation by depth, the chevron glyph, the
// toggle command, the model's announcements re-emitted for QML, the colours
// in both themes and across a switch, and the node's text.
#include "ControlFixture.h"
#include "controls/tree/AppTreeNode.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using controls::AppTreeNode;
using shell::AppTheme;
using testing_support::ControlFixture;
using testing_support::ThemeColor;

namespace {

// Every name the node raises, in order, while the recorder lives.
struct RaisedNames {
    QStringList names;
    QObject context;
    explicit RaisedNames(AppTreeNode& node) {
        QObject::connect(&node, &shell::BindableBase::propertyRaised, &context,
                         [this](const QString& name) { names << name; });
    }
    QStringList Take() { return std::exchange(names, {}); }
};

// A chain root - n1 - n2 - ... ; the last node is at depth `depth`.
struct NodeChain {
    std::vector<std::unique_ptr<AppTreeNode>> nodes;
    explicit NodeChain(int depth) {
        nodes.push_back(std::make_unique<AppTreeNode>());
        for (int i = 0; i < depth; ++i) {
            nodes.push_back(std::make_unique<AppTreeNode>());
            nodes.back()->SetParent(nodes[nodes.size() - 2].get(), true);
        }
    }
    ~NodeChain() {
        while (!nodes.empty())
            nodes.pop_back(); // deepest first
    }
    AppTreeNode& Last() { return *nodes.back(); }
};

TEST(AppTreeNode, IndentWidthIsFortyFourPerStepOneLessWithChildren) {
    struct Case {
        int depth;
        bool hasChildren;
        double expected;
    };
    const Case cases[] = {{0, false, 0}, {0, true, 0}, {1, true, 0}, {1, false, 44}, {2, true, 44}, {2, false, 88},
                          {3, false, 132}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << k.depth << " children " << k.hasChildren);
        NodeChain chain(k.depth);
        AppTreeNode& node = chain.Last();
        RaisedNames raised(node);
        node.SetHasChildren(k.hasChildren);
        EXPECT_EQ(raised.Take(), k.hasChildren ? QStringList{"HasChildren"} : QStringList{}) << "no IndentWidth";
        EXPECT_EQ(node.IndentWidth(), k.expected);
        node.SetIndentWidth(500);
        EXPECT_EQ(raised.Take(), QStringList{"IndentWidth"});
        EXPECT_EQ(node.property("IndentWidth").toDouble(), k.expected) << "a written value lasts until the next read";
    }
}

TEST(AppTreeNode, ReparentingAnnouncesTheModelsChangesForQml) {
    AppTreeNode root, left, right, leaf;
    left.SetParent(&root);
    right.SetParent(&root);
    leaf.SetParent(&left);
    RaisedNames atLeaf(leaf), atLeft(left), atRight(right), atRoot(root);
    QSignalSpy added(&root, &AppTreeNode::NodeAdded), removed(&root, &AppTreeNode::NodeRemoved);
    leaf.SetParent(&right);
    EXPECT_EQ(atLeaf.Take(), (QStringList{"Parent"}));
    EXPECT_EQ(atLeft.Take(), (QStringList{"Count"}));
    EXPECT_EQ(atRight.Take(), (QStringList{"Count", "Height"}));
    EXPECT_EQ(atRoot.Take(), (QStringList{"Height"})) << "told by the model, though it stays 2";
    ASSERT_EQ(added.size(), 1);
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(added.at(0).at(0).value<AppTreeNode*>(), &leaf);
    // Moved a level up: its depth, and with it its indentation, change.
    leaf.SetParent(&root);
    EXPECT_EQ(atLeaf.Take(), (QStringList{"Depth", "IndentWidth", "Parent"}));
    EXPECT_EQ(leaf.property("Depth").toInt(), 1);
    EXPECT_EQ(leaf.property("Parent").value<AppTreeNode*>(), &root);
    EXPECT_EQ(root.property("Count").toInt(), 3);
}

TEST(AppTreeNode, TheChevronFollowsEveryWriteOfIsExpanded) {
    AppTreeNode node;
    EXPECT_EQ(node.ItemIcon(), QString()) << "no glyph before the first write";
    RaisedNames raised(node);
    struct Step {
        bool value;
        QString glyph;
        QStringList names;
    };
    const Step steps[] = {{false, AppTreeNode::CollapsedGlyph, {"ItemIcon"}},
                          {true, AppTreeNode::ExpandedGlyph, {"IsExpanded", "ItemIcon"}},
                          {true, AppTreeNode::ExpandedGlyph, {"ItemIcon"}},
                          {false, AppTreeNode::CollapsedGlyph, {"IsExpanded", "ItemIcon"}}};
    for (const Step& step : steps) {
        node.SetIsExpanded(step.value);
        EXPECT_EQ(node.ItemIcon(), step.glyph);
        EXPECT_EQ(raised.Take(), step.names);
    }
    EXPECT_EQ(AppTreeNode::CollapsedGlyph, QString(QChar(0xEA2E)));
    EXPECT_EQ(AppTreeNode::ExpandedGlyph, QString(QChar(0xEA2F)));
    // The toggle, run twice, comes back to where it started.
    node.ToggleIsExpandedCommand()->execute(QStringLiteral("ignored"));
    EXPECT_TRUE(node.IsExpanded());
    EXPECT_EQ(node.ItemIcon(), AppTreeNode::ExpandedGlyph);
    node.ToggleIsExpandedCommand()->execute();
    EXPECT_FALSE(node.IsExpanded());
    EXPECT_EQ(node.ItemIcon(), AppTreeNode::CollapsedGlyph);
}

TEST(AppTreeNode, ColoursFollowActivityAndTheThemeUntilTheObserverGoes) {
    ControlFixture fixture;
    for (const AppTheme theme : {AppTheme::Light, AppTheme::Dark}) {
        fixture.SetTheme(theme);
        AppTreeNode node;
        EXPECT_EQ(node.IconColor(), ThemeColor("PrimaryTextColor"));
        EXPECT_EQ(node.IconBackgroundColor(), ThemeColor("EmbroideryPanelColor"));
        RaisedNames raised(node);
        node.SetIsActive(true);
        node.SetIsActive(true);
        EXPECT_EQ(raised.Take(), (QStringList{"IsActive", "IconBackgroundColor", "IconColor"}));
        EXPECT_EQ(node.IconColor(), ThemeColor("EmbroideryMenuButtonActiveIconColor"));
        EXPECT_EQ(node.IconBackgroundColor(), ThemeColor("EmbroideryMenuButtonIconColor"));
    }
    // A switch reaches hooked nodes only; the colours read are always the theme's.
    fixture.SetTheme(AppTheme::Light);
    AppTreeNode hooked, unhooked;
    unhooked.RemoveObserver();
    unhooked.CleanupObservers();
    RaisedNames atHooked(hooked), atUnhooked(unhooked);
    fixture.SetTheme(AppTheme::Dark);
    EXPECT_EQ(atHooked.Take(), (QStringList{"IconBackgroundColor", "IconColor"}));
    EXPECT_TRUE(atUnhooked.Take().isEmpty());
    EXPECT_EQ(unhooked.IconColor(), ThemeColor("PrimaryTextColor"));
    EXPECT_NE(ThemeColor("PrimaryTextColor"), QColor()) << "dark colours read";
    // A node gone before the next switch is skipped.
    {
        AppTreeNode gone;
        QPointer<AppTreeNode> weak(&gone);
        AppTreeNode::BumpColorProperties(weak);
    }
    fixture.SetTheme(AppTheme::Light);
    AppTreeNode::BumpColorProperties(QPointer<AppTreeNode>());
    EXPECT_EQ(atHooked.Take(), (QStringList{"IconBackgroundColor", "IconColor"}));
}

TEST(AppTreeNode, TextsAndAlbumRecords) {
    AppTreeNode root, starred;
    starred.SetTitle(QStringLiteral("Starred"));
    starred.SetParent(&root);
    EXPECT_EQ(starred.ToString(), "TreeNode: Title=Starred, IsExpanded=False, IndentWidth=44 Depth=1, Height=0, Children=0");
    root.SetTitle(QStringLiteral("Vault"));
    root.SetIsExpanded(true);
    root.SetHasChildren(true);
    EXPECT_EQ(root.ToString(), "TreeNode: Title=Vault, IsExpanded=True, IndentWidth=0 Depth=0, Height=1, Children=1");

    cloud::models::vault::AlbumWithTags album;
    album.name = QStringLiteral("Kites");
    album.id = QStringLiteral("A7");
    album.parentViewId = QStringLiteral("ALLDESIGNS");
    album.isSystemDefined = true;
    album.AlbumType = cloud::models::vault::AlbumTypes::Starred;
    cloud::models::vault::LabelTag tag;
    tag.name = QStringLiteral("summer");
    album.tags.push_back(tag);
    album.ChildAlbums.push_back({});
    const AppTreeNode node(album);
    EXPECT_EQ(node.Title(), "Kites");
    EXPECT_EQ(node.Id, "A7");
    EXPECT_EQ(node.ParentViewId, "ALLDESIGNS");
    EXPECT_TRUE(node.IsSystemDefined);
    EXPECT_EQ(node.AlbumType, cloud::models::vault::AlbumTypes::Album);
    ASSERT_EQ(node.Tags.size(), 1u);
    EXPECT_EQ(node.ChildAlbums.size(), 1u);
    EXPECT_EQ(node.ItemClassId(), QString());
    EXPECT_FALSE(node.ShouldDisplay());
    EXPECT_TRUE(node.HasThemeObserver());
}

} // namespace
