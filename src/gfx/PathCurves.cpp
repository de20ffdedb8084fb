#include "gfx/PathCurves.h"

#include <algorithm>
#include <cmath>

namespace gfx::curves {
namespace {

constexpr int kMaxSteps = 1024;
constexpr int kMaxConicPow2 = 5;

// Roots of a t^2 + b t + c in the open interval (0, 1), ascending.
int unitQuadRoots(double a, double b, double c, float t[2]) {
    int n = 0;
    auto add = [&](double r) {
        if (r > 0 && r < 1 && std::isfinite(r)) t[n++] = static_cast<float>(r);
    };
    if (std::fabs(a) < 1e-12) {
        if (std::fabs(b) > 1e-12) add(-c / b);
        return n;
    }
    const double disc = b * b - 4 * a * c;
    if (disc < 0) return 0;
    const double root = std::sqrt(disc);
    // Numerically stable pair of roots.
    const double q = b < 0 ? -(b - root) / 2 : -(b + root) / 2;
    add(q / a);
    if (q != 0) add(c / q);
    if (n == 2) {
        if (t[0] > t[1]) std::swap(t[0], t[1]);
        else if (t[0] == t[1]) n = 1;
    }
    return n;
}

Point lerp(Point a, Point b, float t) { return a + (b - a) * t; }

struct Homogeneous {
    double x, y, w;
};
Homogeneous hlerp(Homogeneous a, Homogeneous b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.w + (b.w - a.w) * t};
}

void chopCubic(const Point p[4], float t, Point left[4], Point right[4]) {
    const Point ab = lerp(p[0], p[1], t), bc = lerp(p[1], p[2], t), cd = lerp(p[2], p[3], t);
    const Point abc = lerp(ab, bc, t), bcd = lerp(bc, cd, t);
    const Point mid = lerp(abc, bcd, t);
    if (left) { left[0] = p[0]; left[1] = ab; left[2] = abc; left[3] = mid; }
    if (right) { right[0] = mid; right[1] = bcd; right[2] = cd; right[3] = p[3]; }
}

void chopQuad(const Point p[3], float t, Point left[3], Point right[3]) {
    const Point ab = lerp(p[0], p[1], t), bc = lerp(p[1], p[2], t);
    const Point mid = lerp(ab, bc, t);
    if (left) { left[0] = p[0]; left[1] = ab; left[2] = mid; }
    if (right) { right[0] = mid; right[1] = bc; right[2] = p[2]; }
}

void appendSteps(int steps, std::vector<Point>& out, auto&& eval, Point end) {
    for (int i = 1; i < steps; ++i) out.push_back(eval(static_cast<float>(i) / static_cast<float>(steps)));
    out.push_back(end);
}

void appendConicHalves(const Point p[3], float w, int pow2, std::vector<Point>& out) {
    if (pow2 == 0) {
        out.push_back(p[1]);
        out.push_back(p[2]);
        return;
    }
    const float scale = 1.0f / (1.0f + w);
    const Point wp1 = p[1] * w;
    const Point mid = (p[0] + wp1 * 2.0f + p[2]) * (scale * 0.5f);
    const float halfW = std::sqrt((1.0f + w) * 0.5f);
    const Point left[3] = {p[0], (p[0] + wp1) * scale, mid};
    const Point right[3] = {mid, (wp1 + p[2]) * scale, p[2]};
    appendConicHalves(left, halfW, pow2 - 1, out);
    appendConicHalves(right, halfW, pow2 - 1, out);
}

} // namespace

Point evalQuad(const Point p[3], float t) {
    const float mt = 1 - t;
    return p[0] * (mt * mt) + p[1] * (2 * mt * t) + p[2] * (t * t);
}

Point evalConic(const Point p[3], float w, float t) {
    const float mt = 1 - t;
    const float b0 = mt * mt, b1 = 2 * w * mt * t, b2 = t * t;
    const float d = b0 + b1 + b2;
    return (p[0] * b0 + p[1] * b1 + p[2] * b2) * (1 / d);
}

Point evalCubic(const Point p[4], float t) {
    const float mt = 1 - t;
    return p[0] * (mt * mt * mt) + p[1] * (3 * mt * mt * t) + p[2] * (3 * mt * t * t) + p[3] * (t * t * t);
}

int quadExtrema(float a, float b, float c, float t[1]) {
    const double denom = static_cast<double>(a) - 2.0 * b + c;
    if (denom == 0) return 0;
    const double r = (static_cast<double>(a) - b) / denom;
    if (!(r > 0 && r < 1)) return 0;
    t[0] = static_cast<float>(r);
    return 1;
}

int conicExtrema(float a, float b, float c, float w, float t[2]) {
    // Zero of the derivative's numerator: (w-1) P20 t^2 + (P20 - 2 w P10) t + w P10.
    const double p20 = static_cast<double>(c) - a, p10 = static_cast<double>(b) - a;
    return unitQuadRoots((w - 1.0) * p20, p20 - 2.0 * w * p10, w * p10, t);
}

int cubicExtrema(float a, float b, float c, float d, float t[2]) {
    // Derivative / 3: A t^2 + 2 B t + C.
    const double A = -static_cast<double>(a) + 3.0 * b - 3.0 * c + d;
    const double B = static_cast<double>(a) - 2.0 * b + c;
    const double C = static_cast<double>(b) - a;
    return unitQuadRoots(A, 2 * B, C, t);
}

