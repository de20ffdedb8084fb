#pragma once
// Lettering in tests uses one known font file, whatever the machine has installed.
#include "document/CraftingDocument.h"
#include "document/ICraftingLetteringHelper.h"
#include "document/lettering/LetteringElement.h"

#include <memory>

namespace document::test {

inline constexpr const char* kDejaVuSansPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class DejaVuLetteringHelper final : public ICraftingLetteringHelper {
public:
    gfx::TypefacePtr TypefaceFromFamilyName(std::string_view, std::string_view) override { return typeface(); }
    static gfx::TypefacePtr typeface() {
        static const gfx::TypefacePtr face = gfx::Typeface::fromFile(kDejaVuSansPath);
        return face;
    }
};

inline void installDejaVuLetteringHelper() {
    CraftingDocument().SetCraftingLetteringHelper(std::make_shared<DejaVuLetteringHelper>());
}

inline LetteringProperties letteringProperties(const char* size = "10", LetteringAlignment alignment = LetteringAlignment::left,
                                               std::int32_t gap = 0, double lineHeight = 1.0) {
    LetteringProperties p;
    p.FontFamilyKey = "DejaVu Sans";
    p.FontStyleKey = "Book";
    p.SizeInMm = *core::Decimal::parse(size);
    p.Gap = gap;
    p.LineHeight = lineHeight;
    p.Alignment = alignment;
    return p;
}

inline std::unique_ptr<LetteringElement> makeLettering(std::string_view text, const LetteringProperties& properties) {
    auto lettering = std::make_unique<LetteringElement>();
    lettering->SetLetteringProperties(text, properties);
    return lettering;
}

} // namespace document::test
