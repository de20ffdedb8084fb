#pragma once
// The one root of a document's tree: never in a child list, no parent, no
// transform, no name. Only its child list and ForMultiply are stored.
#include "document/ICraftingDocumentElement.h"
#include "document/ICraftingDocumentElementWithChildren.h"
#include "document/kyx/ICraftingElementXml.h"

namespace document {

class RootElement final : public ICraftingDocumentElement,
                          public ICraftingDocumentElementWithChildren,
                          public ICraftingElementXml {
public:
    RootElement() = default;
    RootElement(const RootElement&) = delete;
    RootElement& operator=(const RootElement&) = delete;

    // Appends to the front of the drawing order and takes the element as child.
    ICraftingDocumentElement* Add(std::unique_ptr<ICraftingDocumentElement> elem);
    // The child list becomes exactly the given elements, in order.
    void ReplaceChildren(ElementList elements);
    // Deep copy of the whole tree; ForMultiply is not copied.
    std::unique_ptr<RootElement> CloneRoot() const;

    ICraftingDocumentElement* Parent() const override { return nullptr; }
    void SetParent(ICraftingDocumentElement*) override {}
    std::span<const std::unique_ptr<ICraftingDocumentElement>> Children() const override { return m_children; }
    const std::optional<CraftingMatrix>& Transform() const override { return NoTransform(); }
    void SetTransform(std::optional<CraftingMatrix>) override {}
    const std::optional<std::string>& Name() const override { return NoName(); }
    bool IsSelected() const override { return false; }
    void SetIsSelected(bool) override {}
    bool ForMultiply() const override { return m_forMultiply; }
    void SetForMultiply(bool value) override { m_forMultiply = value; }
    bool IsHidden() const override { return false; }
    void SetIsHidden(bool) override {}
    bool IsLocked() const override { return false; }
    void SetIsLocked(bool) override {}
    bool IsOutsideCanvas() const override { return false; }
    void SetIsOutsideCanvas(bool) override {}
    std::unique_ptr<ICraftingDocumentElement> Clone() const override { return CloneRoot(); }
    CraftingElementType ElementKind() const override { return CraftingElementType::root; }

    ElementList& GetChildList() override { return m_children; }
    bool IsAttached() const override { return false; }
    void SetIsAttached(bool) override {}
    bool IsExpanded() const override { return false; }
    void SetIsExpanded(bool) override {}
    bool IsRootElement() const override { return true; }

    // ICraftingElementXml (kyx/RootElementXml.cpp): the file's root element is
    // read by OpenKYX alone, so Read throws; Write writes only the children.
    void Read(const pugi::xml_node& node) override;
    void Write(KyxXmlWriter& xtw, bool includeChildElements) const override;

private:
    ElementList m_children;
    bool m_forMultiply = false;
};

} // namespace document
