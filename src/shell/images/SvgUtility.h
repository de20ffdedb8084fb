#pragma once
// Embedded SVG icons as PNG images: sized from the SVG at 160 pixels per inch,
// brought into 50..400 pixels, with the five most recent renderings cached.
// Safe to call from several threads: one rendering runs at a time.
#include "gfx/Picture.h"
#include "shell/images/ImageSource.h"
#include "shell/images/SvgAsPngCache.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>
#include <utility>

namespace shell {

class SvgUtility {
public:
    static constexpr float kPixelsPerInch = 160;
    static constexpr float kSmallestSide = 50;
    static constexpr float kLargestSide = 400;

    // The process-wide instance the image provider and converters share.
    static SvgUtility& Shared();

    // The PNG of the one embedded resource whose name ends with name (see
    // FindResource); none when no or several resources match or it cannot be drawn.
    std::optional<QByteArray> LoadPngFromResourceName(const QString& name);
    ImageSource LoadSvgImageFromResourceName(const QString& name);

    // The one resource path (":/...") ending with name, compared without case,
    // where the ending starts the path or follows "/" or "."; empty otherwise.
    static QString FindResource(const QString& name);

    static std::optional<QByteArray> SvgStreamToPng(const QByteArray& svg);
    // The SVG drawn at 160 pixels per inch; none when it cannot be drawn or has no area.
    static std::optional<gfx::Picture> LoadPicture(const QByteArray& svg);
    static std::pair<float, float> CalculateScale(const gfx::Picture& picture, float smallestSide, float largestSide);
    static std::optional<QByteArray> MakePng(const gfx::Picture& picture, float scaleX, float scaleY);

    QStringList CachedNames() const;

private:
    mutable std::mutex m_lock;
    SvgAsPngCache m_cache;
};

} // namespace shell
