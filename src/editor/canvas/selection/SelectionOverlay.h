#pragma once
// The selection box as the primitives a scene graph draws cheaply: filled
// rectangles turned about their centres, upright rectangle outlines, circles
// (filled and/or ringed) and triangles, in painting order, in document units.
// Under a uniform view scale they stay what they are, so an item maps centres
// and sizes and builds rectangle nodes, cached circle images and small polygons.
#include "gfx/Paint.h"
#include "gfx/Point.h"
#include "gfx/Rect.h"

#include <array>
#include <optional>

namespace gfx {
class Canvas;
}

namespace editor {

struct OverlayShape {
    enum class Kind { Rect, Frame, Circle, Triangle };

    Kind kind = Kind::Rect;
    gfx::Point center;             // Rect, Frame, Circle
    float width = 0;               // Rect: along its own x axis; Frame: of its edges' centre lines
    float height = 0;              // Rect: along its own y axis; Frame: as width
    float rotationInRadians = 0;   // Rect: turn about center
    float radius = 0;              // Circle: of the ring's centre line
    std::array<gfx::Point, 3> points{}; // Triangle
    std::optional<gfx::Color> fill;     // Rect, Frame always; Circle, Triangle when filled
    std::optional<gfx::Color> stroke;   // Circle, Triangle: outline centred on the edge
    float strokeWidth = 0;              // Frame: of its edges too

    friend bool operator==(const OverlayShape&, const OverlayShape&) = default;
};

// A frame's four edges as upright rectangles, each lengthened by half the
// width at both ends to fill the corners: one shape per outline keeps
// thousands of selected outlines cheap to make and to draw.
std::array<gfx::Rect, 4> FrameSides(const OverlayShape& frame);

// Draws one shape through a canvas (anti-aliased), as a node would show it.
void DrawOverlayShape(gfx::Canvas& canvas, const OverlayShape& shape);

} // namespace editor
