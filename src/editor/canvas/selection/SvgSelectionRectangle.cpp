#include "editor/canvas/selection/SvgSelectionRectangle.h"

#include "core/Decimal.h"
#include "document/CraftingElementTypeExtension.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingElementLeaf.h"
#include "geometry/canvas/MathsHelpers.h"
#include "gfx/Canvas.h"

#include <cmath>

namespace editor {

namespace {

using document::ICraftingDocumentElement;
namespace CraftingExtensions = document::CraftingExtensions;

// One decimal place, ties to even, read as the decimal the float shows.
// From 2^23 on a float holds whole numbers only (and soon exceeds what a
// decimal holds): nothing to round.
float round1dp(float value) {
    if (!std::isfinite(value) || std::abs(value) >= 8388608.0f) return value;
    return core::Decimal::fromDouble(static_cast<double>(value)).round(1).toFloat();
}

float cross(gfx::Point a, gfx::Point b) { return a.x * b.y - a.y * b.x; }
float dot(gfx::Point a, gfx::Point b) { return a.x * b.x + a.y * b.y; }

bool IsFloatValid(float value) { return std::isfinite(value); }

bool IsPtNearLine(gfx::Point p, gfx::Point a, gfx::Point b, float w) {
    const float w2 = w * w;
    if (dot(p - a, p - a) <= w2 || dot(p - b, p - b) <= w2) return true;
    const float length = (b - a).length();
    if (length <= 0) return false;
    const float t = dot(b - a, p - a) / (length * length);
    const float dist = cross(b - a, p - a) / length;
    if (!IsFloatValid(t) || !IsFloatValid(dist)) return false;
    return t >= 0 && t <= 1 && std::abs(dist) < w;
}

const document::ICraftingElementLeaf* asLeaf(const ICraftingDocumentElement* element) {
    return document::CraftingElementTypeExtension::AsLeaf(element);
}

} // namespace

std::unique_ptr<SvgSelectionRectangle> SvgSelectionRectangle::CreateForSingleSelection(
    const ICraftingDocumentElement* element) {
    return std::make_unique<SvgSelectionRectangle>(element);
}

std::unique_ptr<SvgSelectionRectangle> SvgSelectionRectangle::CreateForMultiOrGroupSelection(
    std::span<ICraftingDocumentElement* const> selectedElements,
    std::span<ICraftingDocumentElement* const> selectedElementsToBound, bool selectionIsWholeGroup) {
    return std::make_unique<SvgSelectionRectangle>(selectedElements, selectedElementsToBound, selectionIsWholeGroup);
}

SvgSelectionRectangle::SvgSelectionRectangle(const ICraftingDocumentElement* element) : _type(Type::single) {
    Delegate = this;
    if (const auto* leaf = asLeaf(element))
        if (const std::optional<gfx::Rect> bounds = leaf->TightTransformedBoundingRect()) _originalRect = *bounds;
}

SvgSelectionRectangle::SvgSelectionRectangle(std::span<ICraftingDocumentElement* const> selectedElements,
                                             std::span<ICraftingDocumentElement* const> selectedElementsToBound,
                                             bool selectionIsWholeGroup)
    : _originalRect{0, 0, 1000, 1000}, _type(selectionIsWholeGroup ? Type::group : Type::multi),
      _selectedElementsToBound(selectedElementsToBound.begin(), selectedElementsToBound.end()) {
    Delegate = this;
    if (const std::optional<gfx::Rect> b = CraftingExtensions::CalculateTotalTransformedBounds(selectedElements)) {
        _originalRect = {round1dp(b->left), round1dp(b->top), round1dp(b->left + b->width()),
                         round1dp(b->top + b->height())};
    }
}

gfx::Matrix SvgSelectionRectangle::Matrix() const {
    const double angle = static_cast<double>(_rotationsInRadians);
    const auto c = static_cast<float>(std::cos(angle)), s = static_cast<float>(std::sin(angle));
    return gfx::Matrix::makeAll(c * Scale.x, -s * Scale.y, Translation.x, s * Scale.x, c * Scale.y, Translation.y);
}

bool SvgSelectionRectangle::HitTest(gfx::Point point) const {
    const gfx::Matrix m = Matrix();
    const gfx::Rect r = _originalRect;
    const gfx::Point corners[] = {m.mapXY(r.left, r.top), m.mapXY(r.right, r.top), m.mapXY(r.right, r.bottom),
                                  m.mapXY(r.left, r.bottom)};
    gfx::Path outline;
    outline.moveTo(corners[0]).lineTo(corners[1]).lineTo(corners[2]).lineTo(corners[3]).close();
    if (outline.contains(point.x, point.y)) return true;
    // A press just outside the outline still grabs the box.
    if (!RealWorldMmAsDocumentUnit()) return false;
    const float w = RealWorldMmAsDocumentUnit()(2.0f);
    for (int i = 0; i < 4; ++i)
        if (IsPtNearLine(point, corners[i], corners[(i + 1) % 4], w)) return true;
    return false;
}

SelectionRectangleBaseProperties SvgSelectionRectangle::Properties() const {
    if (_type == Type::multi)
        return SelectionRectangleBaseProperties::DottedEdge | SelectionRectangleBaseProperties::DrawMultiDesignBounds;
    return SelectionRectangleBaseProperties::DrawMultiDesignBounds;
}

std::vector<MultiDesignBounds> SvgSelectionRectangle::OtherMultiDesignBoundsRectangles() const {
    std::vector<MultiDesignBounds> outlines;
    outlines.reserve(_selectedElementsToBound.size());
    for (ICraftingDocumentElement* element : _selectedElementsToBound) {
        if (element->ElementKind() == document::CraftingElementType::group) {
            const std::vector<ICraftingDocumentElement*> members = CraftingExtensions::Enumerate(element).toVector();
            const std::optional<gfx::Rect> r = CraftingExtensions::CalculateTotalTransformedBounds(members);
            if (!r) continue;
            bool outside = false;
            for (const auto& child : element->Children()) outside = outside || child->IsOutsideCanvas();
            outlines.push_back({*r, outside});
        } else if (const auto* leaf = asLeaf(element)) {
            if (const std::optional<gfx::Rect> r = leaf->TightTransformedBoundingRect())
                outlines.push_back({*r, element->IsOutsideCanvas()});
        }
    }
    return outlines;
}

void SvgSelectionRectangle::DrawOtherMultiDesignBoundsRectangles(gfx::Canvas& canvas,
                                                                 const gfx::Paint& rectanglePainter,
                                                                 const gfx::Paint& outsidePainter) const {
    for (const MultiDesignBounds& outline : OtherMultiDesignBoundsRectangles())
        canvas.drawRect(outline.Rect, outline.Outside ? outsidePainter : rectanglePainter);
}

void SvgSelectionRectangle::AdjustRotation(float rotationDeltaInRadians) {
    namespace MathsHelpers = geometry::Embroidery::MathsHelpers;
    const double angle = static_cast<double>(_rotationsInRadians + rotationDeltaInRadians);
    _rotationsInRadians = static_cast<float>(MathsHelpers::CorrectAngleInRadiansToMinusPiPlusPiRange(angle, 1));
}

void SvgSelectionRectangle::SetScale(float scaleX, float scaleY) { Scale = {scaleX, scaleY}; }

void SvgSelectionRectangle::AdjustTranslate(float translateDeltaX, float translateDeltaY) {
    Translation.x += translateDeltaX;
    Translation.y += translateDeltaY;
}

void SvgSelectionRectangle::ReplaceSelection(std::span<ICraftingDocumentElement* const> elements) {
    if (_type == Type::single) return;
    _selectedElementsToBound.assign(elements.begin(), elements.end());
}

std::vector<std::pair<PathHandleType, gfx::Point>> SvgSelectionRectangle::CornerPathsAndTypes() const {
    const gfx::Matrix m = Matrix();
    const gfx::Rect r = _originalRect;
    return {{PathHandleType::scaleLeftTop, m.mapXY(r.left, r.top)},
            {PathHandleType::scaleRightTop, m.mapXY(r.right, r.top)},
            {PathHandleType::scaleLeftBottom, m.mapXY(r.left, r.bottom)},
            {PathHandleType::scaleRightBottom, m.mapXY(r.right, r.bottom)}};
}

} // namespace editor
