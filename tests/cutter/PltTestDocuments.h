#pragma once
// Documents for plot tests, built through the document model's own API.
#include "document/CraftingDocument.h"
#include "document/GroupElement.h"
#include "document/PathElement.h"
#include "document/RootElement.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cutter::test {

class PlotDocument {
public:
    PlotDocument() { m_document->SetupEmptyDocument(300, 300); }

    const document::ICraftingDocument& get() const { return *m_document; }

    // Adds a path to the root, or to the given group.
    document::PathElement& addPath(const std::string& d,
                                   document::CraftingPathType type = document::CraftingPathType::cut,
                                   std::optional<document::CraftingMatrix> transform = std::nullopt,
                                   document::GroupElement* group = nullptr) {
        auto path = std::make_unique<document::PathElement>();
        path->SetPathD(d);
        path->SetPathType(type);
        path->SetTransform(transform);
        document::PathElement* raw = path.get();
        if (group)
            group->Add(std::move(path));
        else
            root().Add(std::move(path));
        return *raw;
    }

    // Adds a group to the root, or to the given group.
    document::GroupElement& addGroup(std::optional<document::CraftingMatrix> transform,
                                     document::GroupElement* parent = nullptr) {
        auto group = std::make_unique<document::GroupElement>();
        group->SetTransform(transform);
        document::GroupElement* raw = group.get();
        if (parent)
            parent->Add(std::move(group));
        else
            root().Add(std::move(group));
        return *raw;
    }

    // The first path element of the document, as the plot code sees it.
    const document::ICraftingDocumentPathElement& firstPath() const {
        for (const document::ElementAndTransform& item : m_document->ElementsAndTransforms()) {
            if (auto* path = dynamic_cast<const document::ICraftingDocumentPathElement*>(item.first)) return *path;
        }
        throw std::logic_error("no path in the document");
    }

private:
    document::RootElement& root() { return dynamic_cast<document::RootElement&>(*m_document->RootElement()); }

    std::unique_ptr<document::ICraftingDocument> m_document = document::CraftingDocument::Create();
};

inline document::CraftingMatrix translation(float x, float y) {
    return {1, 0, 0, 1, x, y};
}

} // namespace cutter::test
