#include "document/GroupElement.h"
#include "document/kyx/ElementFactory.h"
#include "document/kyx/KyxReadErrors.h"
#include "document/kyx/KyxXmlWriter.h"

#include <pugixml.hpp>

namespace document {

void GroupElement::Read(const pugi::xml_node& node) {
    if (auto name = KyxReadErrors::Attribute(node, "name")) m_name = std::string(*name);
    m_isAttached = KyxReadErrors::Attribute(node, "attached") == "true";
    ElementFactory::ReadTransform(node, *this);
    for (auto& child : ElementFactory::ReadChildren(node)) Add(std::move(child));
}

void GroupElement::Write(KyxXmlWriter& xtw, bool includeChildElements) const {
    xtw.WriteStartElement("g");
    xtw.WriteAttributeString("attached", m_isAttached ? "true" : "false");
    ElementFactory::WriteTransformAndName(xtw, m_transform, m_name);
    if (includeChildElements) ElementFactory::WriteChildren(xtw, *this);
    xtw.WriteEndElement();
}

} // namespace document
