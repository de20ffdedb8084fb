#pragma once
// Reads a whole kyx text into new elements and the canvas size, touching no
// document: the caller installs the result only when everything was read.
#include "document/ICraftingDocumentElement.h"
#include "document/StreamBytes.h"

#include <cstddef>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace document::KyxDocumentReader {

struct Result {
    ElementList elements;
    float widthInMm = 0;
    float heightInMm = 0;
    // The root's content-size and thumbnail attributes that are present, in
    // the order they are written.
    std::vector<std::pair<std::string, std::string>> drawnAttributes;
    // The file's text as it came, and where its root's name starts: a kept
    // thumbnail is checked against it at the first save.
    std::shared_ptr<const StreamBuffer> text;
    std::size_t rootNameOffset = 0;
};

// Deeper trees are refused as undecodable rather than read recursively.
inline constexpr int kMaxNestingDepth = 256;
// Larger files are refused before they are read. Far above any real project
// (a design with a large photo is about 10 MB), low enough that a wrong or
// endless input cannot take all memory.
inline constexpr std::size_t kMaxFileBytes = std::size_t(1) << 30;
inline constexpr std::string_view kTooLarge = "Failed in OpenKYX - the file is larger than 1 GiB.";

// While Read reads elements on this thread: an attribute value (or its end,
// from `parsedValue` on) that stands in the file's text as it is, as a part
// of that text, which it keeps; none otherwise. A picture's data is then held
// once, not copied out of the file's text. The data of an image (its first
// xlink:href, when it starts as a PNG or JPEG data URI) is read only through
// this: a long one is not in the parsed tree but for its first 64 bytes.
struct SharedValue {
    std::shared_ptr<const void> owner;
    std::string_view text;
};
std::optional<SharedValue> ShareValue(const char* parsedValue);

// Every failure is a CraftingDocumentOpenSaveException; a bad number or Base64
// text is carried nested inside it (std::rethrow_if_nested).
Result Read(std::istream& stream);

} // namespace document::KyxDocumentReader
