#include "document/kyx/PathAttributesXml.h"
#include "core/InvariantNumber.h"
#include "document/lettering/LetteringElement.h"

namespace document {

void LetteringElement::Read(const pugi::xml_node& node) {
    using KyxReadErrors::Attribute;
    if (auto name = Attribute(node, "name")) SetName(std::string(*name));
    if (auto letters = Attribute(node, "letters")) m_letters = std::string(*letters);
    if (auto family = Attribute(node, "font-family-key")) m_letterProperties.FontFamilyKey = std::string(*family);
    if (auto style = Attribute(node, "font-style-key")) m_letterProperties.FontStyleKey = std::string(*style);
    m_letterProperties.SetLettersSize(Attribute(node, "letters-size").value_or("20"));
    m_letterProperties.SetLettersGap(Attribute(node, "letters-gap").value_or("0"));
    m_letterProperties.SetLineHeight(Attribute(node, "line-height").value_or("1.2"));
    m_letterProperties.SetAlignment(Attribute(node, "letter-alignment").value_or("left"));
    if (auto left = Attribute(node, "letter-bounds-left")) SetLetteringPosition(*left);
    if (auto width = Attribute(node, "letter-bounds-width")) SetLetteringWidth(*width);
    PathAttributesXml::Read(node, *this);
}

void LetteringElement::Write(KyxXmlWriter& xtw, bool) const {
    xtw.WriteStartElement("lettering");
    xtw.WriteAttributeString("letters", m_letters.value_or(""));
    xtw.WriteAttributeString("font-family-key", m_letterProperties.FontFamilyKey.value_or(""));
    xtw.WriteAttributeString("font-style-key", m_letterProperties.FontStyleKey.value_or(""));
    xtw.WriteAttributeString("letters-size", m_letterProperties.SizeText());
    xtw.WriteAttributeString("letters-gap", core::formatInt(m_letterProperties.Gap));
    xtw.WriteAttributeString("line-height", FloatToInvariant::ToStringInvariant(m_letterProperties.LineHeight));
    xtw.WriteAttributeString("letter-alignment", m_letterProperties.GetAlignment());
    xtw.WriteAttributeString("letter-bounds-left", FloatToInvariant::ToStringInvariant(m_letterBounds.left));
    xtw.WriteAttributeString("letter-bounds-width", FloatToInvariant::ToStringInvariant(m_letterBounds.width()));
    PathAttributesXml::Write(xtw, *this);
    xtw.WriteEndElement();
}

} // namespace document
