#include "document/GroupElement.h"

#include "document/ElementListCopy.h"

#include <algorithm>

namespace document {

ICraftingDocumentElement* GroupElement::Add(std::unique_ptr<ICraftingDocumentElement> elem) {
    elem->SetParent(this);
    m_children.push_back(std::move(elem));
    return m_children.back().get();
}

bool GroupElement::IsHidden() const {
    return std::all_of(m_children.begin(), m_children.end(), [](const auto& child) { return child->IsHidden(); });
}

bool GroupElement::IsLocked() const {
    return std::all_of(m_children.begin(), m_children.end(), [](const auto& child) { return child->IsLocked(); });
}

std::unique_ptr<ICraftingDocumentElement> GroupElement::Clone() const {
    auto copy = std::make_unique<GroupElement>();
    copy->m_transform = m_transform;
    copy->m_name = m_name;
    copy->m_isAttached = m_isAttached;
    copy->m_isExpanded = m_isExpanded;
    copy->m_children = CloneElementList(m_children, copy.get());
    return copy;
}

} // namespace document
