#pragma once
// Turns a box model (ISelectionRectangleBaseDelegate) into geometry: bounds,
// centre, rotation axis, handle sizes, hit shapes and painting. Handle sizes
// are fixed in dips (1/160 inch on the screen) and converted to document
// units at the zoom of the latest paint, so handles keep their on-screen size.
#include "editor/canvas/selection/ISelectionRectangle.h"
#include "editor/canvas/selection/ISelectionRectangleBaseDelegate.h"
#include "gfx/Path.h"

#include <functional>
#include <optional>
#include <vector>

namespace editor {

enum class RotationAxisEnum { undefined = 0, defined = 1 };

class SelectionRectangleBase : public ISelectionRectangle {
public:
    // How a shape is drawn; ForHitting marks a hit shape that is not drawn.
    enum class EDrawStyle {
        ForHitting = 0,
        WhiteBackground = 1,
        WhiteBackgroundStroke4dps = 2,
        WhiteStroke4dps = 3,
        BlackStroke2dps = 4,
        BlackFillStroke2dps = 5,
        SolidBoundsLine2dps = 6,
        DashedBoundsLine2dps = 7,
    };

    // One shape of a handle or of the outline, closed, in document units.
    struct Path {
        std::optional<PathHandleType> Type; // corner handles only
        EDrawStyle DrawStyle = EDrawStyle::ForHitting;
        gfx::Path SKPath;
    };

    // Sizes in dips.
    static constexpr float HandleHitSize = 36;
    static constexpr float RotationAxisHitSize = 24;
    static constexpr float MultipleCornersMinEdge = 36;
    static constexpr float FlipsMinEdge = 72;
    // One dip in millimetres on the screen.
    static constexpr float DipInMm = 0.15875f;

    ISelectionRectangleBaseDelegate* Delegate = nullptr;

    gfx::Rect Bounds() const override;
    gfx::Point RotationAxisPoint() const override;
    void SetRotationAxisPoint(gfx::Point point) override;
    gfx::Point CenterPoint() const override;
    float WidthInDmm() const override;
    float HeightInDmm() const override;
    float WidthPercentage() const override;
    float HeightPercentage() const override;
    float OriginalHeightInDmm() const override;
    float OriginalWidthInDmm() const override;
    bool ScaleProportionally() const override;
    float Rotation() const override;
    std::pair<float, float> CalculateScaleFromWidth(double newSelectionWidth) const override;
    std::pair<float, float> CalculateScaleFromHeight(double newSelectionHeight) const override;
    std::pair<float, float> CalculateScaleFromWidthPercentage(double widthPercent) const override;
    std::pair<float, float> CalculateScaleFromHeightPercentage(double heightPercent) const override;
    void SetScaleProportionally(bool value) override;
    float RotateToAngle(double angleInRadians) const override;
    std::optional<PathHandleType> HitCornerTest(gfx::Point point) const override;
    bool HitRotationHandleTest(gfx::Point point) const override;
    bool HitRotationAxisTest(gfx::Point point) const override;
    bool HitFlipHorizontal(gfx::Point point) const override;
    bool HitFlipVertical(gfx::Point point) const override;
    bool HitTest(gfx::Point point) const override;
    void Paint(gfx::Canvas& canvas) override;
    std::vector<OverlayShape> OverlayShapes() override;
    void SetRealWorldMmAsDocumentUnit(std::function<float(float)> conversion) override;
    const std::function<float(float)>& RealWorldMmAsDocumentUnit() const { return _realWorldMmAsDocumentUnit; }

    // The short edge (after the matrix) is at least 36 dips: four corner
    // handles instead of one.
    bool HasMultipleCorners() const;
    // At least 72 dips: rotation-axis mark and flip handles.
    bool BigEnoughForFlips() const;
    std::optional<gfx::Point> RotationAxis() const;
    // No corner handles or axis mark in painting; hit tests still see them.
    void HideScaleHandlers() { _withScaleHandlers = false; }

    // The shape generators, computed afresh from the delegate on each call.
    std::vector<Path> CornerPaths() const;
    std::vector<Path> BoundsPaths() const;
    std::vector<Path> RotationAxisPaths() const;
    std::vector<Path> RotationHandlePaths() const;
    std::vector<Path> FlipHorizontal() const;
    std::vector<Path> FlipVertical() const;

    // A closed square of side s about p, turned by angle about p.
    static gfx::Path MakeSquareRotatedPath(gfx::Point p, float s, float angleInRadians);
    // The two triangles of the horizontal flip icon, on a unit square with its
    // origin at the top left.
    static std::array<gfx::Point, 3> FlipHorizontalLeftTriangleCoordinates();
    static std::array<gfx::Point, 3> FlipHorizontalRightTriangleCoordinates();

    // The length of a dip in document units as the latest paint measured it.
    float OneDipInDocUnits() const { return _1dipInDocUnits; }

protected:
    SelectionRectangleBase() = default;

private:
    struct Corners {
        gfx::Point LT, RT, LB, RB;
    };
    Corners MappedCorners() const;
    float ShortEdge() const;
    // The box's up direction: (0, -1) turned by its rotation.
    gfx::Point Up() const;
    gfx::Point RotationHandleAnchor() const;
    gfx::Point FlipHorizontalAnchor() const;
    gfx::Point FlipVerticalAnchor() const;
    std::array<std::array<gfx::Point, 3>, 2> FlipTriangles(gfx::Point anchor, bool vertical) const;
    std::vector<std::pair<PathHandleType, gfx::Point>> CornerHandles() const;
    bool FlipsShown() const;
    std::vector<Path> FlipPaths(bool vertical) const;
    bool HitFlip(bool vertical, gfx::Point point) const;
    float MeasureDip();
    gfx::Color MainColor() const;

    float _1dipInDocUnits = 0;
    std::function<float(float)> _realWorldMmAsDocumentUnit;
    RotationAxisEnum _rotationAxisDefined = RotationAxisEnum::undefined;
    gfx::Point _rotationAxisPoint;
    bool _withScaleHandlers = true;
};

} // namespace editor
