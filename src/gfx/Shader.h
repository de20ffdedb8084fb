#pragma once
// What a paint fills or strokes with instead of its colour: gradients with
// clamped ends and a two-colour checkerboard. Coordinates are the drawing's
// own (the canvas matrix at draw time applies), as Skia's shaders are. The
// paint's alpha still scales the result; its colour is not used.
#include "gfx/Color.h"
#include "gfx/Point.h"

#include <optional>
#include <vector>

namespace gfx {

class Shader {
public:
    enum class Kind : std::uint8_t { Linear, Radial, Sweep, Checkerboard };

    // Colours at positions 0..1; no positions spaces them evenly. Positions are
    // clamped into 0..1 and made non-decreasing. None without colours or with a
    // positions list of another length.
    static std::optional<Shader> makeLinear(Point start, Point end, std::vector<Color> colors,
                                            std::vector<float> positions = {});
    static std::optional<Shader> makeRadial(Point center, float radius, std::vector<Color> colors,
                                            std::vector<float> positions = {});
    // Turns clockwise on screen (y down) from the positive x axis, position 1
    // after a full turn.
    static std::optional<Shader> makeSweep(Point center, std::vector<Color> colors,
                                           std::vector<float> positions = {});
    // Squares of side `cell` in `color`, starting with one at the origin's
    // lower right, alternating with transparent ones. None for a cell that is
    // not a positive finite size.
    static std::optional<Shader> makeCheckerboard(float cell, Color color);

    Kind kind() const { return m_kind; }
    // Linear: start and end; radial and sweep: the centre in `start`.
    Point start() const { return m_start; }
    Point end() const { return m_end; }
    float radius() const { return m_radius; }
    // Checkerboard: one colour, cell size in radius().
    const std::vector<Color>& colors() const { return m_colors; }
    // Always as many as colors(): the evenly spaced ones filled in.
    const std::vector<float>& positions() const { return m_positions; }

    friend bool operator==(const Shader&, const Shader&) = default;

private:
    static std::optional<Shader> gradient(Kind kind, std::vector<Color> colors, std::vector<float> positions);

    Kind m_kind = Kind::Linear;
    Point m_start;
    Point m_end;
    float m_radius = 0;
    std::vector<Color> m_colors;
    std::vector<float> m_positions;
};

} // namespace gfx
