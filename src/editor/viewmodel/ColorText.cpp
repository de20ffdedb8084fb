#include "editor/viewmodel/ColorText.h"

namespace editor::ColorText {
namespace {

unsigned Channel(float component) { return static_cast<unsigned>(component * 255); }

} // namespace

QString ToArgbText(const QColor& color) {
    const gfx::Color argb = ToGfxColor(color);
    return QStringLiteral("#%1").arg(argb, 8, 16, QLatin1Char('0')).toUpper();
}

gfx::Color ToGfxColor(const QColor& color) {
    return gfx::colorARGB(Channel(color.alphaF()), Channel(color.redF()), Channel(color.greenF()),
                          Channel(color.blueF()));
}

QColor Parse(const QString& text, const QColor& fallback) {
    const QColor color = QColor::fromString(text);
    return color.isValid() ? color : fallback;
}

} // namespace editor::ColorText
