#pragma once
// A leaf holding a text with its font and layout settings; the shaped text
// is kept as path data and the element otherwise behaves like a path.
#include "document/PathElementState.h"
#include "document/Sequence.h"
#include "document/kyx/ICraftingElementXml.h"
#include "document/lettering/ICraftingDocumentLetteringElement.h"
#include "gfx/Rect.h"

#include <span>

namespace document {

class LetteringElement final : public PathElementState,
                               public ICraftingDocumentLetteringElement,
                               public ICraftingElementXml {
public:
    LetteringElement() = default;
    LetteringElement& operator=(const LetteringElement&) = delete;

    const gfx::Rect& LetterBounds() const { return m_letterBounds; }
    void SetLetterBounds(const gfx::Rect& bounds) { m_letterBounds = bounds; }

    // Glyph outlines laid out in element space, one per glyph, read lazily;
    // reading to the end sets LetterBounds around the widest line.
    Sequence<gfx::Path> CreateLettering(std::string text, LetteringProperties properties, gfx::Rect bounds);
    // Splits at CR LF, CR and LF; empty lines are kept.
    static std::vector<std::string> SplitLines(std::string_view text);
    static gfx::Path UnionLetteringPaths(std::span<const gfx::Path> paths);

    // File attribute readers: "letter-bounds-left" and then "letter-bounds-width".
    void SetLetteringPosition(std::optional<std::string_view> text);
    void SetLetteringWidth(std::optional<std::string_view> text);

    // ICraftingDocumentLetteringElement
    const std::optional<std::string>& Letters() const override { return m_letters; }
    void SetLetters(std::optional<std::string> letters) override { m_letters = std::move(letters); }
    const LetteringProperties& LetterProperties() const override { return m_letterProperties; }
    void SetLetterProperties(const LetteringProperties& properties) override { m_letterProperties = properties; }
    bool SetLetteringProperties(std::string_view text, const LetteringProperties& properties) override;
    bool SetLetteringProperties(std::string_view text, std::optional<std::string_view> fontFamilyKey,
                                std::optional<std::string_view> fontStyleKey, std::optional<core::Decimal> sizeInMm,
                                std::optional<std::int32_t> gap, std::optional<double> lineHeight,
                                std::optional<LetteringAlignment> alignment) override;
    std::optional<std::vector<gfx::Path>> GetLetteringPaths() override;

    // ICraftingDocumentElement
    std::unique_ptr<ICraftingDocumentElement> Clone() const override;
    CraftingElementType ElementKind() const override { return CraftingElementType::lettering; }

    // ICraftingDocumentPathElement
    // As for a path, and the fill rule too; fill opacity is left as it is.
    void SetPathProperties(const PathProperties& properties, CraftingDocumentRGB materialColor) override;
    Sequence<PathElementSegment> GetSegments(gfx::Matrix matrixToApply) const override;

    // ICraftingElementXml: the stored outline is read as it is, not shaped again.
    void Read(const pugi::xml_node& node) override;
    void Write(KyxXmlWriter& xtw, bool includeChildElements) const override;

private:
    LetteringElement(const LetteringElement&) = default;
    bool layoutGivesGlyphs(const std::string& text, const LetteringProperties& properties);

    std::optional<std::string> m_letters;
    LetteringProperties m_letterProperties;
    gfx::Rect m_letterBounds;
};

} // namespace document
