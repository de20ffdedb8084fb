#pragma once
// An antialiased fill for paths of many edges. Qt's rasteriser keeps the
// cells of a row in a list sorted along it and, once they overflow its pool,
// goes over the whole outline again for each band of rows: a long outline
// folded over itself (thousands of edges through every row) took seconds a
// tile. Here every pixel of the target has a cell of its own, so the time
// follows the rows each edge crosses. Coverage is worked out as Qt's
// rasteriser does (points rounded to 1/64 pixel, area and cover per cell in
// 1/256 pixel, the path's fill rule) from the device coordinates alone: what
// lands in a pixel does not depend on which rows and columns the target
// holds, so tiles of one level meet without seams.
#include <QColor>
#include <QPainter>
#include <QPainterPath>


namespace gfx::canvas {

// Paths of at least this many elements are worth the cell buffer.
constexpr int kCellFillElements = 4096;

// Fills the path with the premultiplied colour through the painter's device
// transform, as an antialiased QPainter::fillPath over source-over would.
// False, with nothing drawn, when the painter or the path does not suit
// (a clip, another composition mode or opacity, a target that is not ARGB32
// premultiplied, curves, points millions of pixels away). Between bands of
// rows it looks at the thread's CancelScope and stops once it holds
// (returning true).
bool fillWithCells(QPainter& p, const QPainterPath& path, QRgb premultipliedColor);

} // namespace gfx::canvas
