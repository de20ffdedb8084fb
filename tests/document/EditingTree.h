#pragma once
// Element trees for the editing command tests, written and read as short
// texts: "A G[B C] D" is path A, group G holding B and C, then path D; braces
// mark an attached group ("G{B C}"). Every path is a named 10 mm square, the
// k-th one placed at x = 20 k.
#include "document/CraftingDocument.h"
#include "document/CraftingExtensions.h"
#include "document/GroupElement.h"
#include "document/PathElement.h"
#include "document/RootElement.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace document::test {

class EditingTree {
public:
    explicit EditingTree(std::string_view text) {
        m_document.SetupEmptyDocument(300, 300);
        std::size_t at = 0;
        parseList(text, at, m_document.RootElement());
    }

    CraftingDocument& doc() { return m_document; }
    ICraftingDocumentElement* root() { return m_document.RootElement(); }

    // The first element with the name; null when there is none.
    ICraftingDocumentElement* find(std::string_view name) {
        for (ICraftingDocumentElement* element : m_document.Elements())
            if (element->Name() && *element->Name() == name) return element;
        return nullptr;
    }
    ICraftingDocumentElement* operator[](std::string_view name) {
        if (ICraftingDocumentElement* element = find(name)) return element;
        throw std::out_of_range("no element " + std::string(name));
    }
    PathElement* path(std::string_view name) { return dynamic_cast<PathElement*>((*this)[name]); }
    GroupElement* group(std::string_view name) { return dynamic_cast<GroupElement*>((*this)[name]); }

    // Selects exactly the named leaves (space separated).
    void select(std::string_view names) {
        m_document.SetSelectedNone();
        for (const std::string& name : split(names)) (*this)[name]->SetIsSelected(true);
    }
    std::string selected() {
        std::string names;
        for (ICraftingDocumentElement* element : m_document.SelectedObjects())
            names += (names.empty() ? "" : " ") + element->Name().value_or("?");
        return names;
    }

    // The tree in the notation above; unnamed elements show as "?".
    std::string text() { return dump(root()); }

    // Each leaf by name with three mapped points, which fix its total matrix.
    std::map<std::string, std::vector<gfx::Point>> placements() {
        std::map<std::string, std::vector<gfx::Point>> points;
        for (ICraftingDocumentElement* leaf : CraftingExtensions::GetLeafNodes(root())) {
            const gfx::Matrix total = CraftingExtensions::GetTotalMatrix(leaf);
            points[leaf->Name().value_or("?")] = {total.mapXY(0, 0), total.mapXY(10, 0), total.mapXY(0, 10)};
        }
        return points;
    }

    static std::vector<std::string> split(std::string_view names) {
        std::vector<std::string> parts;
        std::string current;
        for (char c : names) {
            if (c == ' ') {
                if (!current.empty()) parts.push_back(std::move(current));
                current.clear();
            } else {
                current += c;
            }
        }
        if (!current.empty()) parts.push_back(current);
        return parts;
    }

private:
    void parseList(std::string_view text, std::size_t& at, ICraftingDocumentElement* container) {
        while (at < text.size()) {
            const char c = text[at];
            if (c == ' ') {
                ++at;
                continue;
            }
            if (c == ']' || c == '}') {
                ++at;
                return;
            }
            std::string name;
            while (at < text.size() && std::isalnum(static_cast<unsigned char>(text[at]))) name += text[at++];
            if (at < text.size() && (text[at] == '[' || text[at] == '{')) {
                auto group = std::make_unique<GroupElement>();
                group->SetName(name);
                group->SetIsAttached(text[at++] == '{');
                ICraftingDocumentElement* added = addTo(container, std::move(group));
                parseList(text, at, added);
            } else {
                auto path = std::make_unique<PathElement>();
                path->SetName(name);
                const float x = 20.0f * static_cast<float>(m_paths++);
                path->SetPathD("M" + std::to_string(x) + " 0 h10 v10 h-10 Z");
                addTo(container, std::move(path));
            }
        }
    }

    static ICraftingDocumentElement* addTo(ICraftingDocumentElement* container,
                                           std::unique_ptr<ICraftingDocumentElement> element) {
        if (auto* root = dynamic_cast<RootElement*>(container)) return root->Add(std::move(element));
        return dynamic_cast<GroupElement&>(*container).Add(std::move(element));
    }

    static std::string dump(ICraftingDocumentElement* container) {
        std::string out;
        for (const auto& child : container->Children()) {
            if (!out.empty()) out += ' ';
            out += child->Name().value_or("?");
            if (const auto* group = dynamic_cast<const GroupElement*>(child.get())) {
                const bool attached = group->IsAttached();
                out += (attached ? "{" : "[") + dump(child.get()) + (attached ? "}" : "]");
            }
        }
        return out;
    }

    CraftingDocument m_document;
    int m_paths = 0;
};

inline void expectSamePlacements(const std::map<std::string, std::vector<gfx::Point>>& expected,
                                 const std::map<std::string, std::vector<gfx::Point>>& actual) {
    ASSERT_EQ(expected.size(), actual.size());
    for (const auto& [name, points] : expected) {
        ASSERT_TRUE(actual.contains(name)) << name;
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x, actual.at(name)[i].x, 1e-3) << name;
            EXPECT_NEAR(points[i].y, actual.at(name)[i].y, 1e-3) << name;
        }
    }
}

} // namespace document::test
