#include "editor/output/PrintAndCutPdf.h"

#include "document/CraftingExtensions.h"
#include "geometry/rendering/DrawElements.h"
#include "gfx/Canvas.h"
#include "gfx/PdfDocument.h"
#include "shell/II18n.h"

#include <QDateTime>

#include <stdexcept>
#include <vector>

namespace editor::PrintAndCutPdf {
namespace {

float Points(double mm) { return static_cast<float>(mm / 25.4 * 72.0); }

} // namespace

PdfStream CreatePdfAsStream(float widthInMm, float heightInMm, bool isPortraitNotLandscape,
                            std::span<document::ICraftingDocumentElement* const> printingElements,
                            const shell::II18n& i18n) {
    const MarginsInMm margins = isPortraitNotLandscape ? marginInMm_Portrait : marginInMm_Landscape;
    const auto [left, top, right, bottom] = margins;
    const gfx::Rect content = gfx::Rect::fromLTRB(Points(left), Points(top), Points(widthInMm - right),
                                                  Points(heightInMm - bottom));

    gfx::PdfDocument pdf;
    pdf.setMetadata({i18n.GetString(QStringLiteral("crafting_pdf_metadata_producer")), QDateTime::currentDateTime()});
    gfx::Canvas* canvas = pdf.beginPage(Points(widthInMm), Points(heightInMm));
    if (!canvas)
        throw std::invalid_argument("the sheet size is not a page size");
    canvas->clipRect(content);
    // Millimetres from the page's corner, not the content's; the clip stays.
    canvas->setMatrix(gfx::Matrix::scale(Points(1), Points(1)));

    std::vector<document::ElementAndTransform> pairs;
    pairs.reserve(printingElements.size());
    for (document::ICraftingDocumentElement* element : printingElements)
        pairs.emplace_back(element, document::CraftingExtensions::GetTotalMatrix(element));
    geometry::CanvasDrawParams params;
    params.IsAntialiased = true;
    const auto identity = [](float value) { return value; };
    params.UnitConversion = geometry::CanvasDrawParams::UnitConversionFunctions(identity, identity);
    geometry::CraftingExtensions::DrawElements(std::span<const document::ElementAndTransform>(pairs), *canvas, params);
    DrawPrintCornerMarkers(*canvas, widthInMm, heightInMm, isPortraitNotLandscape);
    pdf.close();

    const std::vector<std::uint8_t>& bytes = pdf.bytes();
    return {QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())), margins};
}

void DrawPrintCornerMarkers(gfx::Canvas& canvas, float width, float height, bool isPortraitNotLandscape) {
    gfx::Paint line(gfx::colorARGB(0xFF, 0, 0, 0));
    line.setStyle(gfx::Paint::Style::Stroke);
    line.setStrokeWidth(0.5f);
    gfx::Paint fill(gfx::colorARGB(0xFF, 0, 0, 0));

    const float innerLeft = 10, innerTop = 10;
    const float innerRight = isPortraitNotLandscape ? width - 10 : width - 20;
    const float innerBottom = isPortraitNotLandscape ? height - 20 : height - 10;
    const float x0 = innerLeft - 1, y0 = innerTop - 1, x1 = innerRight + 1, y1 = innerBottom + 1;
    const float arm = 11;

    canvas.drawLine(x0, y0, x0 + arm, y0, line);
    canvas.drawLine(x0, y0, x0, y0 + arm, line);
    gfx::Path triangle;
    triangle.moveTo(22, 9).lineTo(22, 12).lineTo(25, 9).close();
    canvas.drawPath(triangle, fill);
    canvas.drawLine(x1, y0, x1 - arm, y0, line);
    canvas.drawLine(x1, y0, x1, y0 + arm, line);
    canvas.drawLine(x0, y1, x0 + arm, y1, line);
    canvas.drawLine(x0, y1, x0, y1 - arm, line);
    canvas.drawLine(x1, y1, x1 - arm, y1, line);
    canvas.drawLine(x1, y1, x1, y1 - arm, line);
}

} // namespace editor::PrintAndCutPdf
