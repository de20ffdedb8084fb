#pragma once
// The children of one node, in order. Add and Remove keep the parent links in
// step and announce "Count"; the two-argument forms with updateParent false
// only touch the list (the node's SetParent uses them).
#include "core/tree/ITypedTreeNode.h"

#include <algorithm>
#include <string>
#include <vector>

namespace core::tree {

template <class T>
class TreeNodeList : public ChildListBase {
public:
    explicit TreeNodeList(ITypedTreeNode<T>* parent) : Parent(parent) {}

    // The node whose children the list holds.
    ITypedTreeNode<T>* Parent;

    ITypedTreeNode<T>* Add(ITypedTreeNode<T>* node) { return Add(node, true); }
    ITypedTreeNode<T>* Add(ITypedTreeNode<T>* node, bool updateParent) {
        if (!node)
            throw ArgumentNullError("node");
        if (updateParent) {
            node->SetParent(Parent, true);
            return node;
        }
        m_items.push_back(node);
        Bump();
        Announce("Count");
        return node;
    }

    bool Remove(ITypedTreeNode<T>* node) { return Remove(node, true); }
    bool Remove(ITypedTreeNode<T>* node, bool updateParent) {
        if (!node)
            throw ArgumentNullError("node");
        if (!Contains(node))
            return false;
        if (updateParent) {
            node->SetParent(nullptr, false);
            return !Contains(node);
        }
        m_items.erase(std::find(m_items.begin(), m_items.end(), node));
        Bump();
        Announce("Count");
        return true;
    }

    // A node going away leaves the list; its parent link is gone with it.
    void Forget(const ITreeNode* node) {
        const auto found = std::find(m_items.begin(), m_items.end(), node);
        if (found == m_items.end())
            return;
        m_items.erase(found);
        Bump();
        Announce("Count");
    }

    bool Contains(const ITreeNode* node) const { return std::find(m_items.begin(), m_items.end(), node) != m_items.end(); }
    std::size_t Count() const override { return m_items.size(); }
    ITreeNode* NodeAt(std::size_t index) const override { return m_items.at(index); }
    ITypedTreeNode<T>* operator[](std::size_t index) const { return m_items.at(index); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    std::string ToString() const { return "Count=" + std::to_string(m_items.size()); }

private:
    std::vector<ITypedTreeNode<T>*> m_items;
};

} // namespace core::tree
