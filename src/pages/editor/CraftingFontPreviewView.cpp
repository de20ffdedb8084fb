#include "pages/editor/CraftingFontPreviewView.h"

#include "gfx/GlyphRun.h"
#include "gfx/Paint.h"
#include "gfx/QtInterop.h"

#include <cmath>
#include <exception>

namespace editor {

CraftingFontPreviewView::CraftingFontPreviewView(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void CraftingFontPreviewView::SetSource(CraftingFontItem* source) {
    if (m_source == source) return;
    m_source = source;
    emit SourceChanged();
    update();
}

void CraftingFontPreviewView::SetTextColor(const QColor& color) {
    if (m_textColor == color) return;
    m_textColor = color;
    emit TextColorChanged();
    update();
}

QString CraftingFontPreviewView::FontSample() const {
    const QString own = m_source ? m_source->FontSample() : QString();
    if (!own.trimmed().isEmpty()) return own;
    const QString fallback = m_source ? m_source->FontSampleFallback() : QString();
    return fallback.trimmed().isEmpty() ? QStringLiteral("Font Sample") : fallback;
}

void CraftingFontPreviewView::paint(QPainter* painter) {
    if (!m_source || !m_source->Font() || !m_source->Font()->TypefaceMaker) return;
    gfx::TypefacePtr typeface;
    try {
        // Made per paint: a font whose file went away draws nothing.
        typeface = m_source->Font()->TypefaceMaker();
    } catch (const std::exception&) {
        return;
    }
    if (!typeface) return;
    // In the pixels of the item's texture, which follow the screen's ratio.
    const QTransform toPixels = painter->deviceTransform();
    const float density = static_cast<float>(std::hypot(toPixels.m11(), toPixels.m12()));
    if (!(density > 0)) return;
    const float width = static_cast<float>(std::round(this->width() * density));
    const float height = static_cast<float>(std::round(this->height() * density));

    const TypefaceMeasurer measurer(typeface);
    // A face without the sample's letters (another script's, symbols) shows
    // letters it has, never a row of empty boxes; looked for once a sample.
    const QString wanted = FontSample();
    if (m_drawableFor != std::make_pair(m_source->Name(), wanted)) {
        m_drawableFor = {m_source->Name(), wanted};
        m_drawable = DrawableSample(measurer, wanted, m_source->Name());
    }
    const QString sample = m_drawable.isEmpty() ? wanted : m_drawable;
    // The fit gets 2 pixels less than the area; centring uses the whole height.
    m_lastFit = m_cache.Get(measurer, m_source->Name(), sample, density * kPreferredTextSize, width, height - 2);
    const float baseline = height * 0.5f - (m_lastFit.TextBounds.height() * 0.5f + m_lastFit.TextBounds.top);

    std::unique_ptr<gfx::Canvas> canvas = gfx::makePainterCanvas(*painter);
    canvas->scale(1 / density, 1 / density);
    gfx::Paint paint;
    paint.setAntiAlias(true);
    paint.setStyle(gfx::Paint::Style::Fill);
    paint.setColor(m_textColor.rgba());
    const gfx::GlyphRun run{m_lastFit.TextToShow.toStdString(), gfx::Font{typeface, m_lastFit.TextSize}, {0, baseline},
                            gfx::TextAlign::Left};
    canvas->drawPath(run.path(), paint);
    canvas->flush();
}

} // namespace editor
