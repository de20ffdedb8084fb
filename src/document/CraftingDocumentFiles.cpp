// Saving and opening the document as kyx text.
#include "document/CraftingDocument.h"
#include "document/kyx/KyxDocumentReader.h"
#include "document/kyx/KyxDocumentWriter.h"

namespace document {

void CraftingDocument::OpenKYX(std::istream& stream) {
    // Everything is read before the document changes, so a failure leaves it as it was.
    KyxDocumentReader::Result read = KyxDocumentReader::Read(stream);
    _rootElement->ReplaceChildren(std::move(read.elements));
    _widthInMm = read.widthInMm;
    _heightInMm = read.heightInMm;
    m_keptThumbnail = KyxDocumentWriter::KeepReadThumbnail(*_rootElement, std::move(read.drawnAttributes),
                                                            std::move(read.text), read.rootNameOffset);
}

void CraftingDocument::SaveKYX(std::ostream& stream, bool useSingleQuote) {
    KyxDocumentWriter::Write(stream, *_rootElement, _widthInMm, _heightInMm, useSingleQuote, m_keptThumbnail);
}

} // namespace document
