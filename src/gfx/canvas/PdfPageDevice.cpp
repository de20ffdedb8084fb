#include "gfx/canvas/PdfPageDevice.h"

#include "core/InvariantNumber.h"
#include "gfx/QtInterop.h"
#include "gfx/canvas/DrawPath.h"
#include "gfx/canvas/Pixels.h"

namespace gfx::canvas {

namespace {

// Quads stand in for conics within a twentieth of a point: print resolution.
constexpr float kPointTolerance = 0.05f;

std::string num(float v) { return pdfNumber(v); }
std::string point(Point p) { return num(p.x) + " " + num(p.y); }

std::string matrixOp(const Matrix& m) {
    if (m.isIdentity()) return {};
    return num(m.getScaleX()) + " " + num(m.getSkewY()) + " " + num(m.getSkewX()) + " " + num(m.getScaleY()) + " " +
           num(m.getTranslateX()) + " " + num(m.getTranslateY()) + " cm\n";
}

std::string rgb(Color c) {
    return num(colorGetR(c) / 255.0f) + " " + num(colorGetG(c) / 255.0f) + " " + num(colorGetB(c) / 255.0f);
}

std::string pathOps(const Path& path) {
    std::string ops;
    Path::Iter iter(path);
    Point pts[4];
    for (PathVerb verb = iter.next(pts); verb != PathVerb::Done; verb = iter.next(pts)) {
        switch (verb) {
        case PathVerb::Move: ops += point(pts[0]) + " m\n"; break;
        case PathVerb::Line:
            if (!iter.isCloseLine()) ops += point(pts[1]) + " l\n";
            break;
        case PathVerb::Quad:
        case PathVerb::Conic: { // conics were made quads before; a quad is an exact cubic
            const Point c1 = pts[0] + (pts[1] - pts[0]) * (2.0f / 3);
            const Point c2 = pts[2] + (pts[1] - pts[2]) * (2.0f / 3);
            ops += point(c1) + " " + point(c2) + " " + point(pts[2]) + " c\n";
            break;
        }
        case PathVerb::Cubic: ops += point(pts[1]) + " " + point(pts[2]) + " " + point(pts[3]) + " c\n"; break;
        case PathVerb::Close: ops += "h\n"; break;
        case PathVerb::Done: break;
        }
    }
    return ops;
}

std::string strokeState(const Paint& paint) {
    const int cap = paint.getStrokeCap() == Paint::Cap::Round ? 1 : paint.getStrokeCap() == Paint::Cap::Square ? 2 : 0;
    int join = paint.getStrokeJoin() == Paint::Join::Round ? 1 : paint.getStrokeJoin() == Paint::Join::Bevel ? 2 : 0;
    if (join == 0 && paint.getStrokeMiter() < 1) join = 2;
    // Width 0 is PDF's thinnest line the device can show: a hairline.
    return num(paint.getStrokeWidth()) + " w " + core::formatInt(cap) + " J " + core::formatInt(join) + " j " +
           num(std::max(1.0f, paint.getStrokeMiter())) + " M\n";
}

} // namespace

PdfPageDevice::PdfPageDevice(PdfObjects& objects, float width, float height, int resourcesObject)
    : m_objects(objects), m_resources(resourcesObject) {
    m_groups.push_back({});
    // PDF's origin is bottom-left with y up; ours is top-left with y down.
    out() = "1 0 0 -1 0 " + num(height) + " cm\n";
    (void)width;
}

void PdfPageDevice::save() { out() += "q\n"; }
void PdfPageDevice::restore() { out() += "Q\n"; }

void PdfPageDevice::clipRect(const Rect& rect, const Matrix& matrix) {
    if (rect.isEmpty()) {
        out() += "0 0 0 0 re W n\n";
        return;
    }
    // Mapped here, so the clip needs no matrix of its own left in the state.
    const Point corners[4] = {matrix.mapXY(rect.left, rect.top), matrix.mapXY(rect.right, rect.top),
                              matrix.mapXY(rect.right, rect.bottom), matrix.mapXY(rect.left, rect.bottom)};
    out() += point(corners[0]) + " m " + point(corners[1]) + " l " + point(corners[2]) + " l " + point(corners[3]) +
             " l h W n\n";
}

void PdfPageDevice::clipPath(const Path& path, const Matrix& matrix, ClipOp op, bool) {
    const Path mapped = withoutConics(path.transformed(matrix), kPointTolerance);
    if (op == ClipOp::Difference) {
        // Everything but the path: a page-covering rectangle with the path
        // as a hole (even-odd), so the path's own area must not overlap itself.
        if (mapped.isEmpty()) return;
        out() += "-100000 -100000 200000 200000 re " + pathOps(mapped) + "W* n\n";
        return;
    }
    if (mapped.isEmpty()) {
        out() += "0 0 0 0 re W n\n";
        return;
    }
    out() += pathOps(mapped) + (mapped.fillType() == FillType::EvenOdd ? "W* n\n" : "W n\n");
}

void PdfPageDevice::clear(Color color) {
    if (colorGetA(color) == 0) return;
    out() += "q " + alphaState(static_cast<std::uint8_t>(colorGetA(color))) + rgb(color) +
             " rg -100000 -100000 200000 200000 re f Q\n";
}

std::string PdfPageDevice::alphaState(std::uint8_t alpha) {
    if (alpha == 255) return {};
    m_alphas.insert(alpha);
    return "/GA" + core::formatInt(alpha) + " gs ";
}

void PdfPageDevice::drawPath(const Path& path, const Paint& paint, const Matrix& matrix) {
    const Path drawn = drawnPath(path, paint, matrix, kPointTolerance);
    if (drawn.isEmpty() || paint.getAlpha() == 0) return;
    const bool fill = paint.getStyle() == Paint::Style::Fill;
    std::string& s = out();
    s += "q\n" + matrixOp(matrix) + alphaState(paint.getAlpha());
    s += fill ? rgb(paint.getColor()) + " rg\n" : rgb(paint.getColor()) + " RG\n" + strokeState(paint);
    s += pathOps(drawn);
    s += fill ? (drawn.fillType() == FillType::EvenOdd ? "f*\n" : "f\n") : "S\n";
    s += "Q\n";
}

std::string PdfPageDevice::imageObject(const Image& image, Color tint, bool interpolate) {
    const bool alphaOnly = image.colorType() == ColorType::Alpha8;
    const std::string key = core::formatInt(static_cast<long long>(image.uniqueId())) + (interpolate ? "i" : "n") +
                            (alphaOnly ? "t" + core::formatInt(tint & 0xFFFFFF) : "");
    if (auto it = m_imageNames.find(key); it != m_imageNames.end()) return it->second;

    int& object = m_objects.images[key];
    if (object == 0) {
        const int w = image.width(), h = image.height();
        std::string colour, alpha;
        colour.reserve(size_t(w) * h * 3);
        alpha.reserve(size_t(w) * h);
        bool translucent = false;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Color c = image.getPixel(x, y);
                if (alphaOnly) c = colorSetA(tint, colorGetA(c));
                colour += char(colorGetR(c)), colour += char(colorGetG(c)), colour += char(colorGetB(c));
                alpha += char(colorGetA(c));
                translucent = translucent || colorGetA(c) != 255;
            }
        const std::string size = "/Width " + core::formatInt(w) + " /Height " + core::formatInt(h) +
                                 " /BitsPerComponent 8" + (interpolate ? " /Interpolate true" : "");
        std::string dictionary = "/Type /XObject /Subtype /Image " + size + " /ColorSpace /DeviceRGB";
        if (translucent) {
            const int mask = m_objects.addStream("/Type /XObject /Subtype /Image " + size + " /ColorSpace /DeviceGray", alpha);
            dictionary += " /SMask " + core::formatInt(mask) + " 0 R";
        }
        object = m_objects.addStream(dictionary, colour);
    }
    const std::string name = "Im" + core::formatInt(static_cast<long long>(m_xobjects.size() + 1));
    m_xobjects[name] = object;
    m_imageNames[key] = name;
    return name;
}

