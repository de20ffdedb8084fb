#include "gfx/canvas/CellFill.h"

#include "gfx/CancelScope.h"

#include <QImage>
#include <QRgba64>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace gfx::canvas {
namespace {

using i64 = std::int64_t;

// Sub-pixel units: cells in 1/256 pixel, points rounded to 1/64 as Qt rounds them.
constexpr int kPixelBits = 8;
constexpr i64 kOnePixel = i64(1) << kPixelBits;
// Beyond this (device pixels) products of coordinates would leave 64 bits.
constexpr double kFarest = double(1 << 22);
// Rows composited at once, and edges added between two looks at the flag.
constexpr int kBandRows = 64;
constexpr std::size_t kEdgesBetweenLooks = 16384;
// The most cells held at once (16 bytes each): a larger target goes in strips of rows.
constexpr std::size_t kMaxCells = std::size_t(1) << 19;
// Coordinates a thread keeps between fills (two a point).
constexpr std::size_t kKeptPointValues = std::size_t(1) << 18;

i64 floorDiv(i64 a, i64 b) {
    // b > 0
    const i64 q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// The value at t of the line from (t0, v0) to (t1, v1), rounded down; t0 != t1.
i64 along(i64 t0, i64 v0, i64 t1, i64 v1, i64 t) {
    i64 num = (t - t0) * (v1 - v0);
    i64 den = t1 - t0;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return v0 + floorDiv(num, den);
}

i64 toSubPixels(double v) {
    // Qt's outline points: 26.6, rounded half up, then scaled to 24.8.
    return i64(std::floor(v * 64 + 0.5)) << (kPixelBits - 6);
}

struct Cell {
    i64 cover = 0;
    i64 area = 0;
};

// A cell per pixel of width x height, plus one per row for all left of the target.
class CellRows {
public:
    void reset(int width, int height) {
        m_width = width;
        m_height = height;
        const std::size_t size = std::size_t(width + 1) * std::size_t(height);
        // Swept rows are left zero; only growth needs filling.
        if (m_cells.size() < size)
            m_cells.resize(size);
    }

    void addEdge(i64 x1, i64 y1, i64 x2, i64 y2) {
        if (y1 == y2)
            return;
        const i64 bottom = i64(m_height) * kOnePixel;
        if ((y1 <= 0 && y2 <= 0) || (y1 >= bottom && y2 >= bottom))
            return;
        const i64 right = i64(m_width) * kOnePixel;
        // Right of the target an edge changes none of its pixels.
        if (x1 >= right && x2 >= right)
            return;
        const bool down = y1 < y2;
        const i64 first = down ? std::max<i64>(floorDiv(y1, kOnePixel), 0)
                               : std::min<i64>(floorDiv(y1 - 1, kOnePixel), m_height - 1);
        const i64 last = down ? std::min<i64>(floorDiv(y2 - 1, kOnePixel), m_height - 1)
                              : std::max<i64>(floorDiv(y2, kOnePixel), 0);
        const i64 step = down ? 1 : -1;
        const auto rowCells = [this](i64 row) { return &m_cells[std::size_t(row) * std::size_t(m_width + 1)]; };
        const auto entry = [&](i64 row) { return down ? std::max(y1, row * kOnePixel) : std::min(y1, (row + 1) * kOnePixel); };
        const auto exit = [&](i64 row) { return down ? std::min(y2, (row + 1) * kOnePixel) : std::max(y2, row * kOnePixel); };
        if (x1 < 0 && x2 < 0) {
            // Left of the target only the cover counts.
            for (i64 row = first; row != last + step; row += step)
                rowCells(row)[0].cover += exit(row) - entry(row);
            return;
        }
        // Where the edge crosses each row's border, x1 + floor(t * dx / span)
        // at t = |y - y1|, stepped exactly from row to row.
        const i64 dx = x2 - x1;
        const i64 span = down ? y2 - y1 : y1 - y2;
        const i64 lift = floorDiv(kOnePixel * dx, span);
        const i64 liftRest = kOnePixel * dx - lift * span;
        i64 ys = entry(first);
        i64 xs = ys == y1 ? x1 : x1 + floorDiv((down ? ys - y1 : y1 - ys) * dx, span);
        bool stepping = false;
        i64 q = 0, rest = 0;
        for (i64 row = first; row != last + step; row += step) {
            const i64 ye = exit(row);
            i64 xe = x2;
            if (ye != y2) {
                if (!stepping) {
                    const i64 num = (down ? ye - y1 : y1 - ye) * dx;
                    q = floorDiv(num, span);
                    rest = num - q * span;
                    stepping = true;
                } else {
                    q += lift;
                    rest += liftRest;
                    if (rest >= span)
                        rest -= span, ++q;
                }
                xe = x1 + q;
            }
            addRowPiece(rowCells(row), xs, ys, xe, ye);
            xs = xe, ys = ye;
        }
    }

    // Calls out(x, coverage) for each pixel of the row and clears its cells.
    template <typename Out>
    void sweepRow(int y, bool evenOdd, Out&& out) {
        Cell* cells = &m_cells[std::size_t(y) * std::size_t(m_width + 1)];
        i64 cover = cells[0].cover;
        cells[0] = Cell();
        for (int x = 0; x < m_width; ++x) {
            Cell& cell = cells[x + 1];
            cover += cell.cover;
            i64 coverage = (cover * 2 * kOnePixel - cell.area) >> (kPixelBits * 2 + 1 - 8);
            cell = Cell();
            if (coverage < 0)
                coverage = -coverage;
            if (evenOdd) {
                coverage &= 511;
                if (coverage > 256)
                    coverage = 512 - coverage;
                else if (coverage == 256)
                    coverage = 255;
            } else if (coverage > 255) {
                coverage = 255;
            }
            out(x, int(coverage));
        }
    }

    // After a cancelled strip: every cell back to zero.
    void clear() { std::fill(m_cells.begin(), m_cells.end(), Cell()); }

private:
    // Cells x < 0 all land in the row's first cell, where only their cover counts.
    void addToCell(Cell* cells, i64 ex, i64 dy, i64 fromX, i64 toX) {
        Cell& cell = cells[ex < 0 ? 0 : ex + 1];
        cell.cover += dy;
        cell.area += dy * (fromX - ex * kOnePixel + toX - ex * kOnePixel);
    }

    // The piece of an edge within one row, from (xa, ya) to (xb, yb), cell by
    // cell; every crossing of a cell border is worked out from that piece's
    // ends, so cutting the walk short at the target's sides changes nothing.
    void addRowPiece(Cell* cells, i64 xa, i64 ya, i64 xb, i64 yb) {
        const i64 ex1 = floorDiv(xa, kOnePixel);
        const i64 ex2 = floorDiv(xb, kOnePixel);
        if (ex1 == ex2) {
            if (ex1 < m_width)
                addToCell(cells, ex1, yb - ya, xa, xb);
            return;
        }
        i64 x = xa, y = ya, ex = ex1;
        if (xa < xb) {
            if (ex < 0) {
                if (ex2 < 0) {
                    cells[0].cover += yb - ya;
                    return;
                }
                const i64 atLeft = along(xa, ya, xb, yb, 0);
                cells[0].cover += atLeft - ya;
                x = 0, y = atLeft, ex = 0;
            }
            for (; ex < ex2 && ex < m_width; ++ex) {
                const i64 border = (ex + 1) * kOnePixel;
                const i64 at = along(xa, ya, xb, yb, border);
                addToCell(cells, ex, at - y, x, border);
                x = border, y = at;
            }
            if (ex == ex2 && ex < m_width)
                addToCell(cells, ex, yb - y, x, xb);
            return;
        }
        if (ex >= m_width) {
            if (ex2 >= m_width)
                return;
            const i64 border = i64(m_width) * kOnePixel;
            y = along(xa, ya, xb, yb, border);
            x = border, ex = m_width - 1;
        }
        for (; ex > ex2; --ex) {
            if (ex < 0)
                break;
            const i64 border = ex * kOnePixel;
            const i64 at = along(xa, ya, xb, yb, border);
            addToCell(cells, ex, at - y, x, border);
            x = border, y = at;
        }
        if (ex < 0)
            cells[0].cover += yb - y;
        else
            addToCell(cells, ex, yb - y, x, xb);
    }

    int m_width = 0;
    int m_height = 0;
    std::vector<Cell> m_cells;
};

struct DevicePoints {
    std::vector<i64> xy;              // sub-pixels, x then y
    std::vector<std::size_t> starts;  // where each contour begins in xy
    i64 minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// The path's points under the transform; false for curves or points too far away.
bool devicePoints(const QPainterPath& path, const QTransform& t, DevicePoints& points) {
    points.xy.clear();
    points.starts.clear();
    points.xy.reserve(std::size_t(path.elementCount()) * 2);
    points.minX = points.minY = std::numeric_limits<i64>::max();
    points.maxX = points.maxY = std::numeric_limits<i64>::min();
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        if (e.type == QPainterPath::CurveToElement || e.type == QPainterPath::CurveToDataElement)
            return false;
        const QPointF at = t.map(QPointF(e.x, e.y));
        if (!(std::abs(at.x()) < kFarest && std::abs(at.y()) < kFarest))
            return false;
        if (e.type == QPainterPath::MoveToElement || points.starts.empty())
            points.starts.push_back(points.xy.size());
        const i64 x = toSubPixels(at.x()), y = toSubPixels(at.y());
        points.xy.push_back(x);
        points.xy.push_back(y);
        points.minX = std::min(points.minX, x), points.maxX = std::max(points.maxX, x);
        points.minY = std::min(points.minY, y), points.maxY = std::max(points.maxY, y);
    }
    return !points.starts.empty();
}

// Adds every edge, each contour closed, moved by (dx, dy) sub-pixels; false once cancelled.
bool addEdges(CellRows& rows, const DevicePoints& points, i64 dx, i64 dy) {
    const std::vector<i64>& xy = points.xy;
    std::size_t sinceLook = 0;
    for (std::size_t c = 0; c < points.starts.size(); ++c) {
        const std::size_t begin = points.starts[c];
        const std::size_t end = c + 1 < points.starts.size() ? points.starts[c + 1] : xy.size();
        for (std::size_t i = begin; i < end; i += 2) {
            const std::size_t next = i + 2 < end ? i + 2 : begin;
            rows.addEdge(xy[i] + dx, xy[i + 1] + dy, xy[next] + dx, xy[next + 1] + dy);
            if (++sinceLook == kEdgesBetweenLooks) {
                sinceLook = 0;
                if (CancelScope::Cancelled())
                    return false;
            }
        }
    }
    return true;
}

struct CellScratch {
    CellRows rows;
    DevicePoints points;
    std::vector<std::uint8_t> coverage;
    QImage band;
    // A drawing thread keeps its cells (a tile's fit) but not the points of
    // a path of a million: every thread that once drew one would hold them.
    void trim() {
        if (points.xy.capacity() > kKeptPointValues)
            points = DevicePoints();
    }
};

CellScratch& scratch() {
    static thread_local CellScratch kept;
    return kept;
}

// The coverage of the pixels of a width x height target that the points'
// fill touches, row by row: rowDone(y, firstX, coverage, count). Rows go in
// strips whose cells fit the buffer's bound; the cancel scope is looked at between
// bands of rows. False once cancelled.
template <typename RowDone>
bool sweepCoverage(CellScratch& s, int width, int height, bool evenOdd, RowDone&& rowDone) {
    const DevicePoints& points = s.points;
    const int x0 = int(std::clamp<i64>(floorDiv(points.minX, kOnePixel), 0, width));
    const int x1 = int(std::clamp<i64>(floorDiv(points.maxX, kOnePixel) + 1, 0, width));
    const int y0 = int(std::clamp<i64>(floorDiv(points.minY, kOnePixel), 0, height));
    const int y1 = int(std::clamp<i64>(floorDiv(points.maxY, kOnePixel) + 1, 0, height));
    if (x0 >= x1 || y0 >= y1)
        return true;
    // Cells for the columns the points reach (and one for all left of them),
    // moved by whole pixels: the sums stay exact.
    const int columns = x1 - x0;
    const int strip = std::max(kBandRows, int(kMaxCells / std::size_t(columns + 1)) / kBandRows * kBandRows);
    s.coverage.resize(std::size_t(columns));
    for (int top = y0; top < y1; top += strip) {
        const int rows = std::min(strip, y1 - top);
        s.rows.reset(columns, rows);
        if (!addEdges(s.rows, points, -i64(x0) * kOnePixel, -i64(top) * kOnePixel)) {
            s.rows.clear();
            return false;
        }
        for (int r = 0; r < rows; ++r) {
            if (r % kBandRows == 0 && CancelScope::Cancelled()) {
                s.rows.clear();
                return false;
            }
            std::uint8_t* line = s.coverage.data();
            s.rows.sweepRow(r, evenOdd, [line](int x, int value) { line[x] = static_cast<std::uint8_t>(value); });
            rowDone(top + r, x0, line, columns);
        }
    }
    return true;
}

std::uint32_t byteMul(std::uint32_t x, std::uint32_t a) {
    // Qt's rounding of a premultiplied pixel scaled by a/255.
    std::uint32_t t = (x & 0xff00ffu) * a;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = x + ((x >> 8) & 0xff00ffu) + 0x800080u;
    x &= 0xff00ff00u;
    return x | t;
}

} // namespace

bool fillWithCells(QPainter& p, const QPainterPath& path, QRgb premultipliedColor) {
    QPaintDevice* device = p.device();
    if (!device || device->devType() != QInternal::Image || !p.testRenderHint(QPainter::Antialiasing) ||
        p.hasClipping() || p.compositionMode() != QPainter::CompositionMode_SourceOver || p.opacity() != 1)
        return false;
    const QImage& target = *static_cast<const QImage*>(device);
    if (target.format() != QImage::Format_ARGB32_Premultiplied || target.devicePixelRatio() != 1)
        return false;
    const QTransform t = p.deviceTransform();
    if (t.type() >= QTransform::TxProject)
        return false;
    CellScratch& s = scratch();
    if (!devicePoints(path, t, s.points)) {
        s.trim();
        return false;
    }
    const int width = target.width();
    if (s.band.width() < width || s.band.height() < kBandRows)
        s.band = QImage(std::max(width, s.band.width()), kBandRows, QImage::Format_ARGB32_Premultiplied);
    p.save();
    p.resetTransform();
    // Each band of rows is composited as the raster engine blends a span:
    // the colour scaled by the coverage, over the pixels there.
    int bandTop = -1, bandRows = 0, firstX = 0, count = 0;
    bool any = false;
    const auto flush = [&] {
        if (any)
            p.drawImage(QPoint(firstX, bandTop), s.band, QRect(0, 0, count, bandRows));
        bandTop = -1, bandRows = 0, any = false;
    };
    sweepCoverage(s, width, target.height(), path.fillRule() == Qt::OddEvenFill,
                  [&](int y, int x0, const std::uint8_t* coverage, int n) {
                      if (bandRows == kBandRows)
                          flush();
                      if (bandTop < 0)
                          bandTop = y, firstX = x0, count = n;
                      auto* line = reinterpret_cast<std::uint32_t*>(s.band.scanLine(bandRows++));
                      for (int x = 0; x < n; ++x) {
                          line[x] = coverage[x] ? byteMul(premultipliedColor, coverage[x]) : 0u;
                          any = any || coverage[x];
                      }
                  });
    flush();
    p.restore();
    s.trim();
    return true;
}

} // namespace gfx::canvas
