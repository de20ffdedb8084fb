#pragma once
// The path a paint actually draws: dashed when the paint has a dash effect,
// with conics replaced by quads close enough at the drawing's scale.
#include "gfx/Matrix.h"
#include "gfx/Paint.h"
#include "gfx/Path.h"

#include <QPainterPath>
#include <optional>

namespace gfx::canvas {

// Largest length a unit vector can get under the matrix's linear part.
float maxScale(const Matrix& matrix);
// Dashing (if any) and conics as quads within deviceTolerance after `matrix`.
Path drawnPath(const Path& path, const Paint& paint, const Matrix& matrix, float deviceTolerance);
// The same with every curve as lines within deviceTolerance, for the raster
// engine: its own flattening of small shapes takes far finer steps than the
// pixels need, and it is the largest part of a first draw.
QPainterPath flatDrawnPath(const Path& path, const Paint& paint, const Matrix& matrix, float deviceTolerance);
// A wide stroke's outline to fill, dashed first when the paint dashes, as
// lines within deviceTolerance; none where Qt's stroker has to make it.
std::optional<QPainterPath> flatStrokeOutline(const Path& path, const Paint& paint, const Matrix& matrix,
                                              float deviceTolerance);
// A Qt path's curves as lines within deviceTolerance after `matrix`.
QPainterPath flattened(const QPainterPath& path, const Matrix& matrix, float deviceTolerance);
// Conics become quads within tolerance (path units).
Path withoutConics(const Path& path, float tolerance);
QPainterPath toQPainterPath(const Path& path);

} // namespace gfx::canvas
