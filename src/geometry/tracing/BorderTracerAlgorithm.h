#pragma once
// Contour tracer: a raster scan with border following labels every shape, keeps
// outlines and large enough holes, marks corners, and writes each shape as SVG
// path data of fitted curves. One instance per bitmap.
#include "geometry/tracing/BorderInfo.h"
#include "geometry/tracing/IBorderTracer.h"
#include "geometry/tracing/Vector.h"
#include "gfx/Point.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace geometry {

class BorderTracerAlgorithm : public IBorderTracer {
public:
    BorderTracerAlgorithm() = default;

    std::vector<BorderTracerShape> Convert01BitmapToPathEdges(std::span<const std::uint8_t> bitmap, int width,
                                                              int height, int leastPointsNeedsForHole) override;

    // Neighbour directions 0..7 (east, then clockwise with y downwards).
    static constexpr std::array<int, 8> xOffset{1, 1, 0, -1, -1, -1, 0, 1};
    static constexpr std::array<int, 8> yOffset{0, 1, 1, 1, 0, -1, -1, -1};
    // Direction number of the offset (dx, dy) at (dx+1) + 3(dy+1); -1 for none.
    static constexpr std::array<int, 9> direction{5, 6, 7, 4, -1, 0, 3, 2, 1};
    static const std::array<int, 8>& _xOffset() { return xOffset; }
    static const std::array<int, 8>& _yOffset() { return yOffset; }
    static const std::array<int, 9>& _direction() { return direction; }

    static gfx::IPoint PointI(std::int32_t x, std::int32_t y) { return {x, y}; }

    // The label map as far as the scan reads it back. Unset pixels only ever
    // get "background seen" (-1), and only whether they got it is read: one
    // bit each. A set pixel's shape number is read only at the first pixel of
    // a run, in the row being scanned: that row keeps its numbers in one
    // array, and numbers given to run starts further down wait in a list per
    // row, all lists in one pool whose entries are reused once read.
    class LabelMap {
    public:
        LabelMap(std::span<const std::uint8_t> bits, int width, int height);

        void MarkSeen(std::size_t index) { m_seen[index >> 6] |= std::uint64_t{1} << (index & 63); }
        bool IsSeen(std::size_t index) const { return ((m_seen[index >> 6] >> (index & 63)) & 1) != 0; }
        void SetShape(gfx::IPoint p, std::int32_t shape);
        // The shape number of the current row's pixel x, 0 for none yet.
        std::int32_t Shape(int x) const { return m_rowShapes[static_cast<std::size_t>(x)]; }
        void StartRow(int y);

    private:
        static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
        struct Ahead {
            std::int32_t x;
            std::int32_t shape;
            std::uint32_t next; // the row's previous entry, or the next free one
        };
        std::span<const std::uint8_t> m_bits;
        std::size_t m_width;
        int m_row = 0;
        std::vector<std::uint64_t> m_seen;
        std::vector<std::int32_t> m_rowShapes;
        std::vector<std::int32_t> m_rowWritten;
        std::vector<Ahead> m_ahead;
        std::vector<std::uint32_t> m_aheadNewest; // per row
        std::uint32_t m_aheadFree = kNone;
    };

