#include "geometry/tracing/BorderTracerAlgorithm.h"

#include "core/InvariantNumber.h"
#include "geometry/tracing/Maths.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace geometry {

namespace {

constexpr int kContourBufferCapacity = 2000;
constexpr int kOutlineStartDirection = 0;
constexpr int kHoleStartDirection = 1;
constexpr int kFollowDirection = 2;

void appendPoint(std::string& text, gfx::Point p) {
    text += core::formatFloat(p.x);
    text += ',';
    text += core::formatFloat(p.y);
    text += ' ';
}

// One contour as path text: "M" then "L" runs for straight stretches and "C"
// for curves, closed by "z".
void appendContourText(const std::vector<gfx::Point>& b, std::string& text) {
    if (!b.empty()) {
        text += 'M';
        appendPoint(text, b[0]);
        const std::size_t n = b.size();
        for (std::size_t i = 1; i + 2 < n; i += 3) {
            if (Maths::IsStraightLineSection(b[i - 1], b[i], b[i + 1], b[i + 2])) {
                gfx::Point end = b[i + 2];
                while (i + 5 < n && Maths::IsStraightLineSection(b[i + 2], b[i + 3], b[i + 4], b[i + 5]) &&
                       Maths::IsTestPointOnLine(b[i - 1], b[i + 5], b[i + 2])) {
                    end = b[i + 5];
                    i += 3;
                }
                text += 'L';
                appendPoint(text, end);
            } else {
                text += 'C';
                appendPoint(text, b[i]);
                appendPoint(text, b[i + 1]);
                appendPoint(text, b[i + 2]);
            }
        }
    }
    text += 'z';
}

// First set pixel of the row at or after x, or width.
int nextSetPixel(const std::uint8_t* row, int x, int width) {
    while (x + 32 <= width) {
        std::uint64_t w[4];
        std::memcpy(w, row + x, sizeof w);
        if ((w[0] | w[1] | w[2] | w[3]) != 0) break;
        x += 32;
    }
    while (x < width && row[x] == 0) ++x;
    return x;
}

} // namespace

std::vector<BorderTracerShape> BorderTracerAlgorithm::Convert01BitmapToPathEdges(std::span<const std::uint8_t> bitmap,
                                                                                 int width, int height,
                                                                                 int leastPointsNeedsForHole) {
    std::vector<BorderTracerShape> result;
    if (width <= 0 || height <= 0 ||
        bitmap.size() / static_cast<std::size_t>(width) < static_cast<std::size_t>(height))
        return result;
    m_bwMap = bitmap;
    m_Size = {width, height};
    m_LeastPointsNeededForHole = leastPointsNeedsForHole;
    CreateBorderPoints();
    for (int shape = 1; shape <= m_ShapeCount; ++shape) {
        m_ShapeIndex = shape;
        const std::optional<BorderInfo> outline = GetBorderPoints();
        if (!outline) continue;
        std::vector<BorderTracerContour> area;
        area.push_back(std::move(*outline->contour));
        if (GetFirstHole())
            while (const std::optional<BorderInfo> hole = GetNextHole()) area.push_back(std::move(*hole->contour));
        result.push_back(ConvertToOptimizedCurve(std::move(area)));
    }
    return result;
}

BorderTracerAlgorithm::LabelMap::LabelMap(std::span<const std::uint8_t> bits, int width, int height)
    : m_bits(bits), m_width(static_cast<std::size_t>(width)),
      m_seen((m_width * static_cast<std::size_t>(height) + 63) / 64, 0), m_rowShapes(m_width, 0),
      m_aheadNewest(static_cast<std::size_t>(height), kNone) {}

void BorderTracerAlgorithm::LabelMap::SetShape(gfx::IPoint p, std::int32_t shape) {
    if (p.y < m_row) return;
    const std::size_t at = static_cast<std::size_t>(p.y) * m_width + static_cast<std::size_t>(p.x);
    if (p.x != 0 && m_bits[at - 1] != 0) return; // not a run's first pixel: never read
    if (p.y > m_row) {
        std::uint32_t& newest = m_aheadNewest[static_cast<std::size_t>(p.y)];
        std::uint32_t entry = m_aheadFree;
        if (entry != kNone) {
            m_aheadFree = m_ahead[entry].next;
            m_ahead[entry] = {p.x, shape, newest};
        } else {
            entry = static_cast<std::uint32_t>(m_ahead.size());
            m_ahead.push_back({p.x, shape, newest});
        }
        newest = entry;
        return;
    }
    std::int32_t& slot = m_rowShapes[static_cast<std::size_t>(p.x)];
    if (slot == 0) m_rowWritten.push_back(p.x);
    slot = shape;
}

