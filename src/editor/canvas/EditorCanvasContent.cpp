#include "editor/canvas/EditorCanvasContent.h"

#include "document/ICraftingDocument.h"
#include "geometry/rendering/CanvasDrawParamsExtensions.h"
#include "gfx/Canvas.h"
#include "gfx/Path.h"

namespace editor::EditorCanvasLayers {

float ThinLineWidth(float displayDensity, float scaleX) { return displayDensity * 0.94488198f / scaleX; }

void Draw(gfx::Canvas& canvas, const EditorCanvasContent& content) {
    canvas.clear(content.backdrop);
    DrawBackgroundAndGrid(canvas, content);
    DrawElements(canvas, content);
}

void DrawBackgroundAndGrid(gfx::Canvas& canvas, const EditorCanvasContent& content) {
    const int saved = canvas.save();
    canvas.setMatrix(content.paintMatrix);
    gfx::Paint sheet(content.sheet);
    canvas.drawRect(gfx::Rect::fromLTRB(0, 0, content.sheetWidth, content.sheetHeight), sheet);
    DrawGrid(canvas, content);
    canvas.restoreToCount(saved);
}

void DrawGrid(gfx::Canvas& canvas, const EditorCanvasContent& content) {
    if (!content.gridVisible)
        return;
    gfx::Paint paint(content.gridElementOutside ? 0xFFFF0000u : content.gridColor);
    paint.setStyle(gfx::Paint::Style::Stroke);
    paint.setStrokeWidth(ThinLineWidth(content.displayDensity, content.paintMatrix.getScaleX()));
    paint.setStrokeCap(gfx::Paint::Cap::Butt);
    paint.setAntiAlias(true);
    const float g = content.gridSize;
    const float w = content.sheetWidth;
    const float h = content.sheetHeight;
    gfx::Path lines;
    // A spacing that is not positive would never end the loops: then only the border shows.
    if (g > 0) {
        if (w >= 0)
            for (float x = 0; x <= w; x += g) lines.moveTo(x, 0).lineTo(x, h);
        if (h >= 0)
            for (float y = 0; y <= h; y += g) lines.moveTo(0, y).lineTo(w, y);
    }
    lines.moveTo(w, 0).lineTo(w, h);
    lines.moveTo(0, h).lineTo(w, h);
    canvas.drawPath(lines, paint);
}

void DrawElements(gfx::Canvas& canvas, const EditorCanvasContent& content) {
    if (!content.document)
        return;
    const int saved = canvas.save();
    canvas.setMatrix(content.paintMatrix);
    geometry::CanvasDrawParams params;
    params.IsAntialiased = true;
    const std::optional<gfx::Matrix> toDocument = content.paintMatrix.invert();
    geometry::CanvasDrawParamsExtensions::SetupUnitConversion(
        params,
        [toDocument](gfx::Point view) { return toDocument ? toDocument->mapPoint(view) : gfx::Point{0, 0}; },
        content.displayDensity);
    content.document->Draw(canvas, params);
    canvas.restoreToCount(saved);
}

} // namespace editor::EditorCanvasLayers
