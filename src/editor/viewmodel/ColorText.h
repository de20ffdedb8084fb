#pragma once
// Colours as the editor stores and draws them: each channel in 0..1 times 255,
// truncated toward zero (QColor::name rounds, which would turn 0.999 into FF).
#include "gfx/Paint.h"

#include <QColor>
#include <QString>

namespace editor::ColorText {

// "#AARRGGBB", upper-case hexadecimal.
QString ToArgbText(const QColor& color);
gfx::Color ToGfxColor(const QColor& color);
// The toolkit's hex parser ("#RGB", "#RRGGBB", "#AARRGGBB"); the fallback when it fails.
QColor Parse(const QString& text, const QColor& fallback);

} // namespace editor::ColorText
