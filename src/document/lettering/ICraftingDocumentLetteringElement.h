#pragma once
// A lettering: text, font and layout settings, shaped into its path data.
#include "core/Decimal.h"
#include "document/lettering/LetteringAlignment.h"
#include "document/lettering/LetteringProperties.h"
#include "gfx/Path.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace document {

class ICraftingDocumentLetteringElement {
public:
    virtual ~ICraftingDocumentLetteringElement() = default;

    virtual const std::optional<std::string>& Letters() const = 0;
    virtual void SetLetters(std::optional<std::string> letters) = 0;
    virtual const LetteringProperties& LetterProperties() const = 0;
    virtual void SetLetterProperties(const LetteringProperties& properties) = 0;
    // Re-shapes; true when the element was re-shaped. Blank text or text
    // without any glyph keeps the current letters with the new settings.
    virtual bool SetLetteringProperties(std::string_view text, const LetteringProperties& properties) = 0;
    // Every absent argument is taken from the current settings.
    virtual bool SetLetteringProperties(std::string_view text, std::optional<std::string_view> fontFamilyKey,
                                        std::optional<std::string_view> fontStyleKey,
                                        std::optional<core::Decimal> sizeInMm, std::optional<std::int32_t> gap,
                                        std::optional<double> lineHeight,
                                        std::optional<LetteringAlignment> alignment) = 0;
    // Glyph outlines in element space; none without a lettering helper or a
    // typeface from it.
    virtual std::optional<std::vector<gfx::Path>> GetLetteringPaths() = 0;
};

} // namespace document