// The piece [t0, t1] of a polynomial curve: cut at t1, then cut the left part at t0 / t1.
template <int N, typename Chop>
void polynomialPiece(const Point p[N], float t0, float t1, Point out[N], Chop chop) {
    Point left[N];
    chop(p, t1, left, nullptr);
    if (t0 <= 0) {
        std::copy(left, left + N, out);
        return;
    }
    chop(left, t0 / t1, nullptr, out);
}

void quadPiece(const Point p[3], float t0, float t1, Point out[3]) { polynomialPiece<3>(p, t0, t1, out, chopQuad); }

void cubicPiece(const Point p[4], float t0, float t1, Point out[4]) { polynomialPiece<4>(p, t0, t1, out, chopCubic); }

void conicPiece(const Point p[3], float w, float t0, float t1, Point out[3], float* outWeight) {
    const Homogeneous h[3] = {{p[0].x, p[0].y, 1.0}, {double(p[1].x) * w, double(p[1].y) * w, w}, {p[2].x, p[2].y, 1.0}};
    auto at = [&](double t, Homogeneous& start, Homogeneous& ctrl) {
        // de Casteljau in homogeneous space; ctrl is the control toward the next end.
        const Homogeneous a = hlerp(h[0], h[1], t), b = hlerp(h[1], h[2], t);
        start = hlerp(a, b, t);
        ctrl = b;
    };
    Homogeneous s, sCtrl, e, eCtrl;
    at(t0, s, sCtrl);
    at(t1, e, eCtrl);
    // Control of [t0, t1]: the [t0, 1] piece's control evaluated at the sub-parameter.
    const double u = t0 >= 1 ? 0 : (t1 - t0) / (1.0 - t0);
    const Homogeneous c = hlerp(s, sCtrl, u);
    const double ws = s.w, we = e.w;
    out[0] = {static_cast<float>(s.x / ws), static_cast<float>(s.y / ws)};
    out[1] = {static_cast<float>(c.x / c.w), static_cast<float>(c.y / c.w)};
    out[2] = {static_cast<float>(e.x / we), static_cast<float>(e.y / we)};
    *outWeight = static_cast<float>(c.w / std::sqrt(ws * we));
}

int conicQuadCountPow2(const Point p[3], float w, float tol) {
    const float a = w - 1;
    const float k = a / (4 * (2 + a));
    const float x = k * (p[0].x - 2 * p[1].x + p[2].x);
    const float y = k * (p[0].y - 2 * p[1].y + p[2].y);
    float error = std::sqrt(x * x + y * y);
    int pow2 = 0;
    while (pow2 < kMaxConicPow2 && error > tol) {
        error *= 0.25f;
        ++pow2;
    }
    return pow2;
}

void appendConicQuads(const Point p[3], float w, int pow2, std::vector<Point>& out) {
    appendConicHalves(p, w, pow2, out);
}

namespace {

// Clamped before converting: a count beyond the int range does not convert.
int clampedSteps(double steps) {
    return std::isfinite(steps) ? static_cast<int>(std::clamp(steps, 1.0, static_cast<double>(kMaxSteps))) : 1;
}

} // namespace

int quadSteps(const Point p[3], float tol) {
    const Point d = p[0] - p[1] * 2.0f + p[2];
    return clampedSteps(std::ceil(std::sqrt(static_cast<double>(d.length()) / (4.0 * tol))));
}

int cubicSteps(const Point p[4], float tol) {
    const Point d1 = p[0] - p[1] * 2.0f + p[2], d2 = p[1] - p[2] * 2.0f + p[3];
    const double m = std::max(d1.length(), d2.length());
    return clampedSteps(std::ceil(std::sqrt(0.75 * m / tol)));
}

void appendFlatQuad(const Point p[3], float tol, std::vector<Point>& out) {
    appendSteps(quadSteps(p, tol), out, [&](float t) { return evalQuad(p, t); }, p[2]);
}

void appendFlatConic(const Point p[3], float w, float tol, std::vector<Point>& out) {
    Point quads[3];
    std::vector<Point> ctrl;
    const int pow2 = conicQuadCountPow2(p, w, tol * 0.5f);
    ctrl.reserve(static_cast<size_t>(2 << pow2));
    appendConicQuads(p, w, pow2, ctrl);
    Point start = p[0];
    for (size_t i = 0; i + 1 < ctrl.size(); i += 2) {
        quads[0] = start;
        quads[1] = ctrl[i];
        quads[2] = ctrl[i + 1];
        appendFlatQuad(quads, tol * 0.5f, out);
        start = ctrl[i + 1];
    }
}

void appendFlatCubic(const Point p[4], float tol, std::vector<Point>& out) {
    appendSteps(cubicSteps(p, tol), out, [&](float t) { return evalCubic(p, t); }, p[3]);
}

void appendFlatSegment(PathVerb verb, const Point pts[4], float w, float tol, std::vector<Point>& out) {
    switch (verb) {
    case PathVerb::Line: out.push_back(pts[1]); break;
    case PathVerb::Quad: appendFlatQuad(pts, tol, out); break;
    case PathVerb::Conic: appendFlatConic(pts, w, tol, out); break;
    case PathVerb::Cubic: appendFlatCubic(pts, tol, out); break;
    default: break;
    }
}

} // namespace gfx::curves
