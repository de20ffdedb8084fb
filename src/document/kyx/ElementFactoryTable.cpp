// The element kinds of the kyx format, by node name (exact, case-sensitive).
#include "document/GroupElement.h"
#include "document/PathElement.h"
#include "document/kyx/ElementFactory.h"

#include <array>

namespace document::ElementFactory {

namespace {

std::unique_ptr<ICraftingDocumentElement> newGroup(const pugi::xml_node&) {
    return std::make_unique<GroupElement>();
}

std::unique_ptr<ICraftingDocumentElement> newPath(const pugi::xml_node&) {
    return std::make_unique<PathElement>();
}

constexpr std::array kEntries{
    Entry{"g", &newGroup},
    Entry{"path", &newPath},
};

} // namespace

std::span<const Entry> Entries() {
    return kEntries;
}

} // namespace document::ElementFactory
