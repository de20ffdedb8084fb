#pragma once
// The integer fitting engine: renders candidate ZemCurves back to pixels and
// measures how far the original pixel line lies from them.
#include "geometry/tracing/PointF.h"
#include "geometry/tracing/PointI.h"

#include <optional>
#include <vector>

namespace document {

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
    static void ProcessOneCurvedSection_Hybrid(const std::vector<PointI>& originalPts, std::vector<PointI>& resultPts,
                                               std::vector<int>& resultCorners, double cAverageError,
                                               double cMaxError);

    static PixellineFittingErrors CalculatePixellineFittingErrors(const PointI* originalPts, int originalCount,
                                                                  const std::vector<PointI>& testPts,
                                                                  std::optional<double> stopIfErrorGT);
    static PixellineFittingErrors CalculatePixellineFittingErrors(const std::vector<PointI>& originalPts,
                                                                  const std::vector<PointI>& testPts,
                                                                  std::optional<double> stopIfErrorGT) {
        return CalculatePixellineFittingErrors(originalPts.data(), static_cast<int>(originalPts.size()), testPts,
                                               stopIfErrorGT);
    }

    static bool FourPointsInOneLine(const PointI fourPoints[4], double averageError, double maxError);
    static double GetSmallestDistanceToLine(PointI pt1, PointI pt2, PointI ptTest,
                                            bool& bIntersectionPointInLineSegments);

    static std::vector<PointI> ZemCurveToPixels2(const std::vector<PointI>& pointsIn,
                                                 const std::vector<int>& cornersIn);
    static void CardinalCurveToPixelLineSkipLastPoint(const PointI* zemCurvePoints, int count,
                                                      std::vector<PointI>& out);
    static std::vector<PointI> ConvertZemCurveToPolyline(const PointI* zemCurvePoints, int count,
                                                         float curveSplitTolerance);
    static int SplitBezierCurveSectionIntoPolyline(const PointI pts[4], std::vector<PointI>& ptsOut,
                                                   float curveSplitTolerance);
    static std::vector<PointI> GetCardinalSplinePoints(const PointI* zemCurveCtrlPts, int count, float tension);
    static void LineToPointsArraySkipLastPoint(std::vector<PointI>& outPoints, PointI pt1, PointI pt2);

    static PointI ToPointI(PointF ptF);
    static PointF ToPointF(PointI pt) { return {static_cast<float>(pt.x), static_cast<float>(pt.y)}; }
    static double GetHypot(double dx, double dy);
};

} // namespace document
