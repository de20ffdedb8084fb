#include "editor/canvas/EditorCanvasContent.h"

#include "document/CraftingExtensions.h"
#include "document/CraftingMatrix.h"
#include "document/ICraftingDocument.h"
#include "document/ICraftingDocumentElement.h"
#include "document/ICraftingElementDrawable.h"
#include "geometry/rendering/CanvasDrawParamsExtensions.h"
#include "gfx/Canvas.h"
#include "gfx/Path.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace editor::EditorCanvasLayers {
namespace {

constexpr gfx::Color PreviewBlue = 0xFF0000FFu;
constexpr gfx::Color InvalidGridRed = 0xFFFF0000u;

gfx::Paint LinePaint(gfx::Color color, float width) {
    gfx::Paint paint(color);
    paint.setStyle(gfx::Paint::Style::Stroke);
    paint.setStrokeWidth(width);
    paint.setStrokeCap(gfx::Paint::Cap::Butt);
    paint.setAntiAlias(true);
    return paint;
}

// Collects lines into one path; with a region, lines missing it are dropped.
class Lines {
public:
    Lines(std::optional<gfx::Rect> only, float width)
        : m_only(only ? std::optional(only->outset(width, width)) : std::nullopt) {}
    void add(float x0, float y0, float x1, float y1) {
        if (m_only && !m_only->intersects(gfx::Rect::fromLTRB(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1),
                                                              std::max(y0, y1))))
            return;
        m_path.moveTo(x0, y0).lineTo(x1, y1);
    }
    // A line as the rectangle it covers, to be filled.
    void addBar(const gfx::Rect& bar) {
        if (m_only && !m_only->intersects(bar)) return;
        m_path.moveTo(bar.left, bar.top).lineTo(bar.right, bar.top).lineTo(bar.right, bar.bottom);
        m_path.lineTo(bar.left, bar.bottom).close();
    }
    void draw(gfx::Canvas& canvas, const gfx::Paint& paint) const {
        if (!m_path.isEmpty())
            canvas.drawPath(m_path, paint);
    }

private:
    std::optional<gfx::Rect> m_only;
    gfx::Path m_path;
};

float ScaleOf(const gfx::Canvas& canvas) { return canvas.getTotalMatrix().getScaleX(); }

// Lines of a whole number of device pixels whose edges fall on pixel edges,
// filled as rectangles, so every grid line shows the same width at any scale
// (at 1.5 a stroke of 1.4 pixels covers two or three by where it falls, and
// a hairline at a pixel's centre still bleeds into its neighbours). Only
// under a matrix that scales and moves; any other keeps the strokes.
class PixelSnap {
public:
    PixelSnap(const gfx::Matrix& total, float width) : m_total(total) {
        const float scale = total.getScaleX();
        m_on = total.getSkewX() == 0 && total.getSkewY() == 0 && !total.hasPerspective() && scale > 0 &&
               total.getScaleY() == scale && std::isfinite(scale) && std::isfinite(width) && width > 0;
        if (!m_on) {
            m_width = width;
            return;
        }
        m_pixels = std::max(1.0f, std::round(width * scale));
        m_width = m_pixels / scale;
    }
    bool on() const { return m_on; }
    float width() const { return m_width; }
    float x(float at) const { return snap(at, m_total.getScaleX(), m_total.getTranslateX()); }
    float y(float at) const { return snap(at, m_total.getScaleY(), m_total.getTranslateY()); }

private:
    float snap(float at, float scale, float translate) const {
        if (!m_on) return at;
        const float device = at * scale + translate;
        // An odd width is centred on a pixel, an even one on a pixel edge.
        const bool odd = std::fmod(m_pixels, 2.0f) == 1;
        const float snapped = odd ? std::floor(device) + 0.5f : std::round(device);
        return (snapped - translate) / scale;
    }

    gfx::Matrix m_total;
    bool m_on = false;
    float m_pixels = 1;
    float m_width = 0;
};

} // namespace

float ThinLineWidth(float displayDensity, float scaleX) { return displayDensity * 0.94488198f / scaleX; }

float ThickLineWidth(float displayDensity, float scaleX) { return displayDensity * 3.7795279f / scaleX; }

geometry::CanvasDrawParams ElementDrawParams(float scaleX, float displayDensity) {
    geometry::CanvasDrawParams params;
    params.IsAntialiased = true;
    // Only the horizontal length of a view pixel matters to the conversion.
    const float toDocument = scaleX != 0 ? 1 / scaleX : 0;
    geometry::CanvasDrawParamsExtensions::SetupUnitConversion(
        params, [toDocument](gfx::Point view) { return view * toDocument; }, displayDensity);
    return params;
}

void Draw(gfx::Canvas& canvas, const EditorCanvasContent& content) {
    canvas.clear(content.backdrop);
    DrawBackgroundAndGrid(canvas, content);
    DrawElements(canvas, content);
}

