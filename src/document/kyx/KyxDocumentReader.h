#pragma once
// Reads a whole kyx text into new elements and the canvas size, touching no
// document: the caller installs the result only when everything was read.
#include "document/ICraftingDocumentElement.h"

#include <istream>

namespace document::KyxDocumentReader {

struct Result {
    ElementList elements;
    float widthInMm = 0;
    float heightInMm = 0;
};

// Deeper trees are refused as undecodable rather than read recursively.
inline constexpr int kMaxNestingDepth = 256;

// Every failure is a CraftingDocumentOpenSaveException; a bad number or Base64
// text is carried nested inside it (std::rethrow_if_nested).
Result Read(std::istream& stream);

} // namespace document::KyxDocumentReader
