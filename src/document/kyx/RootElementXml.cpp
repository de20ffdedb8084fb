#include "document/RootElement.h"
#include "document/kyx/ElementFactory.h"

#include <stdexcept>

namespace document {

void RootElement::Read(const pugi::xml_node&) {
    throw std::logic_error("Reading the root element is not supported.");
}

void RootElement::Write(KyxXmlWriter& xtw, bool includeChildElements) const {
    if (includeChildElements) ElementFactory::WriteChildren(xtw, *this);
}

} // namespace document