void DrawBackgroundAndGrid(gfx::Canvas& canvas, const EditorCanvasContent& content, std::optional<gfx::Rect> only) {
    const int saved = canvas.save();
    canvas.setMatrix(content.paintMatrix);
    DrawSheetAndLines(canvas, content, only);
    DrawMultiplyDuplicates(canvas, content);
    canvas.restoreToCount(saved);
}

void DrawSheetAndLines(gfx::Canvas& canvas, const EditorCanvasContent& content, std::optional<gfx::Rect> only) {
    canvas.drawRect(gfx::Rect::fromLTRB(0, 0, content.sheetWidth, content.sheetHeight), gfx::Paint(content.sheet));
    DrawGrid(canvas, content, only);
    DrawHorizontalLines(canvas, content);
    DrawVerticalLines(canvas, content);
    DrawTiles(canvas, content);
}

void DrawGrid(gfx::Canvas& canvas, const EditorCanvasContent& content, std::optional<gfx::Rect> only) {
    if (!content.gridVisible)
        return;
    const PixelSnap snap(canvas.getTotalMatrix(), ThinLineWidth(content.displayDensity, ScaleOf(canvas)));
    const float width = snap.width();
    gfx::Paint paint = LinePaint(content.gridElementOutside ? InvalidGridRed : content.gridColor, width);
    if (snap.on()) paint.setStyle(gfx::Paint::Style::Fill);
    const float g = content.gridSize;
    const float w = content.sheetWidth;
    const float h = content.sheetHeight;
    Lines lines(only, width);
    const float half = width / 2;
    const auto vertical = [&](float x) {
        if (!snap.on()) return lines.add(x, 0, x, h);
        lines.addBar(gfx::Rect::fromLTRB(snap.x(x) - half, 0, snap.x(x) + half, h));
    };
    const auto horizontal = [&](float y) {
        if (!snap.on()) return lines.add(0, y, w, y);
        lines.addBar(gfx::Rect::fromLTRB(0, snap.y(y) - half, w, snap.y(y) + half));
    };
    // A spacing that is not a positive number, or that is closer than a pixel
    // on screen, would never end the loops (a float sum stops moving) or only
    // paint the sheet over: then only the border shows. Positions are summed
    // in floats, as every pass places them; the line cap keeps each sum far
    // from the float precision at which it would stall.
    constexpr float MaxLinesPerAxis = 65536;
    const bool drawable = g > 0 && std::isfinite(g) && g * ScaleOf(canvas) >= 1 &&
                          std::max(w, h) / g < MaxLinesPerAxis;
    if (drawable) {
        if (w >= 0)
            for (float x = 0; x <= w; x += g) vertical(x);
        if (h >= 0)
            for (float y = 0; y <= h; y += g) horizontal(y);
    }
    vertical(w);
    horizontal(h);
    lines.draw(canvas, paint);
}

namespace {

// The preview of one axis: two thick lines a step apart and a thin line at
// each repeat. `across` is the sheet's extent across the lines.
void DrawStepLines(gfx::Canvas& canvas, const EditorCanvasContent& content, bool vertical, int repeats, float step,
                   float across) {
    const float scale = ScaleOf(canvas);
    // Lines at a position along the axis, spanning the sheet across it.
    const auto add = [vertical, across](Lines& lines, float at) {
        if (vertical)
            lines.add(at, 0, at, across);
        else
            lines.add(0, at, across, at);
    };
    Lines thick(std::nullopt, 0);
    add(thick, 0);
    add(thick, step);
    thick.draw(canvas, LinePaint(PreviewBlue, ThickLineWidth(content.displayDensity, scale)));
    Lines thin(std::nullopt, 0);
    for (int i = 1; i <= repeats; ++i)
        add(thin, static_cast<float>(i) * step);
    thin.draw(canvas, LinePaint(PreviewBlue, ThinLineWidth(content.displayDensity, scale)));
}

} // namespace

void DrawHorizontalLines(gfx::Canvas& canvas, const EditorCanvasContent& content) {
    const MultiplyPreview& m = content.multiply;
    if (m.state == MultiplySelectionEnum::Horizontal)
        DrawStepLines(canvas, content, true, m.horizontalRepeats, m.horizontalSize, content.sheetHeight);
}

void DrawVerticalLines(gfx::Canvas& canvas, const EditorCanvasContent& content) {
    const MultiplyPreview& m = content.multiply;
    if (m.state == MultiplySelectionEnum::Vertical)
        DrawStepLines(canvas, content, false, m.verticalRepeats, m.verticalSize, content.sheetWidth);
}

