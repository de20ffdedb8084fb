#include "document/RootElement.h"

#include "document/ElementListCopy.h"

namespace document {

ICraftingDocumentElement* RootElement::Add(std::unique_ptr<ICraftingDocumentElement> elem) {
    elem->SetParent(this);
    m_children.push_back(std::move(elem));
    return m_children.back().get();
}

void RootElement::ReplaceChildren(ElementList elements) {
    m_children = std::move(elements);
    for (const auto& child : m_children) child->SetParent(this);
}

std::unique_ptr<RootElement> RootElement::CloneRoot() const {
    auto copy = std::make_unique<RootElement>();
    copy->m_children = CloneElementList(m_children, copy.get());
    return copy;
}

} // namespace document