void BorderTracerAlgorithm::LabelMap::StartRow(int y) {
    for (const std::int32_t x : m_rowWritten) m_rowShapes[static_cast<std::size_t>(x)] = 0;
    m_rowWritten.clear();
    m_row = y;
    // Newest first: a pixel numbered twice keeps its last number.
    std::uint32_t at = m_aheadNewest[static_cast<std::size_t>(y)];
    while (at != kNone) {
        Ahead& a = m_ahead[at];
        std::int32_t& slot = m_rowShapes[static_cast<std::size_t>(a.x)];
        if (slot == 0) {
            m_rowWritten.push_back(a.x);
            slot = a.shape;
        }
        const std::uint32_t next = a.next;
        a.next = m_aheadFree;
        m_aheadFree = at;
        at = next;
    }
}

void BorderTracerAlgorithm::CreateBorderPoints() {
    const int width = m_Size[0];
    const int height = m_Size[1];
    const std::size_t stride = static_cast<std::size_t>(width);
    Vector<gfx::IPoint> contour(kContourBufferCapacity);
    LabelMap label(m_bwMap, width, height);
    m_Contours.clear();
    m_ShapeNumber.clear();
    auto store = [&](int shape) {
        BorderTracerContour& stored = m_Contours.emplace_back(static_cast<std::size_t>(contour.size()));
        for (std::size_t k = 0; k < stored.size(); ++k) {
            const gfx::IPoint p = contour.items()[k];
            stored[k] = {p.x, p.y, 0};
        }
        m_ShapeNumber.push_back(shape);
    };
    auto labelContour = [&](std::int32_t shape) {
        for (const gfx::IPoint& p : contour.items()) label.SetShape(p, shape);
    };
    // The scan walks whole runs of set pixels: only a run's first pixel can
    // start an outline or a hole and its last pixel a hole; pixels between can
    // do neither. Within a run every label belongs to the one shape the run is
    // part of, so the label a run passes along is its first pixel's. An unset
    // pixel's -1 from the scan is never read (only tracing's marks on pixels
    // still ahead are), so background runs are skipped without writing.
    std::int32_t n = 1;
    auto traceHole = [&](int x, int y, std::int32_t shape) {
        contour.clear();
        BorderTracing({x, y}, false, label, contour);
        labelContour(shape);
        if (IsThisHoleAcceptable(contour, true)) store(shape);
    };
    for (int y = 0; y < height; ++y) {
        label.StartRow(y);
        const std::size_t rowStart = static_cast<std::size_t>(y) * stride;
        const std::uint8_t* row = m_bwMap.data() + rowStart;
        int x = 0;
        for (;;) {
            x = nextSetPixel(row, x, width);
            if (x >= width) break;
            const int first = x;
            const auto* unset = static_cast<const std::uint8_t*>(
                std::memchr(row + first, 0, static_cast<std::size_t>(width - first)));
            const int last = unset ? static_cast<int>(unset - row) - 1 : width - 1;
            // Read anew after each trace: tracing marks the background it passes.
            auto holeAfter = [&] {
                return last != width - 1 && !label.IsSeen(rowStart + static_cast<std::size_t>(last) + 1);
            };
            if (label.Shape(first) == 0) {
                contour.clear();
                BorderTracing({first, y}, true, label, contour);
                labelContour(n);
                if (IsThisOutlineAcceptable(contour)) store(n);
                ++n;
            } else if (first == last && holeAfter()) {
                traceHole(first, y, label.Shape(first));
            }
            if (last > first && holeAfter()) traceHole(last, y, label.Shape(first));
            x = last + 1;
        }
    }
    CreateControlPointsSet();
    m_ShapeCount = n - 1;

    // Index the contours by shape once.
    m_ShapeContourStart.assign(static_cast<std::size_t>(m_ShapeCount) + 1, 0);
    for (const int shape : m_ShapeNumber) ++m_ShapeContourStart[static_cast<std::size_t>(shape)];
    for (std::size_t s = 1; s < m_ShapeContourStart.size(); ++s) m_ShapeContourStart[s] += m_ShapeContourStart[s - 1];
    m_ShapeContours.assign(m_ShapeNumber.size(), 0);
    std::vector<int> fill(m_ShapeContourStart.begin(), m_ShapeContourStart.end() - 1);
    for (std::size_t k = 0; k < m_ShapeNumber.size(); ++k)
        m_ShapeContours[static_cast<std::size_t>(fill[static_cast<std::size_t>(m_ShapeNumber[k] - 1)]++)] =
            static_cast<int>(k);
}

