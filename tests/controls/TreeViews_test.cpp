// The album and category trees in a real window: rows built level by level
// with their indents, the chevron and IsExpanded working both ways, children
// added and removed while shown, the frame's tap running the tree's command,
// cards following their node, and views that let go of their nodes.
#include "ControlFixture.h"
#include "controls/tree/AppTreeNode.h"
#include "controls/tree/TreeNodeView.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using controls::AppTreeNode;
using controls::TreeNodeView;
using shell::AppTheme;
using testing_support::ControlFixture;
using testing_support::ThemeColor;

namespace {

// Nodes filled and linked as the vault and library pages do: first level
// expanded, deeper levels collapsed, each linked under its parent once filled.
struct TreeBuilder {
    std::vector<std::unique_ptr<AppTreeNode>> nodes;
    AppTreeNode* Root(const QString& title, const QString& glyph) {
        AppTreeNode* root = Make(title, glyph, false);
        root->SetIsExpanded(true);
        return root;
    }
    AppTreeNode* Add(AppTreeNode* parent, const QString& title, const QString& glyph = {}, bool hasChildren = false) {
        AppTreeNode* node = Make(title, glyph, hasChildren);
        node->SetIsExpanded(parent->Depth() == 0);
        node->SetParent(parent, true);
        return node;
    }
    AppTreeNode* Make(const QString& title, const QString& glyph, bool hasChildren) {
        nodes.push_back(std::make_unique<AppTreeNode>());
        AppTreeNode* node = nodes.back().get();
        node->SetItemTypeIcon(glyph);
        node->SetHasChildren(hasChildren);
        node->SetTitle(title);
        node->SetItemClassId(title);
        node->SetShouldDisplay(true);
        return node;
    }
    AppTreeNode* Find(const QString& title) const {
        for (const auto& node : nodes)
            if (node->Title() == title)
                return node.get();
        return nullptr;
    }
};

const QString Folder = QString(QChar(0xEA2A));

// Vault: Recent, Starred, All Files (Unsorted, Holidays (Beach, Mountains)).
AppTreeNode* AlbumTree(TreeBuilder& b) {
    AppTreeNode* root = b.Root("Vault", QString(QChar(0xE9B1)));
    b.Add(root, "Recent", QString(QChar(0xE9B2)));
    b.Add(root, "Starred", QString(QChar(0xEA2C)));
    AppTreeNode* all = b.Add(root, "All Files", QString(QChar(0xEA2B)), true);
    b.Add(all, "Unsorted", Folder);
    AppTreeNode* holidays = b.Add(all, "Holidays", Folder, true);
    b.Add(holidays, "Beach", Folder);
    b.Add(holidays, "Mountains", Folder);
    return root;
}

// All Designs: Animals (Birds, Cats), Flowers, Seasons (Winter (Snowflakes)).
AppTreeNode* CategoryTree(TreeBuilder& b) {
    AppTreeNode* root = b.Root("All Designs", QString(QChar(0xE9DB)));
    AppTreeNode* animals = b.Add(root, "Animals", {}, true);
    b.Add(animals, "Birds");
    b.Add(animals, "Cats");
    b.Add(root, "Flowers");
    AppTreeNode* seasons = b.Add(root, "Seasons", {}, true);
    AppTreeNode* winter = b.Add(seasons, "Winter", {}, true);
    b.Add(winter, "Snowflakes");
    return root;
}

struct ShownTree {
    ControlFixture fixture;
    TreeBuilder builder;
    TreeNodeView* view = nullptr;
    ShownTree(const char* type, QSize size = {480, 560}) : fixture(size) {
        view = qobject_cast<TreeNodeView*>(fixture.Show(QStringLiteral("%1 { width: 360 }").arg(type)));
    }
    void Bind(AppTreeNode* root) {
        view->SetNode(root);
        fixture.Harness().Settle();
    }
    // The view that shows the node, searched from the top.
    static TreeNodeView* ViewOf(TreeNodeView* from, const AppTreeNode* node) {
        if (from->Node() == node)
            return from;
        for (TreeNodeView* child : from->ChildTreeNodeViews())
            if (TreeNodeView* found = ViewOf(child, node))
                return found;
        return nullptr;
    }
    QQuickItem* Part(const QString& title, const char* name) {
        TreeNodeView* shown = ViewOf(view, builder.Find(title));
        return shown ? fixture.Harness().Find(QString::fromLatin1(name), shown->HeaderContent()) : nullptr;
    }
    // Titles of the rows on screen, top to bottom.
    QStringList ShownTitles() const {
        QList<std::pair<qreal, QString>> rows;
        Collect(view, rows);
        std::sort(rows.begin(), rows.end());
        QStringList titles;
        for (const auto& row : rows)
            titles << row.second;
        return titles;
    }
    static void Collect(TreeNodeView* from, QList<std::pair<qreal, QString>>& rows) {
        QQuickItem* header = from->HeaderContent();
        if (header && header->isVisible() && from->isVisible() && from->Node())
            rows.append({header->mapToScene({0, 0}).y(), static_cast<AppTreeNode*>(from->Node())->Title()});
        for (TreeNodeView* child : from->ChildTreeNodeViews())
            if (child->isVisible())
                Collect(child, rows);
    }
    // Screenshots in both themes at two window sizes.
    void ShootBothThemes(const char* prefix) {
        for (const AppTheme theme : {AppTheme::Light, AppTheme::Dark}) {
            fixture.SetTheme(theme);
            for (const QSize size : {QSize(1280, 800), QSize(800, 600)}) {
                fixture.Harness().Resize(size);
                fixture.Harness().Settle();
                fixture.Screenshot(QStringLiteral("%1-%2-%3x%4")
                                       .arg(QString::fromLatin1(prefix), theme == AppTheme::Dark ? "dark" : "light")
                                       .arg(size.width())
                                       .arg(size.height()));
            }
        }
    }
    qreal FrameLeft(const QString& title) { return Part(title, "treeFrame")->mapToItem(view, {0, 0}).x(); }
};

// Subscriptions held on the node by views (the node itself follows its own list once).
std::size_t ViewSubscriptions(AppTreeNode& node) {
    return node.PropertyChanged().Count() + node.ChildList().PropertyChanged().Count() - 1 + node.Destroying().Count();
}

TEST(TreeViews, TheAlbumTreeShowsEveryLevelIndentedAndExpanded) {
    ShownTree t("AppTreeView");
    t.Bind(AlbumTree(t.builder));
    EXPECT_EQ(t.ShownTitles(), (QStringList{"Vault", "Recent", "Starred", "All Files", "Unsorted", "Holidays", "Beach",
                                            "Mountains"}));
    // Built collapsed, shown expanded: every node with children, at every depth.
    EXPECT_TRUE(t.builder.Find("Holidays")->IsExpanded());
    EXPECT_EQ(t.builder.Find("Holidays")->ItemIcon(), AppTreeNode::ExpandedGlyph);
    struct Row {
        const char* title;
        qreal frameLeft;
        bool chevron;
    };
    // A frame starts 44 per depth step in; a chevron fills the last step of its row's indent.
    const Row rows[] = {{"Vault", 0, false},      {"Recent", 44, false}, {"All Files", 44, true},
                        {"Unsorted", 88, false},  {"Holidays", 88, true}, {"Beach", 132, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        EXPECT_EQ(t.FrameLeft(row.title), row.frameLeft);
        EXPECT_EQ(t.Part(row.title, "treeChevron")->isVisible(), row.chevron);
        EXPECT_TRUE(t.Part(row.title, "treeGlyph")->isVisible());
        EXPECT_EQ(t.Part(row.title, "treeTitle")->mapToItem(t.Part(row.title, "treeFrame"), {0, 0}).x(), 44);
        EXPECT_TRUE(QString::fromLatin1(t.ViewOf(t.view, t.builder.Find(row.title))->HeaderContent()->metaObject()->className())
                        .startsWith("TreeCardView"));
    }
    EXPECT_EQ(t.Part("Beach", "treeGlyph")->property("text").toString(), Folder);
    EXPECT_EQ(t.Part("Vault", "treeTitle")->property("color").value<QColor>(), ThemeColor("PrimaryTextColor"));
    t.ShootBothThemes("album-tree");
}

TEST(TreeViews, TheCategoryTreeShowsTitlesAloneFiveIn) {
    ShownTree t("LibraryTreeView");
    t.Bind(CategoryTree(t.builder));
    EXPECT_EQ(t.ShownTitles(), (QStringList{"All Designs", "Animals", "Birds", "Cats", "Flowers", "Seasons", "Winter",
                                            "Snowflakes"}));
    const std::pair<const char*, qreal> frames[] = {{"All Designs", 0}, {"Animals", 44}, {"Birds", 88},
                                                     {"Flowers", 44},    {"Winter", 88},  {"Snowflakes", 132}};
    for (const auto& [title, left] : frames) {
        SCOPED_TRACE(title);
        EXPECT_EQ(t.FrameLeft(title), left);
        EXPECT_FALSE(t.Part(title, "treeGlyph")->isVisible()) << "no glyph, even on the root";
        EXPECT_EQ(t.Part(title, "treeTitle")->mapToItem(t.Part(title, "treeFrame"), {0, 0}).x(), 5);
        EXPECT_TRUE(QString::fromLatin1(t.ViewOf(t.view, t.builder.Find(title))->HeaderContent()->metaObject()->className())
                        .startsWith("LibraryTreeCardView"));
    }
    EXPECT_TRUE(t.builder.Find("Winter")->IsExpanded());
    t.ShootBothThemes("category-tree");
}

TEST(TreeViews, TheChevronAndIsExpandedShowAndHideTheSameChildren) {
    ShownTree t("AppTreeView");
    t.Bind(AlbumTree(t.builder));
    AppTreeNode* all = t.builder.Find("All Files");
    shell::Command select([](const QVariant&) { ADD_FAILURE() << "the chevron selects nothing"; });
    t.view->SetSelectCommand(&select);
    const QStringList expanded = t.ShownTitles();
    const QStringList collapsed{"Vault", "Recent", "Starred", "All Files"};
    t.fixture.Harness().Click(t.Part("All Files", "treeChevron"));
    t.fixture.Harness().Settle();
    EXPECT_FALSE(all->IsExpanded());
    EXPECT_EQ(t.Part("All Files", "treeChevron")->property("text").toString(), AppTreeNode::CollapsedGlyph);
    EXPECT_EQ(t.ShownTitles(), collapsed);
    const qreal collapsedHeight = t.view->implicitHeight();
    t.fixture.Screenshot(QStringLiteral("album-tree-collapsed"));
    t.fixture.Harness().Click(t.Part("All Files", "treeChevron"));
    t.fixture.Harness().Settle();
    EXPECT_TRUE(all->IsExpanded());
    EXPECT_EQ(t.ShownTitles(), expanded);
    EXPECT_GT(t.view->implicitHeight(), collapsedHeight);
    // Written in code: the same rows come and go.
    all->SetIsExpanded(false);
    t.fixture.Harness().Settle();
    EXPECT_EQ(t.ShownTitles(), collapsed);
    all->SetIsExpanded(true);
    t.builder.Find("Holidays")->SetIsExpanded(false);
    t.fixture.Harness().Settle();
    EXPECT_EQ(t.ShownTitles(), (QStringList{"Vault", "Recent", "Starred", "All Files", "Unsorted", "Holidays"}));
    // A collapsed root hides everything below its own row.
    t.builder.Find("Vault")->SetIsExpanded(false);
    t.fixture.Harness().Settle();
    EXPECT_EQ(t.ShownTitles(), QStringList{"Vault"});
}

TEST(TreeViews, ChildrenAddedAndRemovedWhileShownComeAndGo) {
    ShownTree t("AppTreeView");
    AppTreeNode* root = AlbumTree(t.builder);
    t.Bind(root);
    AppTreeNode* holidays = t.builder.Find("Holidays");
    AppTreeNode* added = t.builder.Add(holidays, "Lakes", Folder);
    t.builder.Add(root, "Kites", Folder);
    t.fixture.Harness().Settle();
    EXPECT_EQ(t.ShownTitles(), (QStringList{"Vault", "Recent", "Starred", "All Files", "Unsorted", "Holidays", "Beach",
                                            "Mountains", "Lakes", "Kites"}));
    EXPECT_EQ(t.FrameLeft("Lakes"), 132);
    // Gone by a move out, by the list's Remove and by the node's end.
    t.builder.Find("Starred")->SetParent(nullptr);
    holidays->Children().Remove(t.builder.Find("Beach"));
    std::erase_if(t.builder.nodes, [added](const auto& node) { return node.get() == added; });
    t.fixture.Harness().Settle();
    EXPECT_EQ(t.ShownTitles(), (QStringList{"Vault", "Recent", "All Files", "Unsorted", "Holidays", "Mountains", "Kites"}));
    EXPECT_EQ(t.ViewOf(t.view, holidays)->ChildTreeNodeViews().size(), 1u) << "Mountains alone";
    EXPECT_EQ(t.ViewOf(t.view, t.builder.Find("Starred")), nullptr);
    EXPECT_TRUE(t.fixture.Harness().QmlWarnings().isEmpty()) << t.fixture.Harness().QmlWarnings().join('\n').toStdString();
    t.fixture.Screenshot(QStringLiteral("album-tree-changed"));
}

TEST(TreeViews, ATapOnARowsFrameRunsTheTreesCommandWithItsNode) {
    for (const char* type : {"AppTreeView", "LibraryTreeView"}) {
        SCOPED_TRACE(type);
        ShownTree t(type);
        t.Bind(AlbumTree(t.builder));
        std::vector<AppTreeNode*> picked;
        shell::Command select([&picked](const QVariant& node) { picked.push_back(node.value<AppTreeNode*>()); });
        t.view->setProperty("selectCommand", QVariant::fromValue(&select));
        for (const char* title : {"Beach", "All Files", "Vault"})
            t.fixture.Harness().Click(t.Part(title, "treeFrame"));
        EXPECT_EQ(picked, (std::vector<AppTreeNode*>{t.builder.Find("Beach"), t.builder.Find("All Files"),
                                                      t.builder.Find("Vault")}));
        EXPECT_TRUE(t.builder.Find("All Files")->IsExpanded()) << "selecting leaves the expansion alone";
    }
}

TEST(TreeViews, ACardFollowsItsNode) {
    ShownTree t("AppTreeView");
    t.Bind(AlbumTree(t.builder));
    AppTreeNode* starred = t.builder.Find("Starred");
    starred->SetTitle("Favourites");
    EXPECT_EQ(t.Part("Favourites", "treeTitle")->property("text").toString(), "Favourites");
    starred->SetIsActive(true);
    t.fixture.Harness().Settle();
    EXPECT_EQ(t.Part("Favourites", "treeFrame")->property("color").value<QColor>(),
              ThemeColor("EmbroideryMenuButtonIconColor"));
    EXPECT_EQ(t.Part("Favourites", "treeTitle")->property("color").value<QColor>(),
              ThemeColor("EmbroideryMenuButtonActiveIconColor"));
    t.fixture.Screenshot(QStringLiteral("album-tree-active"));
    t.fixture.SetTheme(AppTheme::Dark);
    EXPECT_EQ(t.Part("Favourites", "treeFrame")->property("color").value<QColor>(),
              ThemeColor("EmbroideryMenuButtonIconColor"));
    t.fixture.Screenshot(QStringLiteral("album-tree-active-dark"));
    // Not displayed: hidden and taking no room; the next row moves up into its place.
    const qreal starredTop = t.Part("Favourites", "treeRow")->mapToScene({0, 0}).y();
    starred->SetShouldDisplay(false);
    t.fixture.Harness().Settle();
    EXPECT_EQ(t.ShownTitles(), (QStringList{"Vault", "Recent", "All Files", "Unsorted", "Holidays", "Beach", "Mountains"}));
    EXPECT_EQ(t.Part("All Files", "treeRow")->mapToScene({0, 0}).y(), starredTop);
}

TEST(TreeViews, ViewsLetGoOfTheirNodes) {
    ShownTree t("AppTreeView");
    TreeBuilder other;
    AppTreeNode* albums = AlbumTree(t.builder);
    AppTreeNode* categories = CategoryTree(other);
    for (int i = 0; i < 20; ++i) {
        t.view->SetNode(i % 2 ? categories : albums);
        t.fixture.Harness().Settle();
    }
    // Showing the categories: each of its nodes is held by one view, the albums by none.
    for (const auto& node : other.nodes)
        EXPECT_GE(ViewSubscriptions(*node), 2u) << node->Title().toStdString();
    for (const auto& node : t.builder.nodes)
        EXPECT_EQ(ViewSubscriptions(*node), 0u) << node->Title().toStdString();
    const std::size_t shown = ViewSubscriptions(*other.Find("Seasons"));
    t.view->SetNode(albums);
    t.view->SetNode(categories);
    EXPECT_EQ(ViewSubscriptions(*other.Find("Seasons")), shown);
    t.view->SetNode(nullptr);
    t.fixture.Harness().Settle();
    for (const auto& node : other.nodes)
        EXPECT_EQ(ViewSubscriptions(*node), 0u) << node->Title().toStdString();
    // Nodes that go while shown take their rows with them, before and after a theme switch.
    t.view->SetNode(albums);
    t.fixture.Harness().Settle();
    t.builder.nodes.clear();
    t.fixture.SetTheme(AppTheme::Dark);
    t.fixture.Harness().Settle();
    EXPECT_EQ(t.view->Node(), nullptr);
    EXPECT_TRUE(t.view->ChildTreeNodeViews().isEmpty());
    // Anything but a node is refused with a warning.
    t.fixture.Harness().ExpectWarning("TreeNodeView currently only supports TreeNode-derived data binding sources.");
    t.view->SetNode(t.view);
    EXPECT_EQ(t.view->Node(), nullptr);
    // A view that goes lets go of every node it showed.
    t.view->SetNode(categories);
    t.fixture.Harness().Settle();
    delete t.view;
    for (const auto& node : other.nodes)
        EXPECT_EQ(ViewSubscriptions(*node), 0u) << node->Title().toStdString();
}

} // namespace
