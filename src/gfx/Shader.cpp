#include "gfx/Shader.h"

#include <algorithm>
#include <cmath>

namespace gfx {

std::optional<Shader> Shader::gradient(Kind kind, std::vector<Color> colors, std::vector<float> positions) {
    if (colors.empty() || (!positions.empty() && positions.size() != colors.size())) return std::nullopt;
    if (positions.empty()) {
        const std::size_t n = colors.size();
        for (std::size_t i = 0; i < n; ++i)
            positions.push_back(n == 1 ? 0.f : static_cast<float>(i) / static_cast<float>(n - 1));
    }
    float floor = 0;
    for (float& t : positions) {
        t = std::isnan(t) ? floor : std::clamp(t, floor, 1.f);
        floor = t;
    }
    Shader shader;
    shader.m_kind = kind;
    shader.m_colors = std::move(colors);
    shader.m_positions = std::move(positions);
    return shader;
}

std::optional<Shader> Shader::makeLinear(Point start, Point end, std::vector<Color> colors,
                                         std::vector<float> positions) {
    auto shader = gradient(Kind::Linear, std::move(colors), std::move(positions));
    if (!shader || !start.isFinite() || !end.isFinite()) return std::nullopt;
    shader->m_start = start;
    shader->m_end = end;
    return shader;
}

std::optional<Shader> Shader::makeRadial(Point center, float radius, std::vector<Color> colors,
                                         std::vector<float> positions) {
    auto shader = gradient(Kind::Radial, std::move(colors), std::move(positions));
    if (!shader || !center.isFinite() || !std::isfinite(radius) || radius < 0) return std::nullopt;
    shader->m_start = center;
    shader->m_radius = radius;
    return shader;
}

std::optional<Shader> Shader::makeSweep(Point center, std::vector<Color> colors, std::vector<float> positions) {
    auto shader = gradient(Kind::Sweep, std::move(colors), std::move(positions));
    if (!shader || !center.isFinite()) return std::nullopt;
    shader->m_start = center;
    return shader;
}

std::optional<Shader> Shader::makeCheckerboard(float cell, Color color) {
    if (!std::isfinite(cell) || cell <= 0) return std::nullopt;
    Shader shader;
    shader.m_kind = Kind::Checkerboard;
    shader.m_radius = cell;
    shader.m_colors = {color};
    shader.m_positions = {0.f};
    return shader;
}

} // namespace gfx
