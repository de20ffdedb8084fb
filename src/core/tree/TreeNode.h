#pragma once
// A node of a tree carrying a value of type T: a parent link that does not
// own, an ordered child list, depth and height computed at every read, lazy
// walks, announcements by property name ("Value", "Depth", "Height",
// "Parent"; "Count" on the child list) and structural events that climb
// (DescendantChanged) or descend (AncestorChanged) the tree. Nodes are owned
// by whoever made them; a node going away leaves its parent's list and turns
// its children into roots; only the parent's list announces "Count".
#include "core/tree/ITypedTreeNode.h"
#include "core/tree/TreeNodeList.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>

namespace core::tree {

// A value that can be disposed, held directly or through a pointer.
template <class T>
concept DisposableValue = requires(T& v) { v.Dispose(); } || requires(T& v) { v->Dispose(); };

template <class T>
class TreeNode : public ITypedTreeNode<T> {
public:
    TreeNode() : m_children(this) {}
    explicit TreeNode(T value) : m_children(this) { SetValue(std::move(value)); }
    TreeNode(T value, TreeNode<T>* parent) : TreeNode(std::move(value)) { SetParent(parent, true); }
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    ~TreeNode() override {
        ITreeNode::RaiseDestroying();
        if (m_parent)
            m_parent->Children().Forget(this);
        for (ITypedTreeNode<T>* child : m_children)
            if (auto* node = dynamic_cast<TreeNode<T>*>(child); node && node->m_parent == this)
                node->m_parent = nullptr;
    }

    // Subscribers of structural changes above and below this node, and of the start of disposal.
    CallbackList<NodeChangeType, ITreeNode&> AncestorChanged;
    CallbackList<NodeChangeType, ITreeNode&> DescendantChanged;
    CallbackList<ITreeNode&> Disposing;

    ITypedTreeNode<T>* Parent() const override { return m_parent; }
    ITreeNode* ParentNode() const override { return m_parent; }
    ITypedTreeNode<T>* Root() override { return m_parent ? m_parent->Root() : this; }

    bool SetParent(ITypedTreeNode<T>* node, bool updateChildNodes = true) override {
        ITypedTreeNode<T>* const oldParent = m_parent;
        if (node == oldParent)
            return true;
        // A node under itself would make a cycle: every walk up or down would never end.
        if (node == this || IsAncestorOf(node))
            return false;
        const int depthBefore = Depth();
        const int heightBefore = node ? node->Height() : 0;
        if (oldParent && oldParent->Children().Contains(this))
            oldParent->Children().Remove(this, false);
        m_parent = node;
        if (updateChildNodes && node)
            node->Children().Add(this, false);
        if (oldParent)
            oldParent->OnDescendantChanged(NodeChangeType::NodeRemoved, *this);
        if (Depth() != depthBefore)
            OnDepthChanged();
        if (node) {
            if (node->Height() != heightBefore)
                node->OnHeightChanged();
            node->OnDescendantChanged(NodeChangeType::NodeAdded, *this);
        }
        OnParentChanged(oldParent, node);
        return true;
    }

    const std::optional<T>& Value() const override { return m_value; }
    void SetValue(std::optional<T> value) override {
        if (value == m_value)
            return;
        m_value = std::move(value);
        OnPropertyChanged("Value");
    }

    TreeNodeList<T>& Children() override { return m_children; }
    const TreeNodeList<T>& Children() const { return m_children; }
    ChildListBase& ChildList() override { return m_children; }
    const ChildListBase& ChildList() const { return m_children; }

    int Depth() const override { return m_parent ? m_parent->Depth() + 1 : 0; }
    int Height() const override {
        int height = 0;
        for (ITypedTreeNode<T>* child : m_children)
            height = std::max(height, child->Height() + 1);
        return height;
    }

    void OnAncestorChanged(NodeChangeType changeType, ITreeNode& node) override {
        AncestorChanged.Raise(changeType, node);
        for (ITypedTreeNode<T>* child : m_children)
            child->OnAncestorChanged(changeType, node);
    }
    void OnDescendantChanged(NodeChangeType changeType, ITreeNode& node) override {
        DescendantChanged.Raise(changeType, node);
        if (m_parent)
            m_parent->OnDescendantChanged(changeType, node);
    }
    void OnDepthChanged() override {
        OnPropertyChanged("Depth");
        for (ITypedTreeNode<T>* child : m_children)
            child->OnDepthChanged();
    }
    void OnHeightChanged() override {
        OnPropertyChanged("Height");
        if (m_parent)
            m_parent->OnHeightChanged();
    }

    std::function<void()> ExpandAction() const override { return m_expandAction; }
    void SetExpandAction(std::function<void()> action) override { m_expandAction = std::move(action); }

    UpDownTraversalType DisposeTraversal = UpDownTraversalType::BottomUp;
    bool IsDisposed() const { return m_isDisposed; }

    virtual void Dispose() {
        CheckDisposed();
        OnDisposing();
        if constexpr (DisposableValue<T>) {
            if (m_value) {
                if (DisposeTraversal == UpDownTraversalType::TopDown)
                    DisposeValue();
                for (ITypedTreeNode<T>* child : m_children) {
                    auto* node = dynamic_cast<TreeNode<T>*>(child);
                    if (!node)
                        throw InvalidTypeError("A child is not a TreeNode of the same value type.");
                    node->Dispose();
                }
                if (DisposeTraversal == UpDownTraversalType::BottomUp)
                    DisposeValue();
            }
        }
        m_isDisposed = true;
    }
    void CheckDisposed() const {
        if (m_isDisposed)
            throw ObjectDisposedError(TypeName());
    }

    virtual std::string ToString() const {
        return "Depth=" + std::to_string(Depth()) + ", Height=" + std::to_string(Height()) +
               ", Children=" + std::to_string(m_children.Count());
    }

protected:
    // The announce operation every property change goes through.
    virtual void OnPropertyChanged(const std::string& propertyName) { ITreeNode::RaisePropertyChanged(propertyName); }
    virtual void OnParentChanged(ITypedTreeNode<T>* /*oldValue*/, ITypedTreeNode<T>* /*newValue*/) {
        OnPropertyChanged("Parent");
    }
    void OnDisposing() { Disposing.Raise(*this); }
    // The name a disposed-object error gives.
    virtual std::string TypeName() const { return "TreeNode"; }

private:
    bool IsAncestorOf(const ITreeNode* node) const {
        for (const ITreeNode* up = node; up; up = up->ParentNode())
            if (up == this)
                return true;
        return false;
    }
    void DisposeValue() {
        if constexpr (requires(T& v) { v->Dispose(); })
            (*m_value)->Dispose();
        else
            m_value->Dispose();
    }

    ITypedTreeNode<T>* m_parent = nullptr;
    TreeNodeList<T> m_children;
    std::optional<T> m_value;
    bool m_isDisposed = false;
    std::function<void()> m_expandAction;
};

// A node meant as the top of a tree; it adds nothing.
template <class T>
class Tree : public TreeNode<T> {
public:
    Tree() = default;
    explicit Tree(T rootValue) : TreeNode<T>(std::move(rootValue)) {}
};

} // namespace core::tree
