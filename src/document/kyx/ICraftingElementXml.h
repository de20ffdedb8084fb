#pragma once
// How an element class reads itself from, and writes itself to, kyx XML.
// Every element class of the tree implements it; ElementFactory creates the
// element for a node name and then calls Read.
namespace pugi {
class xml_node;
}

namespace document {

class KyxXmlWriter;

class ICraftingElementXml {
public:
    virtual ~ICraftingElementXml() = default;

    // Fills a newly constructed element from its XML element. Failures throw
    // CraftingDocumentOpenSaveException or KyxFormatException (see KyxReadErrors.h).
    virtual void Read(const pugi::xml_node& node) = 0;
    // Writes the element with its attributes; containers write their children
    // only with includeChildElements, leaves ignore the flag.
    virtual void Write(KyxXmlWriter& xtw, bool includeChildElements) const = 0;
};

} // namespace document
