#pragma once
// The enumerations and errors of the tree model.
#include <stdexcept>
#include <string>

namespace core::tree {

enum class UpDownTraversalType { TopDown = 0, BottomUp = 1 };
enum class NodeChangeType { NodeAdded = 0, NodeRemoved = 1 };
// Declared with the model; every walk is depth first.
enum class DepthBreadthTraversalType { DepthFirst = 0, BreadthFirst = 1 };

// A node was used after it was disposed; ObjectName names the node's type.
class ObjectDisposedError : public std::logic_error {
public:
    explicit ObjectDisposedError(std::string objectName)
        : std::logic_error("Cannot access a disposed object. Object name: '" + objectName + "'."),
          ObjectName(std::move(objectName)) {}
    std::string ObjectName;
};

// A child list changed while a walk over it was under way.
class CollectionModifiedError : public std::logic_error {
public:
    CollectionModifiedError() : std::logic_error("Collection was modified; enumeration operation may not execute.") {}
};

// A required argument was empty; ParamName names it.
class ArgumentNullError : public std::invalid_argument {
public:
    explicit ArgumentNullError(std::string paramName)
        : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"), ParamName(std::move(paramName)) {}
    std::string ParamName;
};

// A child that is not a node of the model's own kind where one is needed.
class InvalidTypeError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace core::tree
