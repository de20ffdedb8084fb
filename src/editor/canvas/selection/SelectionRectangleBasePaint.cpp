// Painting of the selection box: through a canvas, and as overlay shapes.
#include "editor/canvas/selection/SelectionRectangleBase.h"
#include "editor/canvas/selection/SelectionShapes.h"
#include "gfx/Canvas.h"

#include <array>
#include <cmath>
#include <numbers>
#include <span>

namespace editor {

namespace {

using EDrawStyle = SelectionRectangleBase::EDrawStyle;

gfx::Paint makePaint(gfx::Paint::Style style, gfx::Color color, float width = 0) {
    gfx::Paint paint(color);
    paint.setStyle(style);
    paint.setStrokeWidth(width);
    paint.setAntiAlias(true);
    return paint;
}

// A fill-and-stroke style draws its fill first, then its stroke.
std::vector<gfx::Paint> paintsFor(EDrawStyle style, float dip, gfx::Color main) {
    using Style = gfx::Paint::Style;
    const float wide = WideStroke * dip, narrow = NarrowStroke * dip;
    switch (style) {
    case EDrawStyle::ForHitting: return {};
    case EDrawStyle::WhiteBackground: return {makePaint(Style::Fill, gfx::kColorWhite)};
    case EDrawStyle::WhiteBackgroundStroke4dps:
        return {makePaint(Style::Fill, gfx::kColorWhite), makePaint(Style::Stroke, gfx::kColorWhite, wide)};
    case EDrawStyle::WhiteStroke4dps: return {makePaint(Style::Stroke, gfx::kColorWhite, wide)};
    case EDrawStyle::BlackStroke2dps: return {makePaint(Style::Stroke, gfx::kColorBlack, narrow)};
    case EDrawStyle::BlackFillStroke2dps:
        return {makePaint(Style::Fill, gfx::kColorBlack), makePaint(Style::Stroke, gfx::kColorBlack, narrow)};
    case EDrawStyle::SolidBoundsLine2dps: return {makePaint(Style::Stroke, main, narrow)};
    case EDrawStyle::DashedBoundsLine2dps: {
        gfx::Paint paint = makePaint(Style::Stroke, main, narrow);
        const float intervals[] = {DashOn * dip, DashOff * dip};
        paint.setDashEffect(gfx::DashEffect::make(intervals, 0));
        return {paint};
    }
    }
    return {};
}

class CanvasStateGuard {
public:
    explicit CanvasStateGuard(gfx::Canvas& canvas) : m_canvas(canvas), m_count(canvas.save()) {}
    ~CanvasStateGuard() { m_canvas.restoreToCount(m_count); }
    CanvasStateGuard(const CanvasStateGuard&) = delete;
    CanvasStateGuard& operator=(const CanvasStateGuard&) = delete;

private:
    gfx::Canvas& m_canvas;
    int m_count;
};

} // namespace

void SelectionRectangleBase::Paint(gfx::Canvas& canvas) {
    if (!Delegate) return;
    const gfx::Color main = MainColor();
    const float dip = MeasureDip();
    const CanvasStateGuard guard(canvas);
    if (HasFlag(Delegate->Properties(), SelectionRectangleBaseProperties::DrawMultiDesignBounds)) {
        const gfx::Paint rectanglePainter = makePaint(gfx::Paint::Style::Stroke, ColorLightGrey, NarrowStroke * dip);
        const gfx::Paint outsidePainter = makePaint(gfx::Paint::Style::Stroke, main, NarrowStroke * dip);
        Delegate->DrawOtherMultiDesignBoundsRectangles(canvas, rectanglePainter, outsidePainter);
    }
    std::vector<std::vector<Path>> generators;
    generators.push_back(BoundsPaths());
    generators.push_back(RotationHandlePaths());
    if (_withScaleHandlers) {
        generators.push_back(CornerPaths());
        generators.push_back(RotationAxisPaths());
    }
    generators.push_back(FlipVertical());
    generators.push_back(FlipHorizontal());
    for (const std::vector<Path>& shapes : generators)
        for (const Path& shape : shapes)
            for (const gfx::Paint& paint : paintsFor(shape.DrawStyle, dip, main)) canvas.drawPath(shape.SKPath, paint);
}

namespace {

float angleOf(gfx::Point v) {
    // The sides of thousands of upright outlines: atan2's own values, without it.
    if (v.y == 0 && v.x != 0) {
        const float turn = v.x > 0 ? 0.0f : static_cast<float>(std::numbers::pi);
        return std::signbit(v.y) ? -turn : turn;
    }
    if (v.x == 0 && v.y != 0)
        return static_cast<float>(v.y > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2);
    return static_cast<float>(std::atan2(static_cast<double>(v.y), static_cast<double>(v.x)));
}

OverlayShape rect(gfx::Point center, float width, float height, float angle, gfx::Color color) {
    OverlayShape shape; // Kind::Rect
    shape.center = center, shape.width = width, shape.height = height, shape.rotationInRadians = angle;
    shape.fill = color;
    return shape;
}

// A stroked line from a to b, lengthened by extendA and extendB at its ends.
OverlayShape segment(gfx::Point a, gfx::Point b, float width, gfx::Color color, float extendA = 0,
                     float extendB = 0) {
    const float length = (b - a).length();
    const gfx::Point unit = length > 0 ? (b - a) * (1 / length) : gfx::Point{1, 0};
    const gfx::Point from = a - unit * extendA, to = b + unit * extendB;
    return rect(0.5f * from + 0.5f * to, length + extendA + extendB, width, angleOf(b - a), color);
}

// A closed polygon with mitred right-angle corners: each side is lengthened
// by half the width at both ends, which fills the corner squares.
void polygonOutline(std::vector<OverlayShape>& out, std::span<const gfx::Point> corners, float width,
                    gfx::Color color) {
    for (std::size_t i = 0; i < corners.size(); ++i)
        out.push_back(segment(corners[i], corners[(i + 1) % corners.size()], width, color, width / 2, width / 2));
}

// Sides longer than this many patterns are drawn whole: a selection far
// beyond any view (a design under huge transforms) would take millions of
// dashes, and steps of a dash no longer move a float far enough out.
constexpr float kMostDashPatternsASide = 65536;

// The same polygon dashed: the pattern runs on along the outline from its
// first corner; a dash that turns a corner is lengthened there like a join.
void dashedPolygonOutline(std::vector<OverlayShape>& out, const std::vector<gfx::Point>& corners, float width,
                          float on, float off, gfx::Color color) {
    if (on + off <= 0) return;
    float along = 0; // position within the pattern
    bool drawingFromCorner = false;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const gfx::Point a = corners[i], b = corners[(i + 1) % corners.size()];
        const float length = (b - a).length();
        if (length <= 0) continue;
        if (!(length / (on + off) <= kMostDashPatternsASide)) {
            out.push_back(segment(a, b, width, color, width / 2, width / 2));
            continue;
        }
        const gfx::Point unit = (b - a) * (1 / length);
        float t = 0;
        while (t < length) {
            const bool isOn = along < on;
            const float left = isOn ? on - along : on + off - along;
            const float step = std::min(left, length - t);
            if (isOn && step > 0) {
                const bool intoNextSide = step < left; // the dash runs past this corner
                out.push_back(segment(a + unit * t, a + unit * (t + step), width, color,
                                      t == 0 && drawingFromCorner ? width / 2 : 0, intoNextSide ? width / 2 : 0));
            }
            t += step;
            along += step;
            if (along >= on + off) along -= on + off;
            drawingFromCorner = along > 0 && along < on;
        }
    }
}

// A square outline of side `side` with a stroke of `width` centred on its edge.
void squareOutline(std::vector<OverlayShape>& out, gfx::Point c, float side, float width, float angle,
                   gfx::Color color) {
    const float h = side / 2;
    out.push_back(rect(c + Turned({0, -h}, angle), side + width, width, angle, color));
    out.push_back(rect(c + Turned({0, h}, angle), side + width, width, angle, color));
    out.push_back(rect(c + Turned({-h, 0}, angle), width, side - width, angle, color));
    out.push_back(rect(c + Turned({h, 0}, angle), width, side - width, angle, color));
}

OverlayShape circle(gfx::Point c, float radius, std::optional<gfx::Color> fill, gfx::Color stroke, float width) {
    OverlayShape shape;
    shape.kind = OverlayShape::Kind::Circle, shape.center = c, shape.radius = radius;
    shape.fill = fill, shape.stroke = stroke, shape.strokeWidth = width;
    return shape;
}

OverlayShape triangleShape(const gfx::Path& path, std::optional<gfx::Color> fill, gfx::Color stroke, float width) {
    const auto& p = path.points();
    OverlayShape shape;
    shape.kind = OverlayShape::Kind::Triangle, shape.points = {p.at(0), p.at(1), p.at(2)};
    shape.fill = fill, shape.stroke = stroke, shape.strokeWidth = width;
    return shape;
}

} // namespace

