#include "editor/lettering/CraftingFontProvider.h"

#include "document/lettering/TextShaper.h"
#include "gfx/Canvas.h"
#include "gfx/PngEncoder.h"

#include <cmath>

namespace editor {

namespace {

constexpr float kStartSize = 20;
constexpr float kInkHeight = 32;

struct Ink {
    gfx::Path path;
    std::optional<gfx::Rect> bounds;
};

// The shaped text's glyph outlines on one path, origin on the first baseline.
Ink MeasureInk(const document::TextShaper& shaper, const std::string& text, float size) {
    Ink ink;
    const document::TextShaper::Result shaped = shaper.Shape(text, size);
    for (std::size_t i = 0; i < shaped.Codepoints.size(); ++i) {
        std::optional<gfx::Path> glyph =
            shaper.Typeface()->glyphPath(static_cast<std::uint16_t>(shaped.Codepoints[i] & 0xFFFF), size);
        if (!glyph) continue;
        ink.path.addPath(*glyph, gfx::Matrix::translate(shaped.Points[i].x, shaped.Points[i].y));
    }
    ink.bounds = ink.path.computeTightBounds();
    return ink;
}

} // namespace

gfx::Bitmap CraftingFontProvider::DrawSample(const gfx::TypefacePtr& typeface, const QString& text) {
    if (!typeface) return {};
    const document::TextShaper shaper(typeface);
    const std::string utf8 = text.toStdString();
    float size = kStartSize;
    Ink ink = MeasureInk(shaper, utf8, size);
    // Three steps bring the ink's height near 32 pixels; the fourth measures.
    for (int step = 0; step < 3 && ink.bounds && ink.bounds->height() > 0; ++step) {
        size = std::floor(size * kInkHeight / ink.bounds->height());
        ink = MeasureInk(shaper, utf8, size);
    }
    if (!ink.bounds || !(ink.bounds->height() > 0) || !(size > 0))
        return gfx::Bitmap::make(1, 1, gfx::ColorType::ARGB32Premul);
    const gfx::Rect box = *ink.bounds;
    const int width = int(std::ceil(box.width())) + 2;
    const int height = int(std::ceil(box.height())) + 2;
    gfx::Bitmap bitmap = gfx::Bitmap::make(width, height, gfx::ColorType::ARGB32Premul);
    if (bitmap.isNull()) return bitmap;
    gfx::Canvas canvas(bitmap);
    gfx::Paint paint;
    paint.setStyle(gfx::Paint::Style::Fill);
    paint.setColor(gfx::kColorBlack);
    paint.setAntiAlias(true);
    canvas.translate(float(width) / 2 - (box.width() / 2 + box.left), float(height) / 2 - (box.height() / 2 + box.top));
    canvas.drawPath(ink.path, paint);
    return bitmap;
}

shell::ImageSource CraftingFontProvider::MakeImage(const gfx::TypefacePtr& typeface, const QString& text) {
    const gfx::Bitmap bitmap = DrawSample(typeface, text);
    if (bitmap.isNull()) return {};
    const auto png = gfx::PngEncoder::encode(bitmap, {gfx::PngEncoderOptions::kFilterSub, 1});
    if (!png) return {};
    return shell::ImageSource::Publish(QByteArray(reinterpret_cast<const char*>(png->data()), qsizetype(png->size())));
}

} // namespace editor
