#pragma once
// The layers of the editor canvas under the selection box: backdrop, canvas
// sheet, grid, step-and-repeat preview and the document's elements. A content
// snapshot owns a copy of the document and the view settings as values, so a
// worker can draw it while the user edits the original.
#include "editor/viewmodel/MultiplySelectionEnum.h"
#include "geometry/rendering/CanvasDrawParams.h"
#include "gfx/Matrix.h"
#include "gfx/Paint.h"
#include "gfx/Rect.h"

#include <functional>
#include <memory>
#include <optional>

namespace gfx {
class Canvas;
}
namespace document {
class ICraftingDocument;
class ICraftingDocumentElement;
}

namespace editor {

// The step-and-repeat settings the preview reads.
struct MultiplyPreview {
    MultiplySelectionEnum state = MultiplySelectionEnum::None;
    int horizontalRepeats = 2;
    float horizontalSize = 100;
    int verticalRepeats = 2;
    float verticalSize = 100;
    bool horizontalMirrorOn = false;
    bool verticalMirrorOn = false;
    friend bool operator==(const MultiplyPreview&, const MultiplyPreview&) = default;
};

struct EditorCanvasContent {
    std::shared_ptr<document::ICraftingDocument> document; // none: no elements
    gfx::Matrix paintMatrix;                                // canvas millimetres to view pixels
    int widthInPixels = 0;
    int heightInPixels = 0;
    float displayDensity = 1;
    float sheetWidth = 300;
    float sheetHeight = 300;
    gfx::Color backdrop = gfx::kColorWhite;
    gfx::Color sheet = gfx::kColorWhite;
    bool gridVisible = true;
    gfx::Color gridColor = 0xFF7092BEu;
    float gridSize = 10;
    bool gridElementOutside = false;
    MultiplyPreview multiply;
};

namespace EditorCanvasLayers {

// Width in canvas units of a line that looks 0.94488198 dips wide on screen.
float ThinLineWidth(float displayDensity, float scaleX);
// Four times as wide.
float ThickLineWidth(float displayDensity, float scaleX);
// Clears the view with the backdrop and draws sheet, grid, preview and elements.
void Draw(gfx::Canvas& canvas, const EditorCanvasContent& content);
// The sheet, its grid and the step-and-repeat lines and copies under the
// canvas's matrix (canvas units). With `only`, lines that miss that part of
// the sheet (canvas units) are left out.
void DrawBackgroundAndGrid(gfx::Canvas& canvas, const EditorCanvasContent& content,
                           std::optional<gfx::Rect> only = std::nullopt);
void DrawSheetAndLines(gfx::Canvas& canvas, const EditorCanvasContent& content, std::optional<gfx::Rect> only);
void DrawGrid(gfx::Canvas& canvas, const EditorCanvasContent& content, std::optional<gfx::Rect> only = std::nullopt);
void DrawHorizontalLines(gfx::Canvas& canvas, const EditorCanvasContent& content);
void DrawVerticalLines(gfx::Canvas& canvas, const EditorCanvasContent& content);
void DrawTiles(gfx::Canvas& canvas, const EditorCanvasContent& content);
// Each step-and-repeat copy with the matrix it is drawn with; copies live
// only for the call.
void ForEachMultiplyCopy(const EditorCanvasContent& content,
                         const std::function<void(const document::ICraftingDocumentElement& copy,
                                                  const gfx::Matrix& matrix)>& visit);
void DrawMultiplyDuplicates(gfx::Canvas& canvas, const EditorCanvasContent& content);
void DrawElementsForMultiply(gfx::Canvas& canvas, const gfx::Matrix& matrix,
                             const document::ICraftingDocumentElement& copy);
void DrawElements(gfx::Canvas& canvas, const EditorCanvasContent& content);
// The drawing parameters of the elements at a scale (pixels per canvas unit).
geometry::CanvasDrawParams ElementDrawParams(float scaleX, float displayDensity);
gfx::Matrix FlipHorizontal(gfx::Matrix matrix);
gfx::Matrix FlipVertical(gfx::Matrix matrix);

} // namespace EditorCanvasLayers

} // namespace editor
