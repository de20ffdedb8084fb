#pragma once
// Writes a whole document as kyx text: the "kyx" root with size, content size,
// thumbnail and namespaces, then the element tree.
#include "document/RootElement.h"

#include <ostream>

namespace document::KyxDocumentWriter {

inline constexpr int kThumbnailSizeInPixels = 256;

void Write(std::ostream& stream, const RootElement& root, float widthInMm, float heightInMm, bool useSingleQuote);

} // namespace document::KyxDocumentWriter
