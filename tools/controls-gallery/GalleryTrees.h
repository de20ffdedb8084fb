#pragma once
// Sample album and category trees for the tree pages, and a selection command
// that marks the tapped row active as the vault and library pages do.
#include "controls/tree/AppTreeNode.h"
#include "shell/viewmodels/Command.h"

#include <QObject>
#include <QPointer>

class GalleryTrees : public QObject {
    Q_OBJECT
    Q_PROPERTY(controls::AppTreeNode* albums READ albums CONSTANT)
    Q_PROPERTY(controls::AppTreeNode* categories READ categories CONSTANT)
    Q_PROPERTY(shell::Command* select READ select CONSTANT)
    Q_PROPERTY(QString selected READ selected NOTIFY selectedChanged)
public:
    GalleryTrees();

    controls::AppTreeNode* albums() const { return m_albums; }
    controls::AppTreeNode* categories() const { return m_categories; }
    shell::Command* select() { return &m_select; }
    QString selected() const;

signals:
    void selectedChanged();

private:
    controls::AppTreeNode* Node(controls::AppTreeNode* parent, const QString& title, const QString& glyph,
                                bool hasChildren = false);

    controls::AppTreeNode* m_albums;
    controls::AppTreeNode* m_categories;
    QPointer<controls::AppTreeNode> m_active;
    shell::Command m_select;
};