std::vector<OverlayShape> SelectionRectangleBase::OverlayShapes() {
    if (!Delegate) return {};
    const gfx::Color main = MainColor();
    const float dip = MeasureDip(), wide = WideStroke * dip, narrow = NarrowStroke * dip;
    const float angle = Delegate->RotationInRadians();
    std::vector<OverlayShape> out;

    if (HasFlag(Delegate->Properties(), SelectionRectangleBaseProperties::DrawMultiDesignBounds)) {
        const std::vector<MultiDesignBounds> outlines = Delegate->OtherMultiDesignBoundsRectangles();
        out.reserve(outlines.size() + 64);
        for (const MultiDesignBounds& bounds : outlines) {
            const gfx::Rect& r = bounds.Rect;
            OverlayShape frame;
            frame.kind = OverlayShape::Kind::Frame, frame.center = {r.centerX(), r.centerY()};
            frame.width = r.width(), frame.height = r.height(), frame.strokeWidth = narrow;
            frame.fill = bounds.Outside ? main : ColorLightGrey;
            out.push_back(frame);
        }
    }

    const Corners c = MappedCorners();
    const std::vector<gfx::Point> outline{c.LT, c.RT, c.RB, c.LB};
    polygonOutline(out, outline, wide, gfx::kColorWhite);
    if (HasFlag(Delegate->Properties(), SelectionRectangleBaseProperties::DottedEdge))
        dashedPolygonOutline(out, outline, narrow, DashOn * dip, DashOff * dip, main);
    else
        polygonOutline(out, outline, narrow, main);

    const gfx::Point anchor = RotationHandleAnchor(), up = Up();
    const gfx::Point stemEnd = anchor + up * (RotationHandleStem * dip);
    const gfx::Point knob = anchor + up * (RotationHandleCentre * dip);
    out.push_back(segment(anchor, stemEnd, wide, gfx::kColorWhite));
    out.push_back(circle(knob, MarkRadius * dip, gfx::kColorWhite, gfx::kColorWhite, wide));
    out.push_back(segment(anchor, stemEnd, narrow, gfx::kColorBlack));
    out.push_back(circle(knob, MarkRadius * dip, std::nullopt, gfx::kColorBlack, narrow));

    if (_withScaleHandlers) {
        for (const auto& [type, corner] : CornerHandles()) {
            out.push_back(rect(corner, CornerWhite * dip, CornerWhite * dip, angle, gfx::kColorWhite));
            squareOutline(out, corner, CornerBlack * dip, narrow, angle, gfx::kColorBlack);
        }
        if (const std::optional<gfx::Point> axis = RotationAxis()) {
            const float arm = 2 * AxisCrossArm * dip;
            out.push_back(circle(*axis, MarkRadius * dip, gfx::kColorWhite, gfx::kColorWhite, wide));
            out.push_back(rect(*axis, arm, wide, 0, gfx::kColorWhite));
            out.push_back(rect(*axis, wide, arm, 0, gfx::kColorWhite));
            out.push_back(circle(*axis, MarkRadius * dip, std::nullopt, gfx::kColorBlack, narrow));
            out.push_back(rect(*axis, arm, narrow, 0, gfx::kColorBlack));
            out.push_back(rect(*axis, narrow, arm, 0, gfx::kColorBlack));
        }
    }

    // Flip icons: the generators' triangles, styled alike.
    for (const std::vector<Path>& icon : {FlipVertical(), FlipHorizontal()}) {
        for (const Path& shape : icon) {
            switch (shape.DrawStyle) {
            case EDrawStyle::WhiteBackgroundStroke4dps:
                out.push_back(triangleShape(shape.SKPath, gfx::kColorWhite, gfx::kColorWhite, wide));
                break;
            case EDrawStyle::BlackFillStroke2dps:
                out.push_back(triangleShape(shape.SKPath, gfx::kColorBlack, gfx::kColorBlack, narrow));
                break;
            case EDrawStyle::BlackStroke2dps:
                out.push_back(triangleShape(shape.SKPath, std::nullopt, gfx::kColorBlack, narrow));
                break;
            default: break;
            }
        }
    }
    return out;
}

