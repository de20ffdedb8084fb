#pragma once
// A group of elements with its own transform. Selection and multiply marks
// live on the leaves; a group is hidden or locked when all its children are.
#include "document/ICraftingDocumentElement.h"
#include "document/ICraftingDocumentElementWithChildren.h"
#include "document/kyx/ICraftingElementXml.h"

namespace document {

class GroupElement final : public ICraftingDocumentElement,
                           public ICraftingDocumentElementWithChildren,
                           public ICraftingElementXml {
public:
    GroupElement() = default;
    GroupElement(const GroupElement&) = delete;
    GroupElement& operator=(const GroupElement&) = delete;

    // Appends to the front of the group's drawing order and takes the element as child.
    ICraftingDocumentElement* Add(std::unique_ptr<ICraftingDocumentElement> elem);
    void SetName(std::optional<std::string> name) { m_name = std::move(name); }

    ICraftingDocumentElement* Parent() const override { return m_parent; }
    void SetParent(ICraftingDocumentElement* parent) override { m_parent = parent; }
    std::span<const std::unique_ptr<ICraftingDocumentElement>> Children() const override { return m_children; }
    const std::optional<CraftingMatrix>& Transform() const override { return m_transform; }
    void SetTransform(std::optional<CraftingMatrix> transform) override {
        if (!transform || transform->IsFinite()) m_transform = transform;
    }
    const std::optional<std::string>& Name() const override { return m_name; }
    bool IsSelected() const override { return false; }
    void SetIsSelected(bool) override {}
    bool ForMultiply() const override { return false; }
    void SetForMultiply(bool) override {}
    bool IsHidden() const override;
    void SetIsHidden(bool) override {}
    bool IsLocked() const override;
    void SetIsLocked(bool) override {}
    bool IsOutsideCanvas() const override { return false; }
    void SetIsOutsideCanvas(bool) override {}
    std::unique_ptr<ICraftingDocumentElement> Clone() const override;
    CraftingElementType ElementKind() const override { return CraftingElementType::group; }

    ElementList& GetChildList() override { return m_children; }
    bool IsAttached() const override { return m_isAttached; }
    void SetIsAttached(bool value) override { m_isAttached = value; }
    bool IsExpanded() const override { return m_isExpanded; }
    void SetIsExpanded(bool value) override { m_isExpanded = value; }
    bool IsRootElement() const override { return false; }

    // ICraftingElementXml (kyx/GroupElementXml.cpp)
    void Read(const pugi::xml_node& node) override;
    void Write(KyxXmlWriter& xtw, bool includeChildElements) const override;

private:
    ElementList m_children;
    std::optional<CraftingMatrix> m_transform;
    std::optional<std::string> m_name;
    bool m_isAttached = false;
    bool m_isExpanded = false;
    ICraftingDocumentElement* m_parent = nullptr;
};

} // namespace document
