#pragma once
// The untyped view of a tree node, as the tree node view sees it, and the
// lazy walks over a tree (children, descendants, subtree, ancestors).
#include "core/tree/CallbackList.h"
#include "core/tree/TreeTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace core::tree {

class ITreeNode;

// A child list without its value type: what walks and views read of it.
class ChildListBase {
public:
    virtual ~ChildListBase() = default;
    virtual std::size_t Count() const = 0;
    virtual ITreeNode* NodeAt(std::size_t index) const = 0;
    // Bumped by every change of the list, so that a walk notices one.
    std::uint64_t Version() const { return m_version; }
    // "Count" after each change through Add and Remove; the sender is the list.
    CallbackList<const ChildListBase&, const std::string&>& PropertyChanged() { return m_propertyChanged; }

protected:
    void Bump() { ++m_version; }
    void Announce(const std::string& name) const { m_propertyChanged.Raise(*this, name); }

private:
    std::uint64_t m_version = 0;
    CallbackList<const ChildListBase&, const std::string&> m_propertyChanged;
};

enum class WalkKind { ChildNodes, Descendants, Subtree, Ancestors };

// A lazy walk: nothing is read before the first step; one frame per level,
// each checked against its list's version, so a changed list fails the next
// step with CollectionModifiedError.
class NodeSequence {
public:
    NodeSequence(ITreeNode* start, WalkKind kind) : m_start(start), m_kind(kind) {}

    class iterator {
    public:
        using value_type = ITreeNode*;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(ITreeNode* start, WalkKind kind);
        ITreeNode* operator*() const { return m_current; }
        iterator& operator++();
        void operator++(int) { ++*this; }
        bool operator==(const iterator& other) const { return m_current == other.m_current; }

    private:
        struct Frame {
            const ChildListBase* list;
            std::size_t next;
            std::uint64_t version;
        };
        void Step();
        void Enter(const ITreeNode* node);

        WalkKind m_kind = WalkKind::ChildNodes;
        ITreeNode* m_current = nullptr;
        std::vector<Frame> m_frames;
    };

    iterator begin() const { return iterator(m_start, m_kind); }
    iterator end() const { return {}; }
    std::vector<ITreeNode*> ToVector() const {
        std::vector<ITreeNode*> nodes;
        for (ITreeNode* node : *this)
            nodes.push_back(node);
        return nodes;
    }

private:
    ITreeNode* m_start;
    WalkKind m_kind;
};

class ITreeNode {
public:
    virtual ~ITreeNode() = default;

    // A plain stored callback; the model never calls it.
    virtual std::function<void()> ExpandAction() const = 0;
    virtual void SetExpandAction(std::function<void()> action) = 0;

    NodeSequence Ancestors() { return {this, WalkKind::Ancestors}; }
    virtual ITreeNode* ParentNode() const = 0;
    NodeSequence ChildNodes() { return {this, WalkKind::ChildNodes}; }
    NodeSequence Descendants() { return {this, WalkKind::Descendants}; }
    NodeSequence Subtree() { return {this, WalkKind::Subtree}; }

    virtual void OnAncestorChanged(NodeChangeType changeType, ITreeNode& node) = 0;
    virtual void OnDescendantChanged(NodeChangeType changeType, ITreeNode& node) = 0;
    virtual int Depth() const = 0;
    virtual void OnDepthChanged() = 0;
    virtual int Height() const = 0;
    virtual void OnHeightChanged() = 0;

    // The node's announcements by property name; the sender is the node.
    CallbackList<ITreeNode&, const std::string&>& PropertyChanged() { return m_propertyChanged; }
    virtual ChildListBase& ChildList() = 0;
    const ChildListBase& ChildList() const { return const_cast<ITreeNode*>(this)->ChildList(); }
    // Raised as the node starts going away, while its announcers and child
    // list still work: holders of subscriptions drop them here.
    CallbackList<ITreeNode&>& Destroying() { return m_destroying; }

protected:
    void RaisePropertyChanged(const std::string& name) { m_propertyChanged.Raise(*this, name); }

    void RaiseDestroying() { m_destroying.Raise(*this); }

private:
    CallbackList<ITreeNode&, const std::string&> m_propertyChanged;
    CallbackList<ITreeNode&> m_destroying;
};

} // namespace core::tree
