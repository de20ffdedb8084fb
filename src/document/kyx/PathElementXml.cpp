#include "document/PathElement.h"
#include "document/kyx/PathAttributesXml.h"

namespace document {

void PathElement::Read(const pugi::xml_node& node) {
    if (auto name = KyxReadErrors::Attribute(node, "name")) SetName(std::string(*name));
    PathAttributesXml::Read(node, *this);
}

void PathElement::Write(KyxXmlWriter& xtw, bool) const {
    xtw.WriteStartElement("path");
    PathAttributesXml::Write(xtw, *this);
    xtw.WriteEndElement();
}

} // namespace document
