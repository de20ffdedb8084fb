#pragma once
// Shows one node of a tree and, below it, the views of its children, built
// at once and recursively: a header made by the header factory, then a column
// of child views made by the node factory, one per child node. Views made by
// the node factory have no factories of their own and use those of the
// nearest view up the chain that has them; so does selectCommand, which the
// rows run with their node.
//
// The column is shown while the node's "IsExpanded" is true and written back
// to it: building the view of a child with children expands that child.
// When the node's child list changes, views of nodes that left are removed and
// views for new nodes appended. A view drops its subscriptions on the node
// when its node changes, when it is removed and when it goes.
//
// QML names: BindingContext is `node`, IsExpanded `isExpanded`,
// HeaderContent `headerContent`, HeaderCreationFactory and
// NodeCreationFactory `headerCreationFactory` and `nodeCreationFactory`
// (components). The header gets the view's node in its property `node` and
// the view in `nodeView`.
#include "core/tree/ITreeNode.h"
#include "shell/viewmodels/Command.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace controls {

class TreeNodeView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* node READ Node WRITE SetNode NOTIFY nodeChanged)
    Q_PROPERTY(bool isExpanded READ IsExpanded WRITE SetIsExpanded NOTIFY isExpandedChanged)
    Q_PROPERTY(QQmlComponent* headerCreationFactory READ HeaderCreationFactory WRITE SetHeaderCreationFactory NOTIFY
                   headerCreationFactoryChanged)
    Q_PROPERTY(QQmlComponent* nodeCreationFactory READ NodeCreationFactory WRITE SetNodeCreationFactory NOTIFY
                   nodeCreationFactoryChanged)
    Q_PROPERTY(QQuickItem* headerContent READ HeaderContent NOTIFY headerContentChanged)
    Q_PROPERTY(bool childrenShown READ ChildrenShown NOTIFY childrenShownChanged)
    Q_PROPERTY(shell::Command* selectCommand READ SelectCommand WRITE SetSelectCommand NOTIFY selectCommandChanged)
public:
    static constexpr qreal RowSpacing = 1;

    explicit TreeNodeView(QQuickItem* parent = nullptr);
    ~TreeNodeView() override;

    QObject* Node() const { return m_node; }
    core::tree::ITreeNode* TreeNode() const { return m_treeNode; }
    // A node that is not a tree node is refused with a warning; nothing is detached or built.
    void SetNode(QObject* node);

    bool IsExpanded() const { return m_isExpanded; }
    void SetIsExpanded(bool value);
    // Whether the children column is shown.
    bool ChildrenShown() const { return m_childrenShown; }

    QQmlComponent* HeaderCreationFactory() const;
    void SetHeaderCreationFactory(QQmlComponent* factory);
    QQmlComponent* NodeCreationFactory() const;
    void SetNodeCreationFactory(QQmlComponent* factory);
    shell::Command* SelectCommand() const;
    void SetSelectCommand(shell::Command* command);

    QQuickItem* HeaderContent() const { return m_header; }
    const QList<TreeNodeView*>& ChildTreeNodeViews() const { return m_childViews; }
    TreeNodeView* ParentTreeNodeView() const { return m_parentView; }

    void BuildHeader();
    void BuildVisualChildren();
    void DetachVisualChildren();

signals:
    void nodeChanged();
    void isExpandedChanged();
    void headerCreationFactoryChanged();
    void nodeCreationFactoryChanged();
    void headerContentChanged();
    void childrenShownChanged();
    void selectCommandChanged();

protected:
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QQuickItem* Create(QQmlComponent* factory, QQuickItem* parentItem);
    void HandOverNode();
    void ShowChildren(bool shown, bool writeBack);
    void BindChildrenToNode();
    void OnNodeDestroying();
    void DropSubscriptions();
    // Drops this view's subscriptions and those of every view below it.
    void Release();
    void RemoveChildView(TreeNodeView* view);

    QPointer<QObject> m_node;
    core::tree::ITreeNode* m_treeNode = nullptr;
    TreeNodeView* m_parentView = nullptr;
    QPointer<QQuickItem> m_header;
    QList<TreeNodeView*> m_childViews;
    QPointer<QQmlComponent> m_headerFactory;
    QPointer<QQmlComponent> m_nodeFactory;
    QPointer<shell::Command> m_selectCommand;
    bool m_isExpanded = true;
    bool m_childrenShown = true;
    bool m_childrenBound = false;
    int m_countToken = 0;
    int m_expandedToken = 0;
    int m_destroyingToken = 0;
    int m_themeToken = 0;
    QColor m_background;
};

// A tree node view at the top of a tree. QML knows it as TreeRootView, since
// Qt Quick has a TreeView of its own.
class TreeView : public controls::TreeNodeView {
    Q_OBJECT
    QML_NAMED_ELEMENT(TreeRootView)
public:
    using TreeNodeView::TreeNodeView;
};

} // namespace controls
