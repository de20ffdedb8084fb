#include "controls/tree/TreeNodeView.h"

#include "shell/theme/AppColors.h"

#include <QQmlContext>
#include <QQmlInfo>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QSGRectangleNode>

#include <algorithm>

namespace controls {

namespace {

const QString PanelColorKey = QStringLiteral("EmbroideryPanelColor");
constexpr const char* IsExpandedName = "IsExpanded";

void WriteIfPresent(QObject* target, const char* name, const QVariant& value) {
    QQmlProperty property(target, QString::fromLatin1(name));
    if (property.isValid())
        property.write(value);
}

} // namespace

TreeNodeView::TreeNodeView(QQuickItem* parent) : QQuickItem(parent), m_background(shell::AppColors::GetColor(PanelColorKey)) {
    setFlag(ItemHasContents);
    const QPointer<TreeNodeView> self(this);
    m_themeToken = shell::AppColors::add_AppColorsIsUpdated([self](int) {
        if (!self)
            return;
        self->m_background = shell::AppColors::GetColor(PanelColorKey);
        self->update();
    });
}

TreeNodeView::~TreeNodeView() {
    shell::AppColors::remove_AppColorsIsUpdated(m_themeToken);
    Release();
}

void TreeNodeView::SetNode(QObject* node) {
    if (node == m_node && (node || !m_treeNode))
        return;
    auto* treeNode = dynamic_cast<core::tree::ITreeNode*>(node);
    if (node && !treeNode) {
        qmlWarning(this) << "TreeNodeView currently only supports TreeNode-derived data binding sources.";
        return;
    }
    DropSubscriptions();
    m_node = node;
    m_treeNode = treeNode;
    m_childrenBound = false;
    if (m_treeNode) {
        const QPointer<TreeNodeView> self(this);
        m_countToken = m_treeNode->ChildList().PropertyChanged().Add([self](auto&, const std::string& name) {
            // Later, on the UI thread: the list may change again before then.
            if (self && name == "Count")
                QMetaObject::invokeMethod(self, &TreeNodeView::BuildVisualChildren, Qt::QueuedConnection);
        });
        m_destroyingToken = m_treeNode->Destroying().Add([self](auto&) {
            if (self)
                self->OnNodeDestroying();
        });
    }
    HandOverNode();
    DetachVisualChildren();
    BuildVisualChildren();
    emit nodeChanged();
}

void TreeNodeView::OnNodeDestroying() {
    DropSubscriptions();
    m_treeNode = nullptr;
    m_node = nullptr;
    m_childrenBound = false;
    HandOverNode();
    DetachVisualChildren();
    emit nodeChanged();
}

void TreeNodeView::HandOverNode() {
    if (m_header)
        WriteIfPresent(m_header, "node", QVariant::fromValue(m_node.data()));
}

void TreeNodeView::DropSubscriptions() {
    if (!m_treeNode)
        return;
    m_treeNode->ChildList().PropertyChanged().Remove(m_countToken);
    m_treeNode->PropertyChanged().Remove(m_expandedToken);
    m_treeNode->Destroying().Remove(m_destroyingToken);
    m_countToken = m_expandedToken = m_destroyingToken = 0;
}

void TreeNodeView::Release() {
    DropSubscriptions();
    m_treeNode = nullptr;
    for (TreeNodeView* child : std::as_const(m_childViews))
        child->Release();
}

void TreeNodeView::SetIsExpanded(bool value) {
    if (m_isExpanded == value)
        return;
    m_isExpanded = value;
    emit isExpandedChanged();
    ShowChildren(value, true);
}

void TreeNodeView::ShowChildren(bool shown, bool writeBack) {
    if (writeBack && m_childrenBound && m_node)
        m_node->setProperty(IsExpandedName, shown);
    if (m_childrenShown == shown)
        return;
    m_childrenShown = shown;
    polish();
    emit childrenShownChanged();
}

void TreeNodeView::BindChildrenToNode() {
    if (!m_treeNode || m_childrenBound)
        return;
    const QVariant expanded = m_node->property(IsExpandedName);
    if (!expanded.isValid())
        return;
    m_childrenBound = true;
    const QPointer<TreeNodeView> self(this);
    m_expandedToken = m_treeNode->PropertyChanged().Add([self](auto&, const std::string& name) {
        if (self && self->m_node && name == IsExpandedName)
            self->ShowChildren(self->m_node->property(IsExpandedName).toBool(), false);
    });
    ShowChildren(expanded.toBool(), false);
}

QQmlComponent* TreeNodeView::HeaderCreationFactory() const {
    if (m_headerFactory)
        return m_headerFactory;
    return m_parentView ? m_parentView->HeaderCreationFactory() : nullptr;
}

QQmlComponent* TreeNodeView::NodeCreationFactory() const {
    if (m_nodeFactory)
        return m_nodeFactory;
    return m_parentView ? m_parentView->NodeCreationFactory() : nullptr;
}

shell::Command* TreeNodeView::SelectCommand() const {
    if (m_selectCommand)
        return m_selectCommand;
    return m_parentView ? m_parentView->SelectCommand() : nullptr;
}

void TreeNodeView::SetSelectCommand(shell::Command* command) {
    if (m_selectCommand == command)
        return;
    m_selectCommand = command;
    emit selectCommandChanged();
}

void TreeNodeView::SetHeaderCreationFactory(QQmlComponent* factory) {
    if (m_headerFactory == factory)
        return;
    m_headerFactory = factory;
    emit headerCreationFactoryChanged();
    if (m_headerFactory && m_nodeFactory) {
        BuildHeader();
        BuildVisualChildren();
    }
}

void TreeNodeView::SetNodeCreationFactory(QQmlComponent* factory) {
    if (m_nodeFactory == factory)
        return;
    m_nodeFactory = factory;
    emit nodeCreationFactoryChanged();
    if (m_headerFactory && m_nodeFactory) {
        BuildHeader();
        BuildVisualChildren();
    }
}

QQuickItem* TreeNodeView::Create(QQmlComponent* factory, QQuickItem* parentItem) {
    QQmlContext* context = factory->creationContext() ? factory->creationContext() : qmlContext(this);
    QObject* made = factory->beginCreate(context);
    auto* item = qobject_cast<QQuickItem*>(made);
    if (!item) {
        qmlWarning(this) << "A tree factory made no item: " << factory->errorString();
        if (made)
            factory->completeCreate();
        delete made;
        return nullptr;
    }
    item->setParent(parentItem);
    item->setParentItem(parentItem);
    factory->completeCreate();
    return item;
}

void TreeNodeView::BuildHeader() {
    QQmlComponent* factory = HeaderCreationFactory();
    if (!factory)
        return;
    if (m_header) {
        m_header->setVisible(false);
        m_header->setParentItem(nullptr);
        m_header->deleteLater();
    }
    m_header = Create(factory, this);
    if (m_header) {
        WriteIfPresent(m_header, "nodeView", QVariant::fromValue(this));
        HandOverNode();
        connect(m_header, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        connect(m_header, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
        connect(m_header, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
    }
    polish();
    emit headerContentChanged();
}

void TreeNodeView::RemoveChildView(TreeNodeView* view) {
    m_childViews.removeOne(view);
    view->Release();
    view->m_parentView = nullptr;
    view->setVisible(false);
    view->setParentItem(nullptr);
    // Later: the view may be running the handler that brought us here.
    view->deleteLater();
}

void TreeNodeView::DetachVisualChildren() {
    const QList<TreeNodeView*> views = m_childViews;
    for (TreeNodeView* view : views)
        RemoveChildView(view);
    polish();
}

void TreeNodeView::BuildVisualChildren() {
    if (!m_treeNode)
        return;
    const std::vector<core::tree::ITreeNode*> nodes = m_treeNode->ChildNodes().ToVector();
    const auto shown = [&nodes](const TreeNodeView* view) {
        return std::find(nodes.begin(), nodes.end(), view->m_treeNode) != nodes.end();
    };
    const QList<TreeNodeView*> views = m_childViews;
    for (TreeNodeView* view : views)
        if (!shown(view))
            RemoveChildView(view);
    polish();
    QQmlComponent* factory = NodeCreationFactory();
    if (!factory)
        return;
    for (core::tree::ITreeNode* node : nodes) {
        const bool hasView = std::any_of(m_childViews.begin(), m_childViews.end(),
                                         [node](const TreeNodeView* view) { return view->m_treeNode == node; });
        auto* object = dynamic_cast<QObject*>(node);
        if (hasView || !object)
            continue;
        auto* view = qobject_cast<TreeNodeView*>(Create(factory, this));
        if (!view)
            continue;
        view->m_parentView = this;
        if (HeaderCreationFactory())
            view->BuildHeader();
        view->SetNode(object);
        const QPointer<TreeNodeView> weakView(view);
        node->SetExpandAction([weakView] {
            if (weakView)
                weakView->BuildVisualChildren();
        });
        view->ShowChildren(view->m_isExpanded, true);
        m_childViews.append(view);
        connect(view, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        connect(view, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
        BindChildrenToNode();
    }
}

void TreeNodeView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        polish();
    update();
}

void TreeNodeView::updatePolish() {
    qreal y = 0;
    qreal widest = 0;
    const bool headerShown = m_header && m_header->isVisible();
    if (m_header) {
        m_header->setPosition({0, 0});
        m_header->setSize({width(), m_header->implicitHeight()});
        widest = m_header->implicitWidth();
        if (headerShown)
            y = m_header->implicitHeight();
    }
    const bool childrenShown = m_childrenShown && !m_childViews.isEmpty();
    if (childrenShown && headerShown)
        y += RowSpacing;
    for (TreeNodeView* view : std::as_const(m_childViews)) {
        view->setVisible(childrenShown);
        if (!childrenShown)
            continue;
        view->setPosition({0, y});
        view->setSize({width(), view->implicitHeight()});
        y += view->implicitHeight();
        widest = std::max(widest, view->implicitWidth());
    }
    setImplicitSize(widest, y);
}

QSGNode* TreeNodeView::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = static_cast<QSGRectangleNode*>(old);
    if (!node)
        node = window()->createRectangleNode();
    node->setRect(boundingRect());
    node->setColor(m_background);
    return node;
}

} // namespace controls
