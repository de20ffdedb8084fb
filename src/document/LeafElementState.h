#pragma once
// The tree state every leaf element keeps: parent, transform, name and the
// selection, multiply, hidden, locked and outside-canvas flags.
#include "document/ICraftingDocumentElement.h"

namespace document {

class LeafElementState : public ICraftingDocumentElement {
public:
    LeafElementState& operator=(const LeafElementState&) = delete;

    void SetName(std::optional<std::string> name) { m_name = std::move(name); }

    // ICraftingDocumentElement
    ICraftingDocumentElement* Parent() const override { return m_parent; }
    void SetParent(ICraftingDocumentElement* parent) override { m_parent = parent; }
    std::span<const std::unique_ptr<ICraftingDocumentElement>> Children() const override { return {}; }
    const std::optional<CraftingMatrix>& Transform() const override { return m_transform; }
    void SetTransform(std::optional<CraftingMatrix> transform) override {
        if (!transform || transform->IsFinite()) m_transform = transform;
    }
    const std::optional<std::string>& Name() const override { return m_name; }
    bool IsSelected() const override { return m_isSelected; }
    // A hidden or locked leaf is never selected.
    void SetIsSelected(bool value) override { m_isSelected = value && !m_isHidden && !m_isLocked; }
    bool ForMultiply() const override { return m_forMultiply; }
    void SetForMultiply(bool value) override { m_forMultiply = value; }
    bool IsHidden() const override { return m_isHidden; }
    void SetIsHidden(bool value) override {
        m_isHidden = value;
        if (value) m_isSelected = false;
    }
    bool IsLocked() const override { return m_isLocked; }
    void SetIsLocked(bool value) override {
        m_isLocked = value;
        if (value) m_isSelected = false;
    }
    bool IsOutsideCanvas() const override { return m_isOutsideCanvas; }
    void SetIsOutsideCanvas(bool value) override { m_isOutsideCanvas = value; }

protected:
    LeafElementState() = default;
    // Clones copy every field, then drop what is not part of a copy.
    LeafElementState(const LeafElementState&) = default;

    // The tree position and the transient display flag do not travel with a copy.
    void ForgetTreePlacement() {
        m_parent = nullptr;
        m_isOutsideCanvas = false;
    }

private:
    std::optional<CraftingMatrix> m_transform;
    std::optional<std::string> m_name;
    ICraftingDocumentElement* m_parent = nullptr;
    bool m_isSelected = false;
    bool m_forMultiply = false;
    bool m_isHidden = false;
    bool m_isLocked = false;
    bool m_isOutsideCanvas = false;
};

} // namespace document