void DrawTiles(gfx::Canvas& canvas, const EditorCanvasContent& content) {
    const MultiplyPreview& m = content.multiply;
    if (m.state != MultiplySelectionEnum::Tiles)
        return;
    const float scale = ScaleOf(canvas);
    const float hs = m.horizontalSize;
    const float vs = m.verticalSize;
    Lines thick(std::nullopt, 0);
    thick.add(0, 0, 0, vs);
    thick.add(0, 0, hs, 0);
    thick.add(0, vs, hs, vs);
    thick.add(hs, 0, hs, vs);
    thick.draw(canvas, LinePaint(PreviewBlue, ThickLineWidth(content.displayDensity, scale)));
    const float W = static_cast<float>(m.horizontalRepeats) * hs;
    const float H = static_cast<float>(m.verticalRepeats) * vs;
    Lines thin(std::nullopt, 0);
    for (int i = 1; i <= m.horizontalRepeats; ++i)
        thin.add(static_cast<float>(i) * hs, 0, static_cast<float>(i) * hs, H);
    for (int j = 1; j <= m.verticalRepeats; ++j)
        thin.add(0, static_cast<float>(j) * vs, W, static_cast<float>(j) * vs);
    thin.add(0, 0, W, 0);
    thin.add(0, 0, 0, H);
    thin.draw(canvas, LinePaint(PreviewBlue, ThinLineWidth(content.displayDensity, scale)));
}

gfx::Matrix FlipHorizontal(gfx::Matrix matrix) {
    matrix.set(0, -matrix.get(0));
    matrix.set(1, -matrix.get(1));
    return matrix;
}

gfx::Matrix FlipVertical(gfx::Matrix matrix) {
    matrix.set(3, -matrix.get(3));
    matrix.set(4, -matrix.get(4));
    return matrix;
}

void ForEachMultiplyCopy(const EditorCanvasContent& content,
                         const std::function<void(const document::ICraftingDocumentElement&, const gfx::Matrix&)>& visit) {
    if (!content.document)
        return;
    namespace CraftingExtensions = document::CraftingExtensions;
    std::vector<document::ICraftingDocumentElement*> flagged;
    for (document::ICraftingDocumentElement* element : content.document->Elements())
        if (element->ForMultiply())
            flagged.push_back(element);
    if (flagged.empty())
        return;
    const MultiplyPreview& m = content.multiply;
    const int cols = m.state == MultiplySelectionEnum::Vertical ? 1 : m.horizontalRepeats;
    const int rows = m.state == MultiplySelectionEnum::Horizontal ? 1 : m.verticalRepeats;
    const gfx::Matrix zero = gfx::Matrix::makeAll(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (document::ICraftingDocumentElement* element : flagged) {
        const gfx::Matrix E = CraftingExtensions::GetTotalMatrix(element);
        document::ICraftingDocumentElement* parent = element->Parent();
        const gfx::Matrix parentInverse =
            (parent ? CraftingExtensions::GetTotalMatrix(parent) : gfx::Matrix()).invert().value_or(zero);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                if (r == 0 && c == 0)
                    continue;
                const bool mirroredRow = m.verticalMirrorOn && r % 2 == 1;
                const bool mirroredColumn = m.horizontalMirrorOn && c % 2 == 1;
                const float dy = mirroredRow ? static_cast<float>(r + 1) * m.verticalSize - 2 * E.getTranslateY()
                                             : static_cast<float>(r) * m.verticalSize;
                const float dx = mirroredColumn ? static_cast<float>(c + 1) * m.horizontalSize - 2 * E.getTranslateX()
                                                : static_cast<float>(c) * m.horizontalSize;
                std::unique_ptr<document::ICraftingDocumentElement> copy = element->Clone();
                copy->SetParent(parent);
                CraftingExtensions::TranslateElement(copy.get(), dx, dy);
                gfx::Matrix M = CraftingExtensions::GetTotalMatrix(copy.get());
                if (mirroredColumn)
                    M = FlipHorizontal(M);
                if (mirroredRow)
                    M = FlipVertical(M);
                const gfx::Matrix own = parentInverse * M;
                copy->SetTransform(document::CraftingMatrix(own.getScaleX(), own.getSkewY(), own.getSkewX(),
                                                            own.getScaleY(), own.getTranslateX(),
                                                            own.getTranslateY()));
                visit(*copy, M);
            }
        }
    }
}

void DrawMultiplyDuplicates(gfx::Canvas& canvas, const EditorCanvasContent& content) {
    ForEachMultiplyCopy(content, [&canvas](const document::ICraftingDocumentElement& copy, const gfx::Matrix& matrix) {
        DrawElementsForMultiply(canvas, matrix, copy);
    });
}

void DrawElementsForMultiply(gfx::Canvas& canvas, const gfx::Matrix& matrix,
                             const document::ICraftingDocumentElement& copy) {
    const auto* drawable = dynamic_cast<const document::ICraftingElementDrawable*>(&copy);
    if (!drawable)
        return;
    geometry::CanvasDrawParams params;
    params.IsAntialiased = true;
    params.UseForMultiply = true;
    drawable->Draw(canvas, matrix, params);
}

void DrawElements(gfx::Canvas& canvas, const EditorCanvasContent& content) {
    if (!content.document)
        return;
    const int saved = canvas.save();
    canvas.setMatrix(content.paintMatrix);
    content.document->Draw(canvas, ElementDrawParams(content.paintMatrix.getScaleX(), content.displayDensity));
    canvas.restoreToCount(saved);
}

} // namespace editor::EditorCanvasLayers
