#include "document/image/ImageLeafElement.h"

#include "core/InvariantNumber.h"
#include "document/CraftingDocumentOpenSaveException.h"
#include "document/kyx/ElementFactory.h"
#include "document/kyx/FloatToInvariant.h"
#include "document/kyx/KyxReadErrors.h"
#include "document/kyx/KyxXmlWriter.h"

#include <array>
#include <cmath>

namespace document {

namespace {

constexpr std::array<std::pair<CraftingUsage, std::string_view>, 4> kUsageNames{{
    {CraftingUsage::cutting, "cutting"},
    {CraftingUsage::printing, "printing"},
    {CraftingUsage::guide, "guide"},
    {CraftingUsage::none, "none"},
}};

CraftingUsage usageFromText(std::optional<std::string_view> text) {
    if (!text) return CraftingUsage::printing;
    for (const auto& [usage, name] : kUsageNames)
        if (*text == name) return usage;
    if (const std::optional<long long> number = core::parseInt(*text); number && *number == static_cast<std::int32_t>(*number))
        return static_cast<CraftingUsage>(*number);
    return CraftingUsage::cutting;
}

} // namespace

std::string ImageLeafElement::UsageName(CraftingUsage usage) {
    for (const auto& [value, name] : kUsageNames)
        if (value == usage) return std::string(name);
    return core::formatInt(static_cast<std::int32_t>(usage));
}

void ImageLeafElement::CopyLeafStateFrom(const ImageLeafElement& other) {
    SetTransform(other.Transform());
    SetForMultiply(other.ForMultiply());
    SetName(other.Name());
    m_opacity = other.m_opacity;
    m_usage = other.m_usage;
    SetIsSelected(other.IsSelected());
    SetIsHidden(other.IsHidden());
    SetIsLocked(other.IsLocked());
}

gfx::Rect ImageLeafElement::MappedBox(const gfx::Matrix& matrix, float width, float height) {
    return matrix.mapRect(gfx::Rect{0, 0, width, height});
}

std::pair<float, float> ImageLeafElement::ReadCommonAttributes(const pugi::xml_node& node) {
    if (auto name = KyxReadErrors::Attribute(node, "name")) SetName(std::string(*name));
    ElementFactory::ReadTransform(node, *this);
    m_usage = usageFromText(KyxReadErrors::Attribute(node, "type"));
    m_opacity = 1.0f;
    if (m_usage != CraftingUsage::printing)
        if (const std::optional<float> opacity = KyxReadErrors::LenientFloat(node, "opacity"))
            m_opacity = std::isnan(*opacity) ? 1.0f : ClampF(*opacity, 0, 1);
    const std::optional<float> width = KyxReadErrors::StrictFloat(node, "width");
    const std::optional<float> height = KyxReadErrors::StrictFloat(node, "height");
    if (!width || !height) throw CraftingDocumentOpenSaveException("Failed in kyx open - missing image.width or image.height");
    return {*width, *height};
}

void ImageLeafElement::WriteImageNode(KyxXmlWriter& xtw, float width, float height, std::string_view label,
                                      std::string_view data, bool plainData) const {
    xtw.WriteStartElement("image");
    xtw.WriteAttributeString("width", FloatToInvariant::ToStringInvariant(width));
    xtw.WriteAttributeString("height", FloatToInvariant::ToStringInvariant(height));
    ElementFactory::WriteTransformAndName(xtw, Transform(), Name());
    xtw.WriteAttributeString("type", UsageName(m_usage));
    xtw.WriteAttributeString("opacity", FloatToInvariant::ToStringInvariant(m_opacity));
    if (plainData)
        xtw.WritePlainAttributeString("xlink:href", label, data);
    else
        xtw.WriteAttributeString("xlink:href", label, data);
    xtw.WriteEndElement();
}

} // namespace document
