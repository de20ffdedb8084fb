#include "editor/canvas/selection/SelectionRectangleBase.h"

#include "editor/canvas/selection/SelectionShapes.h"

#include <algorithm>
#include <cmath>

namespace editor {

namespace {

bool contains(const gfx::Path& path, gfx::Point point) { return path.contains(point.x, point.y); }

} // namespace

SelectionRectangleBase::Corners SelectionRectangleBase::MappedCorners() const {
    const gfx::Matrix m = Delegate->Matrix();
    const gfx::Rect r = Delegate->OriginalRect();
    return {m.mapXY(r.left, r.top), m.mapXY(r.right, r.top), m.mapXY(r.left, r.bottom), m.mapXY(r.right, r.bottom)};
}

float SelectionRectangleBase::ShortEdge() const {
    const Corners c = MappedCorners();
    return std::min((c.RT - c.RB).length(), (c.RB - c.LB).length());
}

gfx::Point SelectionRectangleBase::Up() const { return Turned({0, -1}, Delegate->RotationInRadians()); }

gfx::Rect SelectionRectangleBase::Bounds() const {
    if (!Delegate) return {};
    const Corners c = MappedCorners();
    return {std::min({c.LT.x, c.RT.x, c.LB.x, c.RB.x}), std::min({c.LT.y, c.RT.y, c.LB.y, c.RB.y}),
            std::max({c.LT.x, c.RT.x, c.LB.x, c.RB.x}), std::max({c.LT.y, c.RT.y, c.LB.y, c.RB.y})};
}

gfx::Point SelectionRectangleBase::RotationAxisPoint() const {
    return _rotationAxisDefined == RotationAxisEnum::defined ? _rotationAxisPoint : CenterPoint();
}

void SelectionRectangleBase::SetRotationAxisPoint(gfx::Point point) {
    _rotationAxisPoint = point;
    _rotationAxisDefined = RotationAxisEnum::defined;
}

gfx::Point SelectionRectangleBase::CenterPoint() const {
    const gfx::Rect r = Delegate->OriginalRect();
    return Delegate->Matrix().mapXY(r.left + (r.right - r.left) * 0.5f, r.top + (r.bottom - r.top) * 0.5f);
}

float SelectionRectangleBase::WidthInDmm() const { return OriginalWidthInDmm() * Delegate->ScaleX(); }
float SelectionRectangleBase::HeightInDmm() const { return OriginalHeightInDmm() * Delegate->ScaleY(); }
float SelectionRectangleBase::WidthPercentage() const { return Delegate->ScaleX() * 100; }
float SelectionRectangleBase::HeightPercentage() const { return Delegate->ScaleY() * 100; }
float SelectionRectangleBase::OriginalHeightInDmm() const { return Delegate->OriginalRect().height(); }
float SelectionRectangleBase::OriginalWidthInDmm() const { return Delegate->OriginalRect().width(); }
bool SelectionRectangleBase::ScaleProportionally() const { return Delegate->ProportionalLocked(); }
float SelectionRectangleBase::Rotation() const { return Delegate->RotationInRadians(); }
void SelectionRectangleBase::SetScaleProportionally(bool value) { Delegate->SetProportionalLocked(value); }

std::pair<float, float> SelectionRectangleBase::CalculateScaleFromWidth(double newSelectionWidth) const {
    return CalculateScaleFromWidthPercentage(newSelectionWidth / OriginalWidthInDmm() * 100);
}

std::pair<float, float> SelectionRectangleBase::CalculateScaleFromHeight(double newSelectionHeight) const {
    return CalculateScaleFromHeightPercentage(newSelectionHeight / OriginalHeightInDmm() * 100);
}

std::pair<float, float> SelectionRectangleBase::CalculateScaleFromWidthPercentage(double widthPercent) const {
    const double sx = Delegate->ScaleX(), sy = Delegate->ScaleY();
    const double nx = widthPercent / 100;
    const double ny = Delegate->ProportionalLocked() ? sy * nx / sx : sy;
    return {static_cast<float>(nx / sx), static_cast<float>(ny / sy)};
}

std::pair<float, float> SelectionRectangleBase::CalculateScaleFromHeightPercentage(double heightPercent) const {
    const double sx = Delegate->ScaleX(), sy = Delegate->ScaleY();
    const double ny = heightPercent / 100;
    const double nx = Delegate->ProportionalLocked() ? sx * ny / sy : sx;
    return {static_cast<float>(nx / sx), static_cast<float>(ny / sy)};
}

float SelectionRectangleBase::RotateToAngle(double angleInRadians) const {
    return static_cast<float>(angleInRadians) - Delegate->RotationInRadians();
}

bool SelectionRectangleBase::HasMultipleCorners() const {
    return ShortEdge() >= MultipleCornersMinEdge * _1dipInDocUnits;
}

bool SelectionRectangleBase::BigEnoughForFlips() const { return ShortEdge() >= FlipsMinEdge * _1dipInDocUnits; }

std::optional<gfx::Point> SelectionRectangleBase::RotationAxis() const {
    if (!BigEnoughForFlips()) return std::nullopt;
    return RotationAxisPoint();
}

bool SelectionRectangleBase::FlipsShown() const {
    return BigEnoughForFlips() && HasFlag(Delegate->Properties(), SelectionRectangleBaseProperties::Flippable);
}

gfx::Point SelectionRectangleBase::RotationHandleAnchor() const {
    const gfx::Rect r = Delegate->OriginalRect();
    return Delegate->Matrix().mapXY((r.left + r.right) / 2, Delegate->IsVerticalFlipped() ? r.bottom : r.top);
}

gfx::Point SelectionRectangleBase::FlipHorizontalAnchor() const {
    const gfx::Rect r = Delegate->OriginalRect();
    return Delegate->Matrix().mapXY(Delegate->IsHorizontalFlipped() ? r.left : r.right, (r.top + r.bottom) / 2);
}

gfx::Point SelectionRectangleBase::FlipVerticalAnchor() const {
    const gfx::Rect r = Delegate->OriginalRect();
    return Delegate->Matrix().mapXY((r.left + r.right) / 2, Delegate->IsVerticalFlipped() ? r.top : r.bottom);
}

std::vector<std::pair<PathHandleType, gfx::Point>> SelectionRectangleBase::CornerHandles() const {
    const Corners c = MappedCorners();
    if (!HasMultipleCorners()) return {{PathHandleType::scaleRightBottom, c.RB}};
    return {{PathHandleType::scaleLeftTop, c.LT},
            {PathHandleType::scaleRightTop, c.RT},
            {PathHandleType::scaleLeftBottom, c.LB},
            {PathHandleType::scaleRightBottom, c.RB}};
}

std::array<gfx::Point, 3> SelectionRectangleBase::FlipHorizontalLeftTriangleCoordinates() {
    return {gfx::Point{0.42f, 0.16f}, {0.16f, 0.80f}, {0.42f, 0.80f}};
}

std::array<gfx::Point, 3> SelectionRectangleBase::FlipHorizontalRightTriangleCoordinates() {
    return {gfx::Point{0.58f, 0.16f}, {0.84f, 0.80f}, {0.58f, 0.80f}};
}

// [0] is the filled triangle (left, or top), [1] the outlined one.
std::array<std::array<gfx::Point, 3>, 2> SelectionRectangleBase::FlipTriangles(gfx::Point anchor,
                                                                               bool vertical) const {
    const float icon = HandleHitSize * _1dipInDocUnits, angle = Delegate->RotationInRadians();
    auto place = [&](std::array<gfx::Point, 3> unit) {
        for (gfx::Point& p : unit) {
            gfx::Point uv = p - gfx::Point{0.5f, 0.5f};
            if (vertical) uv = {uv.y, -uv.x};
            p = anchor + Turned(uv * icon, angle);
        }
        return unit;
    };
    // Turned a quarter, the left triangle lands at the bottom and the right one on top.
    if (vertical)
        return {place(FlipHorizontalRightTriangleCoordinates()), place(FlipHorizontalLeftTriangleCoordinates())};
    return {place(FlipHorizontalLeftTriangleCoordinates()), place(FlipHorizontalRightTriangleCoordinates())};
}

gfx::Path SelectionRectangleBase::MakeSquareRotatedPath(gfx::Point p, float s, float angleInRadians) {
    gfx::Path path;
    path.moveTo(p.x - s / 2, p.y - s / 2)
        .lineTo(p.x + s / 2, p.y - s / 2)
        .lineTo(p.x + s / 2, p.y + s / 2)
        .lineTo(p.x - s / 2, p.y + s / 2)
        .close();
    if (angleInRadians != 0) {
        const float degrees = static_cast<float>(static_cast<double>(angleInRadians) * 180 / 3.141592653589793);
        path.transform(gfx::Matrix::rotateDeg(degrees, p.x, p.y));
    }
    return path;
}

std::vector<SelectionRectangleBase::Path> SelectionRectangleBase::BoundsPaths() const {
    const Corners c = MappedCorners();
    gfx::Path outline;
    outline.moveTo(c.LT).lineTo(c.RT).lineTo(c.RB).lineTo(c.LB).close();
    const bool dashed = HasFlag(Delegate->Properties(), SelectionRectangleBaseProperties::DottedEdge);
    return {{std::nullopt, EDrawStyle::WhiteStroke4dps, outline},
            {std::nullopt, dashed ? EDrawStyle::DashedBoundsLine2dps : EDrawStyle::SolidBoundsLine2dps, outline}};
}

std::vector<SelectionRectangleBase::Path> SelectionRectangleBase::RotationHandlePaths() const {
    const float dip = _1dipInDocUnits, angle = Delegate->RotationInRadians();
    const gfx::Point a = RotationHandleAnchor(), up = Up();
    const gfx::Path hit = MakeSquareRotatedPath(a + up * (RotationHandleCentre * dip), HandleHitSize * dip, angle);
    gfx::Path handle;
    handle.moveTo(a).lineTo(a + up * (RotationHandleStem * dip)).close();
    AddCircle(handle, a + up * (RotationHandleCentre * dip), MarkRadius * dip);
    return {{std::nullopt, EDrawStyle::ForHitting, hit},
            {std::nullopt, EDrawStyle::WhiteBackgroundStroke4dps, handle},
            {std::nullopt, EDrawStyle::BlackStroke2dps, handle}};
}

std::vector<SelectionRectangleBase::Path> SelectionRectangleBase::CornerPaths() const {
    const float dip = _1dipInDocUnits, angle = Delegate->RotationInRadians();
    std::vector<Path> paths;
    for (const auto& [type, corner] : CornerHandles()) {
        paths.push_back({type, EDrawStyle::ForHitting, MakeSquareRotatedPath(corner, HandleHitSize * dip, angle)});
        paths.push_back({type, EDrawStyle::WhiteBackground, MakeSquareRotatedPath(corner, CornerWhite * dip, angle)});
        paths.push_back({type, EDrawStyle::BlackStroke2dps, MakeSquareRotatedPath(corner, CornerBlack * dip, angle)});
    }
    return paths;
}

std::vector<SelectionRectangleBase::Path> SelectionRectangleBase::RotationAxisPaths() const {
    const std::optional<gfx::Point> axis = RotationAxis();
    if (!axis) return {};
    const float dip = _1dipInDocUnits, arm = AxisCrossArm * dip;
    gfx::Path circle;
    AddCircle(circle, *axis, MarkRadius * dip);
    gfx::Path cross;
    cross.moveTo(axis->x - arm, axis->y).lineTo(axis->x + arm, axis->y);
    cross.moveTo(axis->x, axis->y - arm).lineTo(axis->x, axis->y + arm);
    return {{std::nullopt, EDrawStyle::ForHitting, MakeSquareRotatedPath(*axis, RotationAxisHitSize * dip, 0)},
            {std::nullopt, EDrawStyle::WhiteBackgroundStroke4dps, circle},
            {std::nullopt, EDrawStyle::WhiteStroke4dps, cross},
            {std::nullopt, EDrawStyle::BlackStroke2dps, circle},
            {std::nullopt, EDrawStyle::BlackStroke2dps, cross}};
}

namespace {

gfx::Path triangle(const std::array<gfx::Point, 3>& points) {
    gfx::Path path;
    path.moveTo(points[0]).lineTo(points[1]).lineTo(points[2]).close();
    return path;
}

} // namespace

std::vector<SelectionRectangleBase::Path> SelectionRectangleBase::FlipPaths(bool vertical) const {
    if (!FlipsShown()) return {};
    const gfx::Point anchor = vertical ? FlipVerticalAnchor() : FlipHorizontalAnchor();
    const auto [filled, outlined] = FlipTriangles(anchor, vertical);
    const float size = HandleHitSize * _1dipInDocUnits, angle = Delegate->RotationInRadians();
    return {{std::nullopt, EDrawStyle::ForHitting, MakeSquareRotatedPath(anchor, size, angle)},
            {std::nullopt, EDrawStyle::WhiteBackgroundStroke4dps, triangle(filled)},
            {std::nullopt, EDrawStyle::WhiteBackgroundStroke4dps, triangle(outlined)},
            {std::nullopt, EDrawStyle::BlackFillStroke2dps, triangle(filled)},
            {std::nullopt, EDrawStyle::BlackStroke2dps, triangle(outlined)}};
}

std::vector<SelectionRectangleBase::Path> SelectionRectangleBase::FlipHorizontal() const { return FlipPaths(false); }
std::vector<SelectionRectangleBase::Path> SelectionRectangleBase::FlipVertical() const { return FlipPaths(true); }

std::optional<PathHandleType> SelectionRectangleBase::HitCornerTest(gfx::Point point) const {
    const float size = HandleHitSize * _1dipInDocUnits, angle = Delegate->RotationInRadians();
    const auto corners = CornerHandles();
    // Later corners win where squares overlap.
    for (auto corner = corners.rbegin(); corner != corners.rend(); ++corner)
        if (contains(MakeSquareRotatedPath(corner->second, size, angle), point)) return corner->first;
    return std::nullopt;
}

bool SelectionRectangleBase::HitRotationHandleTest(gfx::Point point) const {
    const float dip = _1dipInDocUnits;
    const gfx::Point centre = RotationHandleAnchor() + Up() * (RotationHandleCentre * dip);
    return contains(MakeSquareRotatedPath(centre, HandleHitSize * dip, Delegate->RotationInRadians()), point);
}

bool SelectionRectangleBase::HitRotationAxisTest(gfx::Point point) const {
    const std::optional<gfx::Point> axis = RotationAxis();
    return axis && contains(MakeSquareRotatedPath(*axis, RotationAxisHitSize * _1dipInDocUnits, 0), point);
}

bool SelectionRectangleBase::HitFlip(bool vertical, gfx::Point point) const {
    if (!FlipsShown()) return false;
    const gfx::Point anchor = vertical ? FlipVerticalAnchor() : FlipHorizontalAnchor();
    return contains(MakeSquareRotatedPath(anchor, HandleHitSize * _1dipInDocUnits, Delegate->RotationInRadians()),
                    point);
}

bool SelectionRectangleBase::HitFlipHorizontal(gfx::Point point) const { return HitFlip(false, point); }
bool SelectionRectangleBase::HitFlipVertical(gfx::Point point) const { return HitFlip(true, point); }

bool SelectionRectangleBase::HitTest(gfx::Point point) const { return Delegate && Delegate->HitTest(point); }

void SelectionRectangleBase::SetRealWorldMmAsDocumentUnit(std::function<float(float)> conversion) {
    _realWorldMmAsDocumentUnit = std::move(conversion);
}

float SelectionRectangleBase::MeasureDip() {
    _1dipInDocUnits = _realWorldMmAsDocumentUnit ? _realWorldMmAsDocumentUnit(DipInMm) : 1.0f;
    return _1dipInDocUnits;
}

gfx::Color SelectionRectangleBase::MainColor() const {
    return !Delegate->IsInHoop() || Delegate->IsOutside() ? ColorRed : gfx::kColorBlack;
}

} // namespace editor
