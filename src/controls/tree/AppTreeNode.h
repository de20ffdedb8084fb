#pragma once
// One row of the album and category trees: what the row shows (title, type
// glyph, chevron, indentation, two theme colours) and its state (expanded,
// active, displayed), announced by name through the model's announce
// operation and re-emitted as Qt notify signals for QML, together with the
// model's own "Depth", "Height", "Parent", the child list's "Count" and the
// nodes added or removed below. The value type of the model is a pointer to
// the node's own type; nothing sets it.
//
// Nodes are made and linked by the pages (SetParent(parent, true)); they own
// them (a QObject parent, or the root's children). A node going away leaves
// its parent's child list.
#include "cloud/vault/VaultRecords.h"
#include "core/tree/TreeNode.h"
#include "shell/viewmodels/BindableBase.h"
#include "shell/viewmodels/Command.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace controls {

class AppTreeNode : public shell::BindableBase, public core::tree::TreeNode<AppTreeNode*> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString Title READ Title WRITE SetTitle NOTIFY TitleChanged)
    Q_PROPERTY(QString ItemTypeIcon READ ItemTypeIcon WRITE SetItemTypeIcon NOTIFY ItemTypeIconChanged)
    Q_PROPERTY(QString ItemIcon READ ItemIcon WRITE SetItemIcon NOTIFY ItemIconChanged)
    Q_PROPERTY(QString ItemClassId READ ItemClassId WRITE SetItemClassId NOTIFY ItemClassIdChanged)
    Q_PROPERTY(bool HasChildren READ HasChildren WRITE SetHasChildren NOTIFY HasChildrenChanged)
    Q_PROPERTY(bool ShouldDisplay READ ShouldDisplay WRITE SetShouldDisplay NOTIFY ShouldDisplayChanged)
    Q_PROPERTY(bool IsExpanded READ IsExpanded WRITE SetIsExpanded NOTIFY IsExpandedChanged)
    Q_PROPERTY(bool IsActive READ IsActive WRITE SetIsActive NOTIFY IsActiveChanged)
    Q_PROPERTY(double IndentWidth READ IndentWidth WRITE SetIndentWidth NOTIFY IndentWidthChanged)
    Q_PROPERTY(QColor IconColor READ IconColor NOTIFY IconColorChanged)
    Q_PROPERTY(QColor IconBackgroundColor READ IconBackgroundColor NOTIFY IconBackgroundColorChanged)
    Q_PROPERTY(shell::Command* ToggleIsExpandedCommand READ ToggleIsExpandedCommand CONSTANT)
    Q_PROPERTY(int Depth READ Depth NOTIFY DepthChanged)
    Q_PROPERTY(int Height READ Height NOTIFY HeightChanged)
    Q_PROPERTY(controls::AppTreeNode* Parent READ ParentTreeNode NOTIFY ParentChanged)
    Q_PROPERTY(int Count READ ChildCount NOTIFY CountChanged)
public:
    using AlbumTypes = cloud::models::vault::AlbumTypes;

    explicit AppTreeNode(QObject* parent = nullptr);
    // A vault album: its parent id, tags, child albums, name, id and system
    // flag; always of the kind Album.
    explicit AppTreeNode(const cloud::models::vault::AlbumWithTags& album, QObject* parent = nullptr);
    ~AppTreeNode() override;

    QString Title() const { return m_title; }
    void SetTitle(const QString& value) { Set(m_title, value, "Title"); }
    QString ItemTypeIcon() const { return m_itemTypeIcon; }
    void SetItemTypeIcon(const QString& value) { Set(m_itemTypeIcon, value, "ItemTypeIcon"); }
    QString ItemIcon() const { return m_itemIcon; }
    void SetItemIcon(const QString& value) { Set(m_itemIcon, value, "ItemIcon"); }
    QString ItemClassId() const { return m_itemClassId; }
    void SetItemClassId(const QString& value) { Set(m_itemClassId, value, "ItemClassId"); }
    bool HasChildren() const { return m_hasChildren; }
    void SetHasChildren(bool value) { Set(m_hasChildren, value, "HasChildren"); }
    bool ShouldDisplay() const { return m_shouldDisplay; }
    void SetShouldDisplay(bool value) { Set(m_shouldDisplay, value, "ShouldDisplay"); }
    bool IsExpanded() const { return m_isExpanded; }
    // Sets the chevron glyph again even when the value is unchanged.
    void SetIsExpanded(bool value);
    bool IsActive() const { return m_isActive; }
    void SetIsActive(bool value);
    // 44 per depth step, one step less for a node with children; recomputed
    // (and stored) at every read, so a written value lasts until the next read.
    double IndentWidth() const;
    void SetIndentWidth(double value) { Set(m_indentWidth, value, "IndentWidth"); }
    QColor IconColor() const;
    QColor IconBackgroundColor() const;
    shell::Command* ToggleIsExpandedCommand() const { return m_toggleIsExpandedCommand; }
    AppTreeNode* ParentTreeNode() const;
    int ChildCount() const { return static_cast<int>(ChildList().Count()); }

    // Plain values of a vault album, not announced.
    QString Id;
    QString ParentViewId;
    std::vector<cloud::models::vault::LabelTag> Tags;
    std::vector<cloud::models::vault::AlbumWithTags> ChildAlbums;
    bool IsSystemDefined = false;
    AlbumTypes AlbumType = AlbumTypes::Recent;

    void BumpColorProperties();
    static void BumpColorProperties(const QPointer<AppTreeNode>& node);
    void RemoveObserver();
    void CleanupObservers() { RemoveObserver(); }
    bool HasThemeObserver() const { return m_themeObserver != 0; }

    std::string ToString() const override;

    static inline const QString CollapsedGlyph = QString(QChar(0xEA2E));
    static inline const QString ExpandedGlyph = QString(QChar(0xEA2F));
    static constexpr double IndentStep = 44;

signals:
    void TitleChanged();
    void ItemTypeIconChanged();
    void ItemIconChanged();
    void ItemClassIdChanged();
    void HasChildrenChanged();
    void ShouldDisplayChanged();
    void IsExpandedChanged();
    void IsActiveChanged();
    void IndentWidthChanged();
    void IconColorChanged();
    void IconBackgroundColorChanged();
    void DepthChanged();
    void HeightChanged();
    void ParentChanged();
    void CountChanged();
    void NodeAdded(controls::AppTreeNode* node);
    void NodeRemoved(controls::AppTreeNode* node);

protected:
    void OnPropertyChanged(const std::string& propertyName) override;
    std::string TypeName() const override { return "AppTreeNode"; }

private:
    void Initialize();
    template <class T>
    void Set(T& field, const T& value, const char* name) {
        if (field == value)
            return;
        field = value;
        OnPropertyChanged(name);
    }

    QString m_title;
    QString m_itemTypeIcon;
    QString m_itemIcon;
    QString m_itemClassId;
    bool m_hasChildren = false;
    bool m_shouldDisplay = false;
    bool m_isExpanded = false;
    bool m_isActive = false;
    mutable double m_indentWidth = 0;
    shell::Command* m_toggleIsExpandedCommand = nullptr;
    int m_themeObserver = 0;
    int m_countObserver = 0;
    int m_descendantObserver = 0;
};

} // namespace controls
