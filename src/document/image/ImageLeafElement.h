#pragma once
// What raster images and embedded SVG images share: tree flags, name,
// transform, usage and guide opacity, the box corners as bounds, and the
// common part of their "image" node in kyx files.
#include "document/ICraftingDocumentElement.h"
#include "document/ICraftingDocumentImageElement.h"
#include "document/ICraftingElementDrawable.h"
#include "document/ICraftingElementLeaf.h"
#include "document/kyx/ICraftingElementXml.h"

#include <algorithm>
#include <string_view>

namespace document {

class ImageLeafElement : public ICraftingDocumentElement,
                         public ICraftingDocumentImageElement,
                         public ICraftingElementLeaf,
                         public ICraftingElementDrawable,
                         public ICraftingElementXml {
public:
    static float ClampF(float val, float lo, float hi) { return std::max(lo, std::min(hi, val)); }

    void SetName(std::optional<std::string> name) { m_name = std::move(name); }
    void SetUsage(CraftingUsage usage) { m_usage = usage; }

    // ICraftingDocumentElement
    ICraftingDocumentElement* Parent() const override { return m_parent; }
    void SetParent(ICraftingDocumentElement* parent) override { m_parent = parent; }
    std::span<const std::unique_ptr<ICraftingDocumentElement>> Children() const override { return {}; }
    const std::optional<CraftingMatrix>& Transform() const override { return m_transform; }
    void SetTransform(std::optional<CraftingMatrix> transform) override { m_transform = transform; }
    const std::optional<std::string>& Name() const override { return m_name; }
    bool IsSelected() const override { return m_isSelected; }
    // A hidden or locked image is never selected.
    void SetIsSelected(bool value) override { m_isSelected = value && !m_isHidden && !m_isLocked; }
    bool ForMultiply() const override { return m_forMultiply; }
    void SetForMultiply(bool value) override { m_forMultiply = value; }
    bool IsHidden() const override { return m_isHidden; }
    void SetIsHidden(bool value) override;
    bool IsLocked() const override { return m_isLocked; }
    void SetIsLocked(bool value) override;
    bool IsOutsideCanvas() const override { return m_isOutsideCanvas; }
    void SetIsOutsideCanvas(bool value) override { m_isOutsideCanvas = value; }

    // ICraftingDocumentImageElement
    CraftingUsage ContainedUsage() const override { return m_usage; }
    void SetContainedUsage(CraftingUsage usage) override { m_usage = usage; }
    float Opacity() const override { return m_opacity; }
    void SetOpacity(float opacity) override { m_opacity = opacity; }

    // ICraftingElementLeaf
    CraftingUsage Usage() const override { return m_usage; }

    // The usage as the file names it; a value outside the enumeration as its number.
    static std::string UsageName(CraftingUsage usage);

protected:
    ImageLeafElement() = default;

    // Transform, multiply mark, name, opacity and usage; then the selection,
    // hidden and locked flags through their setters.
    void CopyLeafStateFrom(const ImageLeafElement& other);
    // The box (0, 0, width, height) mapped by the matrix, made axis-aligned.
    static gfx::Rect MappedBox(const gfx::Matrix& matrix, float width, float height);

    // The shared start of reading an "image" node: name, transform, usage and
    // opacity; returns the required width and height.
    std::pair<float, float> ReadCommonAttributes(const pugi::xml_node& node);
    void WriteImageNode(KyxXmlWriter& xtw, float width, float height, std::string_view dataUri) const;

private:
    std::optional<CraftingMatrix> m_transform;
    std::optional<std::string> m_name;
    ICraftingDocumentElement* m_parent = nullptr;
    float m_opacity = 1.0f;
    CraftingUsage m_usage = CraftingUsage::printing;
    bool m_isSelected = false;
    bool m_forMultiply = false;
    bool m_isHidden = false;
    bool m_isLocked = false;
    bool m_isOutsideCanvas = false;
};

} // namespace document
