#include "GalleryTrees.h"

namespace {
const QString Folder = QString(QChar(0xEA2A));
}

GalleryTrees::GalleryTrees()
    : m_albums(Node(nullptr, QStringLiteral("Vault"), QString(QChar(0xE9B1)))),
      m_categories(Node(nullptr, QStringLiteral("All Designs"), QString(QChar(0xE9DB)))),
      m_select([this](const QVariant& parameter) {
          auto* node = parameter.value<controls::AppTreeNode*>();
          if (!node || node == m_active)
              return;
          if (m_active)
              m_active->SetIsActive(false);
          node->SetIsActive(true);
          m_active = node;
          emit selectedChanged();
      }) {
    Node(m_albums, QStringLiteral("Recent"), QString(QChar(0xE9B2)));
    Node(m_albums, QStringLiteral("Starred"), QString(QChar(0xEA2C)));
    controls::AppTreeNode* all = Node(m_albums, QStringLiteral("All Files"), QString(QChar(0xEA2B)), true);
    Node(all, QStringLiteral("Unsorted"), Folder);
    controls::AppTreeNode* cards = Node(all, QStringLiteral("Birthday cards"), Folder, true);
    Node(cards, QStringLiteral("Pop-up cards"), Folder);
    Node(cards, QStringLiteral("Gift tags"), Folder);
    Node(all, QStringLiteral("Wall decals"), Folder);

    controls::AppTreeNode* animals = Node(m_categories, QStringLiteral("Animals"), {}, true);
    Node(animals, QStringLiteral("Birds"), {});
    Node(animals, QStringLiteral("Cats and dogs"), {});
    Node(m_categories, QStringLiteral("Flowers"), {});
    controls::AppTreeNode* seasons = Node(m_categories, QStringLiteral("Seasons"), {}, true);
    controls::AppTreeNode* winter = Node(seasons, QStringLiteral("Winter"), {}, true);
    Node(winter, QStringLiteral("Snowflakes"), {});
    Node(seasons, QStringLiteral("Summer"), {});
}

QString GalleryTrees::selected() const { return m_active ? m_active->Title() : QString(); }

controls::AppTreeNode* GalleryTrees::Node(controls::AppTreeNode* parent, const QString& title, const QString& glyph,
                                          bool hasChildren) {
    // Filled, then linked under its parent: the first level expanded, deeper ones collapsed.
    auto* node = new controls::AppTreeNode(this);
    node->SetItemTypeIcon(glyph);
    node->SetHasChildren(hasChildren);
    node->SetTitle(title);
    node->SetIsExpanded(!parent || parent->Depth() == 0);
    node->SetItemClassId(title);
    node->SetShouldDisplay(true);
    if (parent)
        node->SetParent(parent, true);
    return node;
}
