#pragma once
// Every element of the tree. Each element is owned by the child list of its
// container; everything else holds plain pointers, valid until the next edit,
// undo or redo (the root is then replaced).
#include "document/CraftingEnumerations.h"
#include "document/CraftingMatrix.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace document {

class ICraftingDocumentElement;
using ElementList = std::vector<std::unique_ptr<ICraftingDocumentElement>>;
// An element with its total matrix (element space to document space).
using ElementAndTransform = std::pair<ICraftingDocumentElement*, gfx::Matrix>;

class ICraftingDocumentElement {
public:
    virtual ~ICraftingDocumentElement() = default;

    // The container that holds the element; none for the root and unplaced elements.
    virtual ICraftingDocumentElement* Parent() const = 0;
    virtual void SetParent(ICraftingDocumentElement* parent) = 0;
    // Empty for leaves.
    virtual std::span<const std::unique_ptr<ICraftingDocumentElement>> Children() const = 0;
    // Element space to parent space; none counts as the identity.
    virtual const std::optional<CraftingMatrix>& Transform() const = 0;
    // A matrix with a non-finite entry is refused: the element keeps its transform.
    virtual void SetTransform(std::optional<CraftingMatrix> transform) = 0;
    virtual const std::optional<std::string>& Name() const = 0;
    virtual bool IsSelected() const = 0;
    virtual void SetIsSelected(bool value) = 0;
    virtual bool ForMultiply() const = 0;
    virtual void SetForMultiply(bool value) = 0;
    virtual bool IsHidden() const = 0;
    virtual void SetIsHidden(bool value) = 0;
    virtual bool IsLocked() const = 0;
    virtual void SetIsLocked(bool value) = 0;
    virtual bool IsOutsideCanvas() const = 0;
    virtual void SetIsOutsideCanvas(bool value) = 0;

    // A deep copy of the whole subtree as a new, parentless element of the same class.
    virtual std::unique_ptr<ICraftingDocumentElement> Clone() const = 0;

    // The class of the element, as CraftingElementTypeExtension::ElementType
    // reports it; a class outside the model keeps `unknown` and is refused there.
    virtual CraftingElementType ElementKind() const { return CraftingElementType::unknown; }

protected:
    static const std::optional<CraftingMatrix>& NoTransform() {
        static const std::optional<CraftingMatrix> none;
        return none;
    }
    static const std::optional<std::string>& NoName() {
        static const std::optional<std::string> none;
        return none;
    }
};

} // namespace document
