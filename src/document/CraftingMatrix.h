#pragma once
// An element's affine transform in SVG order: x' = a*x + c*y + e, y' = b*x + d*y + f.
// A new matrix is all zeros (not the identity); CreateIdentity gives 1 0 0 1 0 0.
#include "gfx/Matrix.h"

#include <cmath>
#include <string>

namespace document {

class CraftingMatrix {
public:
    float a = 0;
    float b = 0;
    float c = 0;
    float d = 0;
    float e = 0;
    float f = 0;

    CraftingMatrix() = default;
    CraftingMatrix(float a, float b, float c, float d, float e, float f) : a(a), b(b), c(c), d(d), e(e), f(f) {}

    static CraftingMatrix CreateIdentity() { return {1, 0, 0, 1, 0, 0}; }
    CraftingMatrix Clone() const { return *this; }

    gfx::Matrix ToGraphicsMatrix() const;
    // The perspective row is dropped.
    static CraftingMatrix FromGraphicsMatrix(const gfx::Matrix& mtx);
    void SetFromGraphicsMatrix(const gfx::Matrix& mtx);

    gfx::Point MapPoint(float x, float y) const { return {a * x + c * y + e, b * x + d * y + f}; }
    bool IsFinite() const {
        return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) && std::isfinite(e) &&
               std::isfinite(f);
    }

    // "matrix(a b c d e f)" with invariant numbers.
    std::string ToSVG() const;
    // Invariant general format: "." decimal point, no grouping, no trailing zeros.
    static std::string F2S(float value);

    friend bool operator==(const CraftingMatrix&, const CraftingMatrix&) = default;
};

} // namespace document
