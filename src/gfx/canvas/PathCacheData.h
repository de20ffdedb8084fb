#pragma once
#include "gfx/Paint.h"
#include "gfx/Path.h"
#include "gfx/PathCache.h"

#include <QImage>
#include <QPainterPath>
#include <QTransform>
#include <array>
#include <mutex>
#include <optional>
#include <vector>

namespace gfx {

struct PathCache::Data {
    // What a prepared path depends on besides the path: the paint's geometry.
    struct Key {
        Paint::Style style = Paint::Style::Fill;
        float width = 0;
        Paint::Cap cap = Paint::Cap::Butt;
        Paint::Join join = Paint::Join::Miter;
        float miter = 0;
        std::optional<DashEffect> dash;
        friend bool operator==(const Key&, const Key&) = default;
    };
    // What filling a path over transparency painted, for one colour and one
    // sub-pixel position: compositing it paints the pixels filling the path
    // again would, at any whole-pixel offset.
    struct Sprite {
        Color color = 0;
        bool antialias = false;
        double fractionX = 0, fractionY = 0; // of the device translation
        QPoint offset;                       // from the translation's whole part
        QImage pixels;                       // premultiplied ARGB
    };
    struct Entry {
        Key key;
        QPainterPath path;
        // path is the stroke's outline, to be filled; otherwise it is filled
        // (fill style) or stroked by the painter (thin strokes).
        bool outline = false;
        // Qt's own form of path is made (see PainterDevice::primeForSharing).
        bool primed = false;
        std::vector<Sprite> sprites; // oldest first
    };
    // Scale and skew: the canvas matrix's (conic tolerance) and the painter's
    // whole transform's (which strokes the rasteriser draws as hairlines).
    using Linear = std::array<double, 8>;

    std::mutex mutex;
    Path source;
    Linear linear{};
    std::optional<QPainterPath> plain; // source with conics as quads, undashed
    std::vector<Entry> entries;        // oldest first
};

} // namespace gfx