    // Corner detection on pixel lines (stateless).
    static std::vector<int> FindCornersOnPixelLine(const std::vector<gfx::IPoint>& pts0, int cornerSurround,
                                                   double cornerAlwaysThreshold, double cornerThreshold);
    static void FindCornersOnPixelLine(const std::vector<gfx::IPoint>& pts0, std::vector<int>& cornersOut,
                                       int cornerSurround, double cornerAlwaysThreshold, double cornerThreshold) {
        cornersOut = FindCornersOnPixelLine(pts0, cornerSurround, cornerAlwaysThreshold, cornerThreshold);
    }
    template <typename Points>
    static void FindCorners(const Points& pts, int count, std::vector<int>& CornerIndexes, int cornerSurround,
                            double cornerAlwaysThreshold, double cornerThreshold);
    template <typename Points>
    static void FindCorners(const Points& pts, int count, std::vector<int>& CornerIndexes) {
        FindCorners(pts, count, CornerIndexes, 4, 60.0, 115.0);
    }
    template <typename Points>
    static double GetInsideAngleOnContour(int testIndex, const Points& pts, int count, int cornerSurround);
    static void RemoveAdjacentCorners(std::vector<int>& CornerIndexes);
    // The inside angle in degrees of an InsideAngleCosine answer.
    static double AngleOfCosine(double cosine, bool straight);
    // Cosine of the inside angle; straight is set where the angle is 180 by rule.
    template <typename Points>
    static double InsideAngleCosine(int testIndex, const Points& pts, int count, int cornerSurround,
                                    bool& straight);
    // The same of the summed steps back (b) and ahead (a) from the point.
    static double CosineOfArms(long long bx, long long by, long long ax, long long ay, bool& straight);

    // The steps of Convert01BitmapToPathEdges.
    void CreateBorderPoints();
    void BorderTracing(gfx::IPoint ptStart, bool bStartingExternalContour, LabelMap& label,
                       Vector<gfx::IPoint>& borderPts);
    bool FindNextPixel(gfx::IPoint ptCurrent, int nType, gfx::IPoint ptPrev, LabelMap& label, gfx::IPoint& ptNext);
    bool IsThisOutlineAcceptable(const Vector<gfx::IPoint>& borderPts) const { return !borderPts.empty(); }
    bool IsThisHoleAcceptable(const Vector<gfx::IPoint>& borderPts, bool bBelongToCurrentOutline) const;
    void CreateControlPointsSet();
    // The storage index of contour nSubIndex (0 = outline) of the shape; -1 for none.
    int LocateShape(int nShapeIndex, int nSubIndex) const;
    std::optional<BorderInfo> GetBorderPoints();
    bool GetFirstHole();
    std::optional<BorderInfo> GetNextHole();
    static BorderTracerShape ConvertToOptimizedCurve(std::vector<BorderTracerContour> area);

    int ShapeCount() const { return m_ShapeCount; }

private:
    bool isSet(int x, int y) const {
        return m_bwMap[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Size[0]) +
                       static_cast<std::size_t>(x)] != 0;
    }
    std::optional<BorderInfo> contourInfo(int nSubIndex);
    int contourCount(int nShapeIndex) const;

    std::array<int, 2> m_Size{0, 0};
    std::span<const std::uint8_t> m_bwMap;
    int m_nCurrentHole = 0;
    int m_LeastPointsNeededForHole = 30;
    int m_ShapeCount = 0;
    int m_ShapeIndex = 1;
    // Every kept contour at its own size, in the order traced: its points
    // are written once and handed to the result, never copied.
    std::vector<BorderTracerContour> m_Contours;
    std::vector<int> m_ShapeNumber;
    // Contours of every shape in storage order, so that a shape's contours are
    // found without walking all of them: shape s owns entries
    // m_ShapeContours[m_ShapeContourStart[s-1] .. m_ShapeContourStart[s]-1].
    std::vector<int> m_ShapeContourStart;
    std::vector<int> m_ShapeContours;
};

template <typename Points>
double BorderTracerAlgorithm::InsideAngleCosine(int testIndex, const Points& pts, int count, int cornerSurround,
                                                bool& straight) {
    const int s = cornerSurround;
    straight = true;
    if (s < 1) return -1.0;
    const auto& test = pts[testIndex];
    long long bx = 0, by = 0, ax = 0, ay = 0;
    if (testIndex >= s && testIndex + s < count) {
        for (int k = 1; k <= s; ++k) {
            const auto& p = pts[testIndex - k];
            bx += p.x;
            by += p.y;
            const auto& q = pts[testIndex + k];
            ax += q.x;
            ay += q.y;
        }
        bx -= static_cast<long long>(s) * test.x, by -= static_cast<long long>(s) * test.y;
        ax -= static_cast<long long>(s) * test.x, ay -= static_cast<long long>(s) * test.y;
    } else {
        // Near the ends the neighbours wrap round the contour.
        for (int k = 1; k <= s; ++k) {
            int before = (testIndex - k) % count;
            if (before < 0) before += count;
            const auto& p = pts[before];
            bx += p.x - test.x;
            by += p.y - test.y;
            const auto& q = pts[(testIndex + k) % count];
            ax += q.x - test.x;
            ay += q.y - test.y;
        }
    }
    return CosineOfArms(bx, by, ax, ay, straight);
}

