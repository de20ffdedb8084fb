#include "cloud/files/GlyphImage.h"

#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "gfx/Paint.h"
#include "gfx/PngEncoder.h"
#include "gfx/Typeface.h"
#include "shell/theme/FontRegistry.h"

#include <QFile>
#include <QMutex>

#include <map>
#include <tuple>

namespace cloud::GlyphImage {
namespace {

gfx::TypefacePtr IconFont() {
    QFile file(QStringLiteral(":/fonts/") + QLatin1String(shell::FontRegistry::FontIconsFile));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    return gfx::Typeface::fromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

shell::ImageSource Draw(QChar glyph, const QColor& colour, int size) {
    static const gfx::TypefacePtr font = IconFont();
    if (!font || size <= 0)
        return {};
    const std::uint16_t id = font->glyphForChar(glyph.unicode());
    const std::optional<gfx::Path> path = id ? font->glyphPath(id, float(size)) : std::nullopt;
    const std::optional<gfx::Rect> bounds = path ? path->computeTightBounds() : std::nullopt;
    if (!bounds)
        return {};
    gfx::Bitmap bitmap = gfx::Bitmap::make(size, size, gfx::ColorType::ARGB32Premul);
    gfx::Canvas canvas(bitmap);
    canvas.clear(0);
    canvas.translate(size * 0.5f - bounds->centerX(), size * 0.5f - bounds->centerY());
    gfx::Paint paint(gfx::colorARGB(colour.alpha(), colour.red(), colour.green(), colour.blue()));
    paint.setAntiAlias(true);
    canvas.drawPath(*path, paint);
    const auto png = gfx::PngEncoder::encode(bitmap);
    if (!png)
        return {};
    return shell::ImageSource::Publish(QByteArray(reinterpret_cast<const char*>(png->data()), qsizetype(png->size())));
}

} // namespace

shell::ImageSource Make(QChar glyph, const QColor& colour, int size) {
    static QMutex mutex;
    static std::map<std::tuple<char16_t, QRgb, int>, shell::ImageSource> made;
    const QMutexLocker lock(&mutex);
    const auto key = std::make_tuple(glyph.unicode(), colour.rgba(), size);
    if (const auto found = made.find(key); found != made.end())
        return found->second;
    shell::ImageSource image = Draw(glyph, colour, size);
    if (!image.isNull())
        made.emplace(key, image);
    return image;
}

} // namespace cloud::GlyphImage
