#pragma once
// The typed view of a tree node: its parent, root, value and child list.
// Named apart from the untyped ITreeNode, which C++ cannot overload by arity.
#include "core/tree/ITreeNode.h"

#include <optional>

namespace core::tree {

template <class T>
class TreeNodeList;

template <class T>
class ITypedTreeNode : public ITreeNode {
public:
    virtual ITypedTreeNode<T>* Root() = 0;
    virtual ITypedTreeNode<T>* Parent() const = 0;
    // Moves the node under node (null: makes it a root); false when refused.
    virtual bool SetParent(ITypedTreeNode<T>* node, bool updateChildNodes = true) = 0;
    virtual const std::optional<T>& Value() const = 0;
    virtual void SetValue(std::optional<T> value) = 0;
    virtual TreeNodeList<T>& Children() = 0;
};

} // namespace core::tree
