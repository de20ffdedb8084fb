#pragma once
// Documents shared by the kyx tests and benchmarks.
#include "TreeBuilders.h"

#include "document/CraftingDocument.h"

#include <regex>
#include <string>

namespace document::test {

inline RootElement& rootOf(ICraftingDocument& doc) {
    return dynamic_cast<RootElement&>(*doc.RootElement());
}

inline std::unique_ptr<ICraftingDocument> emptyDocument(float width = 300, float height = 200) {
    auto doc = CraftingDocument::Create();
    doc->SetupEmptyDocument(width, height);
    return doc;
}

// A path with every optional attribute the writer can emit for a perforated cut.
inline std::unique_ptr<PathElement> fullPath() {
    auto path = makePath("M0 0 L40 0 L40 10 Z", CraftingPathType::perforated_cut, CraftingMatrix{1, 0, 0, 1, 5.5f, 7});
    path->SetPenType(std::string("fine"));
    path->SetFill(CraftingDocumentRGB{0x12, 0xab, 0xef});
    path->SetFillRule(FillRule::evenodd);
    path->SetStroke(CraftingDocumentRGB{0, 0, 0});
    path->SetStrokeWidth(0.25f);
    path->SetStrokeCutLength(2.5f);
    path->SetStrokeGapLength(1);
    path->SetGuideColor(CraftingGuideColor::Cyan);
    path->SetMaterialColor(CraftingDocumentRGB{255, 0, 128});
    path->SetName(std::string("Outline"));
    return path;
}

// The thumbnail's Base64 depends on the PNG encoder build; goldens hold "...".
inline std::string withoutThumbnailData(const std::string& text) {
    static const std::regex data("data:image/png;base64,[A-Za-z0-9+/=]*");
    return std::regex_replace(text, data, "data:image/png;base64,...");
}

} // namespace document::test
