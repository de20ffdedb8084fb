#pragma once
// The layers of the editor canvas under the selection box: backdrop, canvas
// sheet, grid and the document's elements. A content snapshot owns a copy of
// the document, so a worker can draw it while the user edits the original.
#include "gfx/Matrix.h"
#include "gfx/Paint.h"

#include <memory>

namespace gfx {
class Canvas;
}
namespace document {
class ICraftingDocument;
}

namespace editor {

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
};

namespace EditorCanvasLayers {

// Width in canvas units of a line that looks 0.94488198 dips wide on screen.
float ThinLineWidth(float displayDensity, float scaleX);
// Clears the view with the backdrop and draws sheet, grid and elements.
void Draw(gfx::Canvas& canvas, const EditorCanvasContent& content);
void DrawBackgroundAndGrid(gfx::Canvas& canvas, const EditorCanvasContent& content);
void DrawGrid(gfx::Canvas& canvas, const EditorCanvasContent& content);
void DrawElements(gfx::Canvas& canvas, const EditorCanvasContent& content);

} // namespace EditorCanvasLayers

} // namespace editor
