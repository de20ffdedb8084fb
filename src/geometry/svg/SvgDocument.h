#pragma once
// An SVG document read with pugixml: the root's size and viewBox, and the
// text handed to the renderer. A document type declaration is accepted only
// when it declares no entities, and it never reaches the renderer; nor does
// any reference other than a data: URI.
#include "geometry/svg/SvgLength.h"
#include "geometry/svg/SvgViewBox.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace geometry::svg {

class SvgDocument;

// A read document, or why none could be read (a sentence for the user).
struct SvgReadResult {
    std::shared_ptr<SvgDocument> document;
    std::string error;
    // Refused only because drawing it would take too long (SvgCosts.h).
    bool tooSlow = false;
};

class SvgDocument {
public:
    // Larger sources are refused before parsing.
    static constexpr std::size_t kMaxSourceBytes = 64u << 20;
    // Deeper element trees are refused, so that no walk over them can run out of stack.
    static constexpr int kMaxNestingDepth = 256;

    // Refuses text that is not XML with an "svg" root, declares entities, nests
    // too deeply, is too large or would take the renderer too long.
    static SvgReadResult Read(std::span<const std::uint8_t> utf8);
    // Read's error for a source above kMaxSourceBytes.
    static std::string TooLargeError();
    // None where Read gives an error.
    static std::shared_ptr<SvgDocument> FromSource(std::span<const std::uint8_t> utf8);

    pugi::xml_node Root() const { return m_xml.document_element(); }

    // 100 % when absent.
    SvgLength Width() const;
    SvgLength Height() const;
    void SetWidth(const SvgLength& length);
    void SetHeight(const SvgLength& length);
    // The empty box when absent or malformed.
    SvgViewBox ViewBox() const;
    void SetViewBox(const SvgViewBox& viewBox);
    SvgAspectRatio AspectRatio() const;

    // The document for the renderer: viewport (0, 0, viewBox width, height)
    // showing the viewBox without scaling, and every reference that is not a
    // data: URI removed.
    std::string RenderText(const SvgViewBox& viewBox) const;

private:
    pugi::xml_document m_xml;
};

} // namespace geometry::svg