std::array<gfx::Rect, 4> FrameSides(const OverlayShape& frame) {
    const float w = frame.width / 2, h = frame.height / 2, t = frame.strokeWidth / 2;
    const gfx::Point c = frame.center;
    return {gfx::Rect::fromLTRB(c.x - w - t, c.y - h - t, c.x + w + t, c.y - h + t),
            gfx::Rect::fromLTRB(c.x + w - t, c.y - h - t, c.x + w + t, c.y + h + t),
            gfx::Rect::fromLTRB(c.x - w - t, c.y + h - t, c.x + w + t, c.y + h + t),
            gfx::Rect::fromLTRB(c.x - w - t, c.y - h - t, c.x - w + t, c.y + h + t)};
}

void DrawOverlayShape(gfx::Canvas& canvas, const OverlayShape& shape) {
    if (shape.kind == OverlayShape::Kind::Frame) {
        const gfx::Paint paint = makePaint(gfx::Paint::Style::Fill, shape.fill.value_or(gfx::kColorBlack));
        for (const gfx::Rect& side : FrameSides(shape))
            canvas.drawRect(side, paint);
        return;
    }
    gfx::Path path;
    switch (shape.kind) {
    case OverlayShape::Kind::Rect: {
        const float w = shape.width / 2, h = shape.height / 2;
        const gfx::Point corners[] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
        path.moveTo(shape.center + Turned(corners[0], shape.rotationInRadians));
        for (int i = 1; i < 4; ++i) path.lineTo(shape.center + Turned(corners[i], shape.rotationInRadians));
        path.close();
        break;
    }
    case OverlayShape::Kind::Frame: break;
    case OverlayShape::Kind::Circle: AddCircle(path, shape.center, shape.radius); break;
    case OverlayShape::Kind::Triangle:
        path.moveTo(shape.points[0]).lineTo(shape.points[1]).lineTo(shape.points[2]).close();
        break;
    }
    if (shape.fill) canvas.drawPath(path, makePaint(gfx::Paint::Style::Fill, *shape.fill));
    if (shape.stroke && shape.kind != OverlayShape::Kind::Rect)
        canvas.drawPath(path, makePaint(gfx::Paint::Style::Stroke, *shape.stroke, shape.strokeWidth));
}

} // namespace editor
