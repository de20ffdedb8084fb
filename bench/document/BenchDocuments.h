#pragma once
// The wide benchmark design: 50 groups of 99 paths (4,950 elements) of the
// sample shapes, cycling through cut, print, pen and score.
#include "document/CraftingDocument.h"
#include "document/GroupElement.h"
#include "document/PathElement.h"
#include "document/RootElement.h"

#include "BenchShapes.h"

#include <memory>
#include <string>

namespace bench {

inline std::unique_ptr<document::PathElement> makePath(int i) {
    using namespace document;
    constexpr CraftingPathType kTypes[] = {CraftingPathType::cut, CraftingPathType::print, CraftingPathType::pen,
                                           CraftingPathType::score};
    auto path = std::make_unique<PathElement>();
    path->SetPathD(kShapes[i % 3]);
    path->SetPathType(kTypes[i % 4]);
    path->SetFill(CraftingDocumentRGB{200, 30, 30});
    path->SetStroke(CraftingDocumentRGB{0, 0, 0});
    path->SetStrokeWidth(0.3f);
    path->SetName("path " + std::to_string(i));
    path->SetTransform(CraftingMatrix{1, 0, 0, 1, float(i % 70) * 4, float(i / 70) * 4});
    return path;
}

inline std::unique_ptr<document::CraftingDocument> wideDocument() {
    using namespace document;
    auto doc = std::make_unique<CraftingDocument>();
    doc->SetupEmptyDocument(300, 300);
    auto& root = dynamic_cast<RootElement&>(*doc->RootElement());
    int n = 0;
    for (int g = 0; g < 50; ++g) {
        auto group = std::make_unique<GroupElement>();
        group->SetTransform(CraftingMatrix{0.5f, 0, 0, 0.5f, 1, 1});
        for (int p = 0; p < 99; ++p) group->Add(makePath(n++));
        root.Add(std::move(group));
    }
    return doc;
}

} // namespace bench
