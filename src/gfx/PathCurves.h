#pragma once
// Curve arithmetic shared by the path operations (bounds, hit testing, dashing,
// flattening, writing). Internal to gfx.
#include "gfx/Path.h"
#include "gfx/Point.h"

#include <vector>

namespace gfx::curves {

Point evalQuad(const Point p[3], float t);
Point evalConic(const Point p[3], float w, float t);
Point evalCubic(const Point p[4], float t);

// Parameters in (0, 1) where one coordinate of the curve has a turning point.
// a, b, c(, d) are that coordinate of the curve's points.
int quadExtrema(float a, float b, float c, float t[1]);
int conicExtrema(float a, float b, float c, float w, float t[2]);
int cubicExtrema(float a, float b, float c, float d, float t[2]);

// The piece of a curve between parameters t0 < t1.
void quadPiece(const Point p[3], float t0, float t1, Point out[3]);
void conicPiece(const Point p[3], float w, float t0, float t1, Point out[3], float* outWeight);
void cubicPiece(const Point p[4], float t0, float t1, Point out[4]);

// How many quads (a power of two) stand in for a conic within tol.
int conicQuadCountPow2(const Point p[3], float w, float tol);
// Appends 2 * 2^pow2 points (control, end) of the quads approximating the conic.
void appendConicQuads(const Point p[3], float w, int pow2, std::vector<Point>& out);

// Number of equal parameter steps that keep chords of the curve within tol.
int quadSteps(const Point p[3], float tol);
int cubicSteps(const Point p[4], float tol);

// Appends the polyline of one curve segment, without its start point.
void appendFlatQuad(const Point p[3], float tol, std::vector<Point>& out);
void appendFlatConic(const Point p[3], float w, float tol, std::vector<Point>& out);
void appendFlatCubic(const Point p[4], float tol, std::vector<Point>& out);
// Any iterated segment (Line, Quad, Conic, Cubic); other verbs append nothing.
void appendFlatSegment(PathVerb verb, const Point pts[4], float w, float tol, std::vector<Point>& out);

} // namespace gfx::curves
