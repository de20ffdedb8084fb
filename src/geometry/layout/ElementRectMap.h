#pragma once
// Element to rectangle, iterated in the order keys were first inserted;
// setting an existing key overwrites it in place.
#include "document/ICraftingDocumentElement.h"
#include "gfx/Rect.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace geometry {

class ElementRectMap {
public:
    void Set(document::ICraftingDocumentElement* element, const gfx::Rect& rect) {
        const auto [found, inserted] = m_index.try_emplace(element, m_entries.size());
        if (inserted) m_entries.emplace_back(element, rect);
        else m_entries[found->second].second = rect;
    }
    const gfx::Rect* Find(document::ICraftingDocumentElement* element) const {
        const auto found = m_index.find(element);
        return found == m_index.end() ? nullptr : &m_entries[found->second].second;
    }
    const std::vector<std::pair<document::ICraftingDocumentElement*, gfx::Rect>>& Entries() const { return m_entries; }
    std::size_t size() const { return m_entries.size(); }

private:
    std::vector<std::pair<document::ICraftingDocumentElement*, gfx::Rect>> m_entries;
    std::unordered_map<document::ICraftingDocumentElement*, std::size_t> m_index;
};

} // namespace geometry
