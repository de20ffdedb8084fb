#include "gfx/canvas/ShaderBrush.h"

#include <QConicalGradient>
#include <QImage>
#include <QLinearGradient>
#include <QRadialGradient>

namespace gfx::canvas {

namespace {

QGradientStops stops(const Shader& shader, bool mirrored) {
    QGradientStops out;
    const auto& colors = shader.colors();
    const auto& positions = shader.positions();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const std::size_t k = mirrored ? colors.size() - 1 - i : i;
        const float t = positions[k];
        out.append({mirrored ? 1.0 - t : double(t), QColor::fromRgba(colors[k])});
    }
    return out;
}

QBrush gradientBrush(QGradient& gradient, const Shader& shader, bool mirrored) {
    gradient.setStops(stops(shader, mirrored));
    gradient.setSpread(QGradient::PadSpread);
    // Skia blends unpremultiplied colours; Qt's default blends premultiplied ones.
    gradient.setInterpolationMode(QGradient::ComponentInterpolation);
    return QBrush(gradient);
}

// Two cells of a 2 x 2 texture scaled up to the cell size: exact at any size.
QBrush checkerboard(const Shader& shader) {
    QImage tile(2, 2, QImage::Format_ARGB32);
    tile.fill(Qt::transparent);
    const QColor color = QColor::fromRgba(shader.colors().front());
    tile.setPixelColor(0, 0, color);
    tile.setPixelColor(1, 1, color);
    QBrush brush(tile);
    brush.setTransform(QTransform::fromScale(shader.radius(), shader.radius()));
    return brush;
}

} // namespace

QBrush toQBrush(const Paint& paint) {
    const std::optional<Shader>& shader = paint.getShader();
    if (!shader) return QBrush(QColor::fromRgba(paint.getColor()));
    const QPointF start(shader->start().x, shader->start().y);
    switch (shader->kind()) {
    case Shader::Kind::Linear: {
        QLinearGradient gradient(start, QPointF(shader->end().x, shader->end().y));
        return gradientBrush(gradient, *shader, false);
    }
    case Shader::Kind::Radial: {
        QRadialGradient gradient(start, shader->radius());
        return gradientBrush(gradient, *shader, false);
    }
    case Shader::Kind::Sweep: {
        // Qt's conical gradient turns counter-clockwise on screen.
        QConicalGradient gradient(start, 0);
        return gradientBrush(gradient, *shader, true);
    }
    case Shader::Kind::Checkerboard: return checkerboard(*shader);
    }
    return QBrush(QColor::fromRgba(paint.getColor()));
}

} // namespace gfx::canvas