void BorderTracerAlgorithm::BorderTracing(gfx::IPoint ptStart, bool bStartingExternalContour, LabelMap& label,
                                          Vector<gfx::IPoint>& borderPts) {
    borderPts.push_back(ptStart);
    gfx::IPoint next;
    if (!FindNextPixel(ptStart, bStartingExternalContour ? kOutlineStartDirection : kHoleStartDirection, ptStart,
                       label, next))
        return;
    const gfx::IPoint second = next;
    gfx::IPoint previous = ptStart;
    gfx::IPoint current = next;
    for (;;) {
        borderPts.push_back(current);
        if (!FindNextPixel(current, kFollowDirection, previous, label, next)) break;
        if (current == ptStart && next == second) break;
        previous = current;
        current = next;
    }
}

bool BorderTracerAlgorithm::FindNextPixel(gfx::IPoint ptCurrent, int nType, gfx::IPoint ptPrev, LabelMap& label,
                                          gfx::IPoint& ptNext) {
    int first = nType == 0 ? kOutlineStartDirection : kHoleStartDirection;
    if (nType == kFollowDirection) {
        const int back = direction[static_cast<std::size_t>((ptPrev.x - ptCurrent.x + 1) + 3 * (ptPrev.y - ptCurrent.y + 1))];
        first = (back + 2) % 8;
    }
    const int width = m_Size[0];
    const int height = m_Size[1];
    const std::ptrdiff_t stride = width;
    const std::ptrdiff_t here = ptCurrent.y * stride + ptCurrent.x;
    if (ptCurrent.x > 0 && ptCurrent.y > 0 && ptCurrent.x < width - 1 && ptCurrent.y < height - 1) {
        // Away from the edges every neighbour exists: no bounds checks.
        const std::uint8_t* bits = m_bwMap.data();
        for (int k = 0; k < 8; ++k) {
            const int d = (first + k) & 7;
            const std::ptrdiff_t at = here + yOffset[static_cast<std::size_t>(d)] * stride +
                                      xOffset[static_cast<std::size_t>(d)];
            if (bits[at] != 0) {
                ptNext = {ptCurrent.x + xOffset[static_cast<std::size_t>(d)],
                          ptCurrent.y + yOffset[static_cast<std::size_t>(d)]};
                return true;
            }
            label.MarkSeen(static_cast<std::size_t>(at));
        }
        return false;
    }
    for (int k = 0; k < 8; ++k) {
        const int d = (first + k) % 8;
        const int x = ptCurrent.x + xOffset[static_cast<std::size_t>(d)];
        const int y = ptCurrent.y + yOffset[static_cast<std::size_t>(d)];
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        if (isSet(x, y)) {
            ptNext = {x, y};
            return true;
        }
        label.MarkSeen(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
    }
    return false;
}

bool BorderTracerAlgorithm::IsThisHoleAcceptable(const Vector<gfx::IPoint>& borderPts, bool) const {
    return borderPts.size() >= m_LeastPointsNeededForHole;
}

void BorderTracerAlgorithm::CreateControlPointsSet() {
    std::vector<int> corners;
    for (BorderTracerContour& contour : m_Contours) {
        FindCorners(contour, static_cast<int>(contour.size()), corners, 4, 60.0, 115.0);
        for (const int c : corners) contour[static_cast<std::size_t>(c)].corner = 1;
    }
}

int BorderTracerAlgorithm::contourCount(int nShapeIndex) const {
    if (nShapeIndex < 1 || nShapeIndex > m_ShapeCount) return 0;
    return m_ShapeContourStart[static_cast<std::size_t>(nShapeIndex)] -
           m_ShapeContourStart[static_cast<std::size_t>(nShapeIndex - 1)];
}

int BorderTracerAlgorithm::LocateShape(int nShapeIndex, int nSubIndex) const {
    if (nSubIndex < 0 || nSubIndex >= contourCount(nShapeIndex)) return -1;
    return m_ShapeContours[static_cast<std::size_t>(m_ShapeContourStart[static_cast<std::size_t>(nShapeIndex - 1)] +
                                                    nSubIndex)];
}

std::optional<BorderInfo> BorderTracerAlgorithm::contourInfo(int nSubIndex) {
    const int contour = LocateShape(m_ShapeIndex, nSubIndex);
    if (contour < 0) return std::nullopt;
    BorderTracerContour& points = m_Contours[static_cast<std::size_t>(contour)];
    return BorderInfo{&points, static_cast<int>(points.size())};
}

std::optional<BorderInfo> BorderTracerAlgorithm::GetBorderPoints() { return contourInfo(0); }

bool BorderTracerAlgorithm::GetFirstHole() {
    m_nCurrentHole = LocateShape(m_ShapeIndex, 1) >= 0 ? 1 : 0;
    return m_nCurrentHole == 1;
}

std::optional<BorderInfo> BorderTracerAlgorithm::GetNextHole() {
    if (m_nCurrentHole < 1 || m_nCurrentHole >= contourCount(m_ShapeIndex)) return std::nullopt;
    return contourInfo(m_nCurrentHole++);
}

BorderTracerShape BorderTracerAlgorithm::ConvertToOptimizedCurve(std::vector<BorderTracerContour> area) {
    BorderTracerShape shape;
    std::vector<gfx::IPoint> pixelLine;
    for (const BorderTracerContour& contour : area) {
        pixelLine.clear();
        for (const BorderTracerContourPoint& p : contour) pixelLine.push_back({p.x, p.y});
        const auto [points, corners] = Maths::GetZemCurveControlPointsFromPixelLine(pixelLine, 1.0, 3.0);
        const std::vector<gfx::Point> bezier = Maths::ZemCurveToPolyCubicBezier(
            // Init-captures: C++20 lets lambdas capture structured bindings, clang 14 does not yet.
            [&controlPoints = points](int i) {
                const gfx::IPoint p = controlPoints[static_cast<std::size_t>(i)];
                return gfx::Point{static_cast<float>(p.x), static_cast<float>(p.y)};
            },
            [&cornerFlags = corners](int i) { return cornerFlags[static_cast<std::size_t>(i)] != 0; },
            static_cast<int>(points.size()),
            0.6f);
        appendContourText(bezier, shape.pathData);
    }
    shape.contours = std::move(area);
    shape.fillRule = BorderTracerFillRule::evenodd;
    return shape;
}

std::vector<int> BorderTracerAlgorithm::FindCornersOnPixelLine(const std::vector<gfx::IPoint>& pts0,
                                                               int cornerSurround, double cornerAlwaysThreshold,
                                                               double cornerThreshold) {
    std::vector<int> indexes;
    FindCorners(pts0, static_cast<int>(pts0.size()), indexes, cornerSurround, cornerAlwaysThreshold,
                cornerThreshold);
    std::vector<int> flags(pts0.size(), 0);
    for (const int index : indexes) flags[static_cast<std::size_t>(index)] = 1;
    return flags;
}

void BorderTracerAlgorithm::RemoveAdjacentCorners(std::vector<int>& CornerIndexes) {
    if (CornerIndexes.size() < 2) return;
    // Position of the list's original final entry as entries before it go.
    std::size_t finalPosition = CornerIndexes.size() - 1;
    for (std::size_t k = CornerIndexes.size() - 1; k >= 1; --k) {
        if (k >= CornerIndexes.size()) continue;
        if (std::abs(CornerIndexes[k] - CornerIndexes[k - 1]) > 1) continue;
        if (k == finalPosition) {
            CornerIndexes.erase(CornerIndexes.begin() + static_cast<std::ptrdiff_t>(k - 1));
            --finalPosition;
        } else {
            CornerIndexes.erase(CornerIndexes.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
}

} // namespace geometry
