#pragma once
// The print-and-cut sheet: printing elements on one PDF page inside fixed
// margins, with the corner markers the cutter's camera looks for. The page
// draws in millimetres from its top-left corner.
#include "document/ICraftingDocumentElement.h"

#include <QByteArray>

#include <array>
#include <optional>
#include <span>

namespace gfx {
class Canvas;
}
namespace shell {
class II18n;
}

namespace editor::PrintAndCutPdf {

// Left, top, right, bottom in millimetres.
using MarginsInMm = std::array<float, 4>;

// The wide margin lies along the bottom of a portrait sheet and the right of a landscape one.
inline constexpr MarginsInMm marginInMm_Portrait{9, 9, 9, 19};
inline constexpr MarginsInMm marginInMm_Landscape{9, 9, 19, 9};

struct PdfStream {
    // The complete one-page file; the caller owns it.
    QByteArray stream;
    // The margins the page used; always set.
    std::optional<MarginsInMm> margins;
};

// Elements are placed on the sheet in millimetres already. Drawing is clipped
// to the sheet less its margins. Throws what drawing throws; nothing is kept.
PdfStream CreatePdfAsStream(float widthInMm, float heightInMm, bool isPortraitNotLandscape,
                            std::span<document::ICraftingDocumentElement* const> printingElements,
                            const shell::II18n& i18n);

// Two 11 mm lines at each corner of the content rectangle and a small
// triangle beside the top-left one; the canvas counts millimetres.
void DrawPrintCornerMarkers(gfx::Canvas& canvas, float width, float height, bool isPortraitNotLandscape);

} // namespace editor::PrintAndCutPdf
