#pragma once
// The selection box as the primitives a scene graph draws cheaply: filled
// rectangles turned about their centres, circles (filled and/or ringed) and
// triangles, in painting order, in document units. Under a uniform view
// scale they stay what they are, so an item maps centres and sizes and
// builds rectangle nodes, cached circle images and small polygons.
#include "gfx/Paint.h"
#include "gfx/Point.h"

#include <array>
#include <optional>

namespace gfx {
class Canvas;
}

namespace editor {

struct OverlayShape {
    enum class Kind { Rect, Circle, Triangle };

    Kind kind = Kind::Rect;
    gfx::Point center;             // Rect, Circle
    float width = 0;               // Rect: along its own x axis
    float height = 0;              // Rect: along its own y axis
    float rotationInRadians = 0;   // Rect: turn about center
    float radius = 0;              // Circle: of the ring's centre line
    std::array<gfx::Point, 3> points{}; // Triangle
    std::optional<gfx::Color> fill;     // Rect always; Circle, Triangle when filled
    std::optional<gfx::Color> stroke;   // Circle, Triangle: outline centred on the edge
    float strokeWidth = 0;

    friend bool operator==(const OverlayShape&, const OverlayShape&) = default;
};

// Draws one shape through a canvas (anti-aliased), as a node would show it.
void DrawOverlayShape(gfx::Canvas& canvas, const OverlayShape& shape);

} // namespace editor
