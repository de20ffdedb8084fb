// Lettering commands of the document.
#include "document/CraftingDocument.h"
#include "document/lettering/ICraftingDocumentLetteringElement.h"

#include <cmath>

namespace document {

namespace {

template <typename T>
void dropWhenDifferent(std::optional<T>& common, const T& value) {
    if (common && !(*common == value)) common.reset();
}

} // namespace

bool CraftingDocument::UpdateLettering(std::string_view text, std::optional<std::string_view> font,
                                       std::optional<std::string_view> fontStyle, std::optional<core::Decimal> sizeInMm,
                                       std::optional<std::int32_t> gap, std::optional<double> lineHeight,
                                       std::optional<LetteringAlignment> alignment) {
    bool changed = false;
    for (ICraftingDocumentElement* element : SelectedObjects()) {
        auto* lettering = dynamic_cast<ICraftingDocumentLetteringElement*>(element);
        if (lettering && lettering->SetLetteringProperties(text, font, fontStyle, sizeInMm, gap, lineHeight, alignment))
            changed = true;
    }
    return changed;
}

SelectedLetteringProperties CraftingDocument::GetSelectedLetteringProperties() const {
    SelectedLetteringProperties common;
    bool first = true;
    for (ICraftingDocumentElement* element : SelectedObjects()) {
        const auto* lettering = dynamic_cast<const ICraftingDocumentLetteringElement*>(element);
        if (!lettering) continue;
        const LetteringProperties& p = lettering->LetterProperties();
        if (first) {
            first = false;
            common = {lettering->Letters(), p.FontFamilyKey, p.FontStyleKey, p.SizeInMm, p.Gap, p.LineHeight, p.Alignment};
            continue;
        }
        common.Text.reset();
        if (common.FontFamilyKey && !common.FontFamilyKey->empty() && common.FontFamilyKey != p.FontFamilyKey)
            common.FontFamilyKey.reset();
        if (common.FontStyleKey && common.FontStyleKey != p.FontStyleKey) common.FontStyleKey.reset();
        dropWhenDifferent(common.SizeInMm, p.SizeInMm);
        dropWhenDifferent(common.Gap, p.Gap);
        // NaN differs from everything, itself included.
        if (common.LineHeight && !(*common.LineHeight == p.LineHeight)) common.LineHeight.reset();
        dropWhenDifferent(common.Alignment, p.Alignment);
    }
    return common;
}

} // namespace document
