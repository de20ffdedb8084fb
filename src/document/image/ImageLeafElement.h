#pragma once
// What raster images and embedded SVG images share beyond the leaf state:
// usage and guide opacity, the box corners as bounds, and the
// common part of their "image" node in kyx files.
#include "document/ICraftingDocumentImageElement.h"
#include "document/ICraftingElementDrawable.h"
#include "document/ICraftingElementLeaf.h"
#include "document/LeafElementState.h"
#include "document/kyx/ICraftingElementXml.h"

#include <algorithm>
#include <string_view>

namespace document {

class ImageLeafElement : public LeafElementState,
                         public ICraftingDocumentImageElement,
                         public ICraftingElementLeaf,
                         public ICraftingElementDrawable,
                         public ICraftingElementXml {
public:
    static float ClampF(float val, float lo, float hi) { return std::max(lo, std::min(hi, val)); }

    void SetUsage(CraftingUsage usage) { m_usage = usage; }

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
    // The data URI is label + data, written without joining them first;
    // plainData says the data needs no escaping.
    void WriteImageNode(KyxXmlWriter& xtw, float width, float height, std::string_view label, std::string_view data,
                        bool plainData = false) const;

private:
    float m_opacity = 1.0f;
    CraftingUsage m_usage = CraftingUsage::printing;
};

} // namespace document
