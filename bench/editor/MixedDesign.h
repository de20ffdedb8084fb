#pragma once
// Lettering and drawings added to a design of paths, so that a selection of
// it offers every kind of element panel.
#include "../../tests/document/LetteringTestHelper.h"

#include "document/ICraftingDocument.h"
#include "document/PathProperties.h"

namespace editor_bench {

// count pieces of "Ab" lettering and count 4 x 3 mm drawings on a 20 mm grid.
inline void AddLetteringAndDrawings(document::ICraftingDocument& doc, int count) {
    doc.SetCraftingLetteringHelper(std::make_shared<document::test::DejaVuLetteringHelper>());
    document::PathProperties cut;
    for (int i = 0; i < count; ++i) {
        doc.AddLettering("Ab", document::test::letteringProperties("8"), cut, {255, 255, 255});
        doc.AddEmbeddedSvg("<svg xmlns='http://www.w3.org/2000/svg' width='4mm' height='3mm' viewBox='0 0 4 3'>"
                           "<rect width='4' height='3' fill='#20a040'/></svg>",
                           std::nullopt, document::CraftingMatrix(1, 0, 0, 1, float(i % 10) * 20, float(i / 10) * 20));
    }
}

} // namespace editor_bench
