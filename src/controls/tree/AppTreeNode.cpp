#include "controls/tree/AppTreeNode.h"

#include "shell/theme/AppColors.h"

namespace controls {

AppTreeNode::AppTreeNode(QObject* parent) : shell::BindableBase(parent) { Initialize(); }

AppTreeNode::AppTreeNode(const cloud::models::vault::AlbumWithTags& album, QObject* parent)
    : shell::BindableBase(parent) {
    ParentViewId = album.parentViewId;
    Tags = album.tags;
    ChildAlbums = album.ChildAlbums;
    SetTitle(album.name);
    Id = album.id;
    IsSystemDefined = album.isSystemDefined;
    AlbumType = AlbumTypes::Album;
    Initialize();
}

AppTreeNode::~AppTreeNode() {
    // Views let go while the node is still whole.
    RaiseDestroying();
    RemoveObserver();
    Children().PropertyChanged().Remove(m_countObserver);
    DescendantChanged.Remove(m_descendantObserver);
}

void AppTreeNode::Initialize() {
    // The observer holds the node weakly: a node gone before a theme switch is skipped.
    const QPointer<AppTreeNode> self(this);
    m_themeObserver = shell::AppColors::add_AppColorsIsUpdated([self](int) { BumpColorProperties(self); });
    m_toggleIsExpandedCommand = new shell::Command([this](const QVariant&) { SetIsExpanded(!m_isExpanded); }, {}, this);
    m_countObserver = Children().PropertyChanged().Add([this](auto&, const std::string& name) {
        if (name == "Count")
            shell::BindableBase::RaisePropertyChanged("Count");
    });
    m_descendantObserver = DescendantChanged.Add([this](core::tree::NodeChangeType type, core::tree::ITreeNode& node) {
        auto* changed = dynamic_cast<AppTreeNode*>(&node);
        if (type == core::tree::NodeChangeType::NodeAdded)
            emit NodeAdded(changed);
        else
            emit NodeRemoved(changed);
    });
}

void AppTreeNode::SetIsExpanded(bool value) {
    Set(m_isExpanded, value, "IsExpanded");
    m_itemIcon = m_isExpanded ? ExpandedGlyph : CollapsedGlyph;
    OnPropertyChanged("ItemIcon");
}

void AppTreeNode::SetIsActive(bool value) {
    if (m_isActive == value)
        return;
    m_isActive = value;
    OnPropertyChanged("IsActive");
    BumpColorProperties();
}

double AppTreeNode::IndentWidth() const {
    int depth = Depth();
    if (m_hasChildren && depth > 0)
        --depth;
    m_indentWidth = IndentStep * depth;
    return m_indentWidth;
}

QColor AppTreeNode::IconColor() const {
    return shell::AppColors::GetColor(m_isActive ? QStringLiteral("EmbroideryMenuButtonActiveIconColor")
                                                 : QStringLiteral("PrimaryTextColor"));
}

QColor AppTreeNode::IconBackgroundColor() const {
    return shell::AppColors::GetColor(m_isActive ? QStringLiteral("EmbroideryMenuButtonIconColor")
                                                 : QStringLiteral("EmbroideryPanelColor"));
}

AppTreeNode* AppTreeNode::ParentTreeNode() const { return dynamic_cast<AppTreeNode*>(ParentNode()); }

void AppTreeNode::BumpColorProperties() {
    OnPropertyChanged("IconBackgroundColor");
    OnPropertyChanged("IconColor");
}

void AppTreeNode::BumpColorProperties(const QPointer<AppTreeNode>& node) {
    if (node)
        node->BumpColorProperties();
}

void AppTreeNode::RemoveObserver() {
    if (!m_themeObserver)
        return;
    shell::AppColors::remove_AppColorsIsUpdated(m_themeObserver);
    m_themeObserver = 0;
}

std::string AppTreeNode::ToString() const {
    // IndentWidth is formatted as a number would be, without a trailing ".0".
    return QStringLiteral("TreeNode: Title=%1, IsExpanded=%2, IndentWidth=%3 ")
               .arg(m_title, m_isExpanded ? QStringLiteral("True") : QStringLiteral("False"),
                    QString::number(IndentWidth()))
               .toStdString() +
           TreeNode::ToString();
}

void AppTreeNode::OnPropertyChanged(const std::string& propertyName) {
    TreeNode::OnPropertyChanged(propertyName);
    shell::BindableBase::RaisePropertyChanged(propertyName.c_str());
    if (propertyName == "Depth")
        OnPropertyChanged("IndentWidth");
}

} // namespace controls
