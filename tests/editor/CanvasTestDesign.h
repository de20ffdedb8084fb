#pragma once
// A design with one of every drawable kind (filled and stroked paths,
// lettering, a PNG image, an embedded SVG) spread over a 300 x 200 mm sheet,
// some across tile borders at common zooms and one beyond the sheet.
#include "EditorTestSupport.h"

#include "../document/LetteringTestHelper.h"

#include "document/CraftingExtensions.h"
#include "document/PathProperties.h"
#include "editor/canvas/EditorCanvasContent.h"

#include <QFile>

#include <sstream>
#include "TestPaths.h"

namespace {

inline std::shared_ptr<document::ICraftingDocument> MixedDesign() {
    const std::string paths =
        FilledPath("print", "M40 40 L120 40 L120 120 L40 120 Z", "#d02020") +
        Path("cut", "M170 80 A40 40 0 1 0 250 80 A40 40 0 1 0 170 80 Z") +
        Path("cut", "M-30 150 L20 150 L20 190 L-30 190 Z") + // partly off the sheet
        "<path crafting-type=\"pen\" fill=\"none\" stroke=\"#2050a0\" stroke-width=\"1.2\" "
        "material-color=\"#ffffff\" d=\"M60 185 C 90 120 150 250 280 170\" />";
    auto doc = OpenKyx(paths, 300, 200);
    doc->SetCraftingLetteringHelper(std::make_shared<document::test::DejaVuLetteringHelper>());
    document::PathProperties print;
    print.PathType = document::CraftingPathType::print;
    print.Fill = document::CraftingDocumentRGB{20, 60, 200};
    doc->AddLettering("Tiles", document::test::letteringProperties("24"), print, {255, 255, 255});
    QFile png(testing_support::TestDataPath(QStringLiteral("/document/images/picture-100x50.png")));
    if (png.open(QIODevice::ReadOnly)) {
        std::istringstream stream(png.readAll().toStdString());
        doc->InsertPngOrJpg(stream, std::string("picture"));
    }
    doc->AddEmbeddedSvg("<svg xmlns='http://www.w3.org/2000/svg' width='40mm' height='30mm' viewBox='0 0 40 30'>"
                        "<circle cx='20' cy='15' r='12' fill='#20a040'/><rect x='2' y='2' width='10' height='26' "
                        "fill='none' stroke='#303030' stroke-width='1.5'/></svg>",
                        std::nullopt, document::CraftingMatrix(1, 0, 0, 1, 200, 130));
    // Inserted items arrive selected and centred: place them apart.
    const std::vector<document::ICraftingDocumentElement*> all = doc->Elements().toVector();
    for (document::ICraftingDocumentElement* element : all) {
        const std::string name = element->Name().value_or("");
        if (element->ElementKind() == document::CraftingElementType::lettering)
            document::CraftingExtensions::TranslateElement(element, -60, -10);
        else if (name == "picture")
            document::CraftingExtensions::TranslateElement(element, 60, 40);
        element->SetIsSelected(false);
    }
    return doc;
}

// Content as the canvas hands it to workers, with the paint matrix of a view.
inline editor::EditorCanvasContent ContentOf(std::shared_ptr<document::ICraftingDocument> doc, gfx::Matrix paint,
                                             int width, int height, float density = 1) {
    editor::EditorCanvasContent content;
    content.document = std::move(doc);
    content.paintMatrix = paint;
    content.widthInPixels = width;
    content.heightInPixels = height;
    content.displayDensity = density;
    content.sheetWidth = 300;
    content.sheetHeight = 200;
    content.backdrop = 0xFFE8E8E8u;
    return content;
}

} // namespace
