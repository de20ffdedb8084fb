#pragma once
// The integer fitting engine: renders candidate ZemCurves back to pixels and
// measures how far the original pixel line lies from them.
#include "gfx/Point.h"

#include <optional>
#include <vector>

namespace geometry {

struct PixellineFittingErrors {
    double averageError = 0;
    double maxError = 0;
    // Points of the reference line, counted from its start, up to and including
    // the point of maximum error.
    int lengthToMaxError = 0;
};

class COptimizeControlPoint {
public:
    COptimizeControlPoint() = default;

    // Fits the section between two corners and appends its control points and
    // flags to the results.
    static void ProcessOneCurvedSection_Hybrid(const std::vector<gfx::IPoint>& originalPts, std::vector<gfx::IPoint>& resultPts,
                                               std::vector<int>& resultCorners, double cAverageError,
                                               double cMaxError);

    static PixellineFittingErrors CalculatePixellineFittingErrors(const gfx::IPoint* originalPts, int originalCount,
                                                                  const std::vector<gfx::IPoint>& testPts,
                                                                  std::optional<double> stopIfErrorGT);
    static PixellineFittingErrors CalculatePixellineFittingErrors(const std::vector<gfx::IPoint>& originalPts,
                                                                  const std::vector<gfx::IPoint>& testPts,
                                                                  std::optional<double> stopIfErrorGT) {
        return CalculatePixellineFittingErrors(originalPts.data(), static_cast<int>(originalPts.size()), testPts,
                                               stopIfErrorGT);
    }

    static bool FourPointsInOneLine(const gfx::IPoint fourPoints[4], double averageError, double maxError);
    static double GetSmallestDistanceToLine(gfx::IPoint pt1, gfx::IPoint pt2, gfx::IPoint ptTest,
                                            bool& bIntersectionPointInLineSegments);

    static std::vector<gfx::IPoint> ZemCurveToPixels2(const std::vector<gfx::IPoint>& pointsIn,
                                                 const std::vector<int>& cornersIn);
    static void CardinalCurveToPixelLineSkipLastPoint(const gfx::IPoint* zemCurvePoints, int count,
                                                      std::vector<gfx::IPoint>& out);
    static std::vector<gfx::IPoint> ConvertZemCurveToPolyline(const gfx::IPoint* zemCurvePoints, int count,
                                                         float curveSplitTolerance);
    static int SplitBezierCurveSectionIntoPolyline(const gfx::IPoint pts[4], std::vector<gfx::IPoint>& ptsOut,
                                                   float curveSplitTolerance);
    static std::vector<gfx::IPoint> GetCardinalSplinePoints(const gfx::IPoint* zemCurveCtrlPts, int count, float tension);
    static void LineToPointsArraySkipLastPoint(std::vector<gfx::IPoint>& outPoints, gfx::IPoint pt1, gfx::IPoint pt2);

    static gfx::IPoint ToPointI(gfx::Point ptF);
    static gfx::Point ToPointF(gfx::IPoint pt) { return {static_cast<float>(pt.x), static_cast<float>(pt.y)}; }
    static double GetHypot(double dx, double dy);
};

} // namespace geometry