inline double BorderTracerAlgorithm::CosineOfArms(long long bx, long long by, long long ax, long long ay,
                                                  bool& straight) {
    straight = true;
    if ((bx == 0 && by == 0) || (ax == 0 && ay == 0)) return -1.0;
    straight = false;
    const double dbx = static_cast<double>(bx), dby = static_cast<double>(by);
    const double dax = static_cast<double>(ax), day = static_cast<double>(ay);
    return (dbx * dax + dby * day) / (std::sqrt(dbx * dbx + dby * dby) * std::sqrt(dax * dax + day * day));
}

template <typename Points>
double BorderTracerAlgorithm::GetInsideAngleOnContour(int testIndex, const Points& pts, int count,
                                                      int cornerSurround) {
    bool straight = false;
    const double cosine = InsideAngleCosine(testIndex, pts, count, cornerSurround, straight);
    return AngleOfCosine(cosine, straight);
}

inline double BorderTracerAlgorithm::AngleOfCosine(double cosine, bool straight) {
    if (straight) return 180.0;
    if (cosine > 1.0 && cosine - 1.0 < 0.00001) cosine = 1.0;
    if (cosine < -1.0 && -1.0 - cosine < 0.00001) cosine = -1.0;
    return std::acos(cosine) * 180.0 / 3.14159265358979323846;
}