void PdfPageDevice::drawImageRect(const Image& image, const std::optional<Rect>& src, const Rect& dst,
                                  const Paint& paint, const Matrix& matrix) {
    if (image.isNull() || dst.isEmpty() || paint.getAlpha() == 0) return;
    const float w = float(image.width()), h = float(image.height());
    const Rect from = src ? *src : Rect::fromXYWH(0, 0, w, h);
    if (from.width() <= 0 || from.height() <= 0) return;
    const std::string name = imageObject(image, paint.getColor(), paint.isFiltered());
    const float kx = dst.width() / from.width(), ky = dst.height() / from.height();
    // The image occupies PDF's unit square with its first row at the top (t = 1).
    const Matrix unit = Matrix::makeAll(w * kx, 0, dst.left - from.left * kx, 0, -h * ky, dst.top + (h - from.top) * ky);
    std::string& s = out();
    s += "q\n" + matrixOp(matrix) + num(dst.left) + " " + num(dst.top) + " " + num(dst.width()) + " " +
         num(dst.height()) + " re W n\n" + alphaState(paint.getAlpha()) + matrixOp(unit) + "/" + name + " Do\nQ\n";
}

void PdfPageDevice::beginGroup(const Rect& deviceBounds, std::uint8_t alpha) {
    m_groups.push_back({{}, deviceBounds, alpha});
}

void PdfPageDevice::endGroup() {
    if (m_groups.size() < 2) return;
    Group group = std::move(m_groups.back());
    m_groups.pop_back();
    const Rect& b = group.bounds;
    const int form = m_objects.addStream("/Type /XObject /Subtype /Form /BBox [" + num(b.left) + " " + num(b.top) + " " +
                                             num(b.right) + " " + num(b.bottom) +
                                             "] /Group << /S /Transparency >> /Resources " +
                                             core::formatInt(m_resources) + " 0 R",
                                         group.content);
    const std::string name = "Fm" + core::formatInt(static_cast<long long>(m_xobjects.size() + 1));
    m_xobjects[name] = form;
    out() += "q " + alphaState(group.alpha) + "/" + name + " Do Q\n";
}

std::string PdfPageDevice::finishContent() {
    while (m_groups.size() > 1) endGroup();
    return std::move(out());
}

std::string PdfPageDevice::resources() const {
    std::string r = "<< /ExtGState <<";
    for (std::uint8_t a : m_alphas) {
        const std::string value = num(a / 255.0f);
        r += " /GA" + core::formatInt(a) + " << /Type /ExtGState /ca " + value + " /CA " + value + " >>";
    }
    r += " >> /XObject <<";
    for (const auto& [name, object] : m_xobjects) r += " /" + name + " " + core::formatInt(object) + " 0 R";
    return r + " >> >>";
}

} // namespace gfx::canvas
