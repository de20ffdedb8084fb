#pragma once
// Writes a PDF in memory, one page at a time, each page exactly the size asked
// for in points (fractions kept). A page's canvas maps one unit to one point
// with the origin at the top-left corner and y down.
#include "gfx/Canvas.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace gfx {

class PdfDocument {
public:
    // The file's document information; an empty or invalid value is not written.
    struct Metadata {
        QString producer;
        QDateTime creationDate;
    };

    PdfDocument();
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // Ends a page in progress and starts a new one. Null for a size that is
    // not finite and positive, or after close(). Valid until the page ends.
    Canvas* beginPage(float widthInPoints, float heightInPoints);
    void endPage();
    // Ends a page in progress and writes the file. False when there is no page.
    bool close();

    // Applies to the file close() writes.
    void setMetadata(Metadata metadata);

    int pageCount() const;
    // The finished file; empty before a successful close().
    const std::vector<std::uint8_t>& bytes() const;

    struct State;

private:
    std::unique_ptr<State> m_state;
};

} // namespace gfx
