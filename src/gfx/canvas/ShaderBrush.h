#pragma once
// The QBrush a paint draws with: its colour, or its shader's gradient or tiles.
#include "gfx/Paint.h"

#include <QBrush>

namespace gfx::canvas {

QBrush toQBrush(const Paint& paint);

} // namespace gfx::canvas
