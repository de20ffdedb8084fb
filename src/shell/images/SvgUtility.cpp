#include "shell/images/SvgUtility.h"

#include "geometry/svg/SvgDocument.h"
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "gfx/PngEncoder.h"
#include "gfx/SvgPicture.h"

#include <QDirIterator>
#include <QFile>

#include <cmath>
#include <span>

namespace shell {
namespace {

namespace svg = geometry::svg;

// Every resource path, listed once: resources are linked in and never change.
const QStringList& resourcePaths() {
    static const QStringList paths = [] {
        QStringList all;
        QDirIterator it(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) all.append(it.next());
        return all;
    }();
    return paths;
}

// A length in pixels at 160 per inch; user units and pixels stay as they are.
std::optional<float> toPixels(const svg::SvgLength& length) {
    if (length.IsEmpty) return std::nullopt;
    const float ppi = SvgUtility::kPixelsPerInch;
    switch (length.Type) {
    case svg::SvgUnitType::none:
    case svg::SvgUnitType::user:
    case svg::SvgUnitType::pixel: return length.Value;
    case svg::SvgUnitType::inch: return length.Value * ppi;
    case svg::SvgUnitType::centimetre: return length.Value * ppi / 2.54f;
    case svg::SvgUnitType::millimetre: return length.Value * ppi / 25.4f;
    case svg::SvgUnitType::point: return length.Value * ppi / 72;
    case svg::SvgUnitType::pica: return length.Value * ppi / 6;
    case svg::SvgUnitType::em: return length.Value * 16;
    case svg::SvgUnitType::ex: return length.Value * 8;
    case svg::SvgUnitType::percentage: return std::nullopt;
    }
    return std::nullopt;
}

bool positive(float v) { return std::isfinite(v) && v > 0; }

} // namespace

SvgUtility& SvgUtility::Shared() {
    static SvgUtility shared;
    return shared;
}

QString SvgUtility::FindResource(const QString& name) {
    if (name.isEmpty()) return {};
    QString found;
    for (const QString& path : resourcePaths()) {
        if (!path.endsWith(name, Qt::CaseInsensitive)) continue;
        const qsizetype before = path.size() - name.size() - 1;
        const QChar boundary = path.at(before);
        // ":/" precedes every path, so a name that is the whole path follows "/".
        if (boundary != u'/' && boundary != u'.') continue;
        if (!found.isEmpty()) return {}; // several: none
        found = path;
    }
    return found;
}

std::optional<QByteArray> SvgUtility::LoadPngFromResourceName(const QString& name) {
    const QString path = FindResource(name);
    if (path.isEmpty()) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const std::lock_guard guard(m_lock);
    if (auto cached = m_cache.MoveToFront(name)) return cached;
    auto png = SvgStreamToPng(file.readAll());
    if (png) m_cache.Add(name, *png);
    return png;
}

ImageSource SvgUtility::LoadSvgImageFromResourceName(const QString& name) {
    auto png = LoadPngFromResourceName(name);
    return png ? ImageSource::Publish(std::move(*png)) : ImageSource{};
}

std::optional<gfx::Picture> SvgUtility::LoadPicture(const QByteArray& bytes) {
    const auto doc = svg::SvgDocument::FromSource(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
    if (!doc) return std::nullopt;
    svg::SvgViewBox viewBox = doc->ViewBox();
    const bool hasViewBox = positive(viewBox.Width) && positive(viewBox.Height);
    std::optional<float> width = toPixels(doc->Width());
    std::optional<float> height = toPixels(doc->Height());
    if (!width) width = hasViewBox ? std::optional(viewBox.Width) : std::nullopt;
    if (!height) height = hasViewBox ? std::optional(viewBox.Height) : std::nullopt;
    if (!width || !height || !positive(*width) || !positive(*height)) return std::nullopt;
    if (!hasViewBox) viewBox = {0, 0, *width, *height};
    const gfx::Matrix userToPixels = doc->AspectRatio().Map(viewBox, *width, *height);
    return gfx::renderSvgPicture(doc->RenderText(viewBox), viewBox.Width, viewBox.Height,
                                 userToPixels * gfx::Matrix::translate(viewBox.MinX, viewBox.MinY),
                                 {0, 0, *width, *height});
}

std::optional<QByteArray> SvgUtility::SvgStreamToPng(const QByteArray& svg) {
    const auto picture = LoadPicture(svg);
    if (!picture) return std::nullopt;
    const auto [sx, sy] = CalculateScale(*picture, kSmallestSide, kLargestSide);
    return MakePng(*picture, sx, sy);
}

std::pair<float, float> SvgUtility::CalculateScale(const gfx::Picture& picture, float smallestSide, float largestSide) {
    const float w = picture.cullRect().width();
    const float h = picture.cullRect().height();
    if (smallestSide <= w && w <= largestSide && smallestSide <= h && h <= largestSide) return {1.0f, 1.0f};
    const float s = std::min(smallestSide / std::min(w, h), largestSide / std::max(w, h));
    return {s, s};
}

std::optional<QByteArray> SvgUtility::MakePng(const gfx::Picture& picture, float scaleX, float scaleY) {
    const float w = picture.cullRect().width() * scaleX;
    const float h = picture.cullRect().height() * scaleY;
    if (!(w >= 1 && h >= 1 && w <= 16384 && h <= 16384)) return std::nullopt;
    gfx::Bitmap bitmap;
    if (!bitmap.allocate(int(w), int(h), gfx::ColorType::RGBA8888Premul)) return std::nullopt;
    {
        gfx::Canvas canvas(bitmap);
        canvas.clear(gfx::colorARGB(0, 255, 255, 255));
        canvas.scale(scaleX, scaleY);
        canvas.drawPicture(picture);
    }
    const auto png = gfx::PngEncoder::encode(bitmap);
    if (!png || png->empty()) return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(png->data()), qsizetype(png->size()));
}

QStringList SvgUtility::CachedNames() const {
    const std::lock_guard guard(m_lock);
    return m_cache.Keys();
}

} // namespace shell
