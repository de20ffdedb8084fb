#pragma once
// Reading and writing single pixels of our QImage formats as unpremultiplied ARGB.
#include "gfx/Paint.h"

#include <QImage>

namespace gfx::canvas {

Color readPixel(const QImage& image, int x, int y);
void writePixel(QImage& image, int x, int y, Color color);

} // namespace gfx::canvas
