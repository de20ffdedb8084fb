// Saving and opening the document as kyx text.
#include "document/CraftingDocument.h"
#include "document/kyx/KyxDocumentReader.h"
#include "document/kyx/KyxDocumentWriter.h"

#include <QtGlobal>

#include <chrono>
#include <thread>

namespace document {

namespace {

// Tests slow every read of a design down by this many milliseconds, as a
// picture that Qt's SVG reader is slow over would, and like that reader the
// wait looks at no cancel. Nothing but the tests sets it.
void WaitAsTestsAsk() {
    const int delay = qEnvironmentVariableIntValue("STITCHWORK_TEST_SLOW_READ_MS");
    if (delay > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
}

} // namespace

void CraftingDocument::OpenKYX(std::istream& stream) {
    WaitAsTestsAsk();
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