template <typename Points>
void BorderTracerAlgorithm::FindCorners(const Points& pts, int count, std::vector<int>& CornerIndexes,
                                        int cornerSurround, double cornerAlwaysThreshold, double cornerThreshold) {
    CornerIndexes.clear();
    if (count < 2) return;
    const int s = cornerSurround;
    const int last = count - 1;
    const bool closed = pts[0].x == pts[last].x && pts[0].y == pts[last].y;
    int scanFrom = 0;
    int scanTo = last;
    if (!closed) {
        if (last <= 2 * s) return;
        CornerIndexes.push_back(0);
        scanFrom = s;
        scanTo = last - s;
    }
    // The angles are compared through their cosines where those lie far
    // enough apart that the arc cosine cannot decide otherwise (its slope is
    // at least 1, so a cosine step of d moves the angle by at least 57.29 d
    // degrees); only near a tie or a threshold is the angle itself taken.
    constexpr double kMargin = 1e-9;
    constexpr double kTieInDegrees = 1e-5;
    constexpr double kApartInCosine = 1e-6; // 57 times that is beyond the tie tolerance
    struct Threshold {
        double degrees;
        double cosine;
        // The cosine orders angles only between 0 and 180 degrees.
        bool viaCosine;
        explicit Threshold(double d)
            : degrees(d), cosine(std::cos(d * 3.14159265358979323846 / 180.0)), viaCosine(d >= 0 && d <= 180) {}
    };
    struct Angle {
        double cosine;
        bool straight;
        double degrees = -1; // worked out on demand
        // Straight, or a cosine outside [-1, 1] (clamped or not a number), goes the exact way.
        bool exactOnly() const { return straight || !(cosine >= -1.0 && cosine <= 1.0); }
        double get() {
            if (degrees < 0) degrees = AngleOfCosine(cosine, straight);
            return degrees;
        }
        // -1 clearly below the threshold, 1 clearly above, 0 too near to tell by the cosine.
        int side(const Threshold& t) const {
            if (exactOnly() || !t.viaCosine) return 0;
            if (cosine > t.cosine + kMargin) return -1;
            if (cosine < t.cosine - kMargin) return 1;
            return 0;
        }
        bool below(const Threshold& t) {
            const int by = side(t);
            return by != 0 ? by < 0 : get() < t.degrees;
        }
        bool atMost(const Threshold& t) {
            const int by = side(t);
            return by != 0 ? by < 0 : get() <= t.degrees;
        }
        bool above(const Threshold& t) {
            const int by = side(t);
            return by != 0 ? by > 0 : get() > t.degrees;
        }
    };
    // The scan asks for every point once, in order: away from the ends the
    // sums of the s points before and after one are slid on to the next.
    long long before[2] = {0, 0}, after[2] = {0, 0};
    int slid = -1;
    const auto angleAt = [&](int index) {
        Angle angle{0, false};
        if (s < 1 || index < s || index + s >= count) {
            angle.cosine = InsideAngleCosine(index, pts, count, s, angle.straight);
            return angle;
        }
        if (slid >= s && index == slid + 1) {
            const auto& in = pts[slid];
            const auto& out = pts[slid - s];
            const auto& ahead = pts[index + s];
            const auto& here = pts[index];
            before[0] += static_cast<long long>(in.x) - out.x, before[1] += static_cast<long long>(in.y) - out.y;
            after[0] += static_cast<long long>(ahead.x) - here.x, after[1] += static_cast<long long>(ahead.y) - here.y;
        } else {
            before[0] = before[1] = after[0] = after[1] = 0;
            for (int k = 1; k <= s; ++k) {
                before[0] += pts[index - k].x, before[1] += pts[index - k].y;
                after[0] += pts[index + k].x, after[1] += pts[index + k].y;
            }
        }
        slid = index;
        const long long tx = static_cast<long long>(s) * pts[index].x, ty = static_cast<long long>(s) * pts[index].y;
        angle.cosine = CosineOfArms(before[0] - tx, before[1] - ty, after[0] - tx, after[1] - ty, angle.straight);
        return angle;
    };
    const Threshold corner(cornerThreshold);
    const Threshold always(cornerAlwaysThreshold);
    // Points whose cosine is clearly below the threshold's are straight enough
    // without taking the arc cosine.
    const double clearlyBelow = corner.cosine - kMargin;
    const bool quickReject = cornerThreshold <= 180.0;
    std::vector<int> ties;
    for (int i = scanFrom; i <= scanTo;) {
        Angle a = angleAt(i);
        if (quickReject && (a.straight || a.cosine < clearlyBelow)) {
            ++i;
            continue;
        }
        if (!a.below(corner)) {
            ++i;
            continue;
        }
        Angle best = a;
        int bestIndex = i;
        ties.clear();
        int examined = i;
        Angle examinedAngle = a;
        for (int j = i + 1;; ++j) {
            if (examinedAngle.atMost(always)) CornerIndexes.push_back(examined);
            if (j >= bestIndex + s || j >= count) break;
            Angle aj = angleAt(j);
            bool apart = false;
            bool smaller = false;
            if (!aj.exactOnly() && !best.exactOnly() && std::fabs(aj.cosine - best.cosine) > kApartInCosine) {
                apart = true;
                smaller = aj.cosine > best.cosine;
            } else if (std::fabs(aj.get() - best.get()) > kTieInDegrees) {
                apart = true;
                smaller = aj.get() < best.get();
            }
            if (apart) {
                if (smaller) {
                    best = aj;
                    bestIndex = j;
                    ties.clear();
                }
            } else {
                ties.push_back(j);
            }
            examined = j;
            examinedAngle = aj;
        }
        if (best.above(always)) {
            CornerIndexes.push_back(bestIndex);
            CornerIndexes.insert(CornerIndexes.end(), ties.begin(), ties.end());
        }
        i = examined + 1;
    }
    if (!closed && CornerIndexes.back() != last) CornerIndexes.push_back(last);
    RemoveAdjacentCorners(CornerIndexes);
}

} // namespace geometry
