#include "document/CraftingMatrix.h"

#include "core/InvariantNumber.h"

namespace document {

gfx::Matrix CraftingMatrix::ToGraphicsMatrix() const {
    return gfx::Matrix::makeAll(a, c, e, b, d, f);
}

CraftingMatrix CraftingMatrix::FromGraphicsMatrix(const gfx::Matrix& mtx) {
    CraftingMatrix result;
    result.SetFromGraphicsMatrix(mtx);
    return result;
}

void CraftingMatrix::SetFromGraphicsMatrix(const gfx::Matrix& mtx) {
    a = mtx.getScaleX();
    b = mtx.getSkewY();
    c = mtx.getSkewX();
    d = mtx.getScaleY();
    e = mtx.getTranslateX();
    f = mtx.getTranslateY();
}

std::string CraftingMatrix::ToSVG() const {
    std::string text = "matrix(";
    const float values[] = {a, b, c, d, e, f};
    for (int i = 0; i < 6; ++i) {
        if (i > 0) text += ' ';
        text += F2S(values[i]);
    }
    text += ')';
    return text;
}

std::string CraftingMatrix::F2S(float value) {
    return core::formatFloat(value);
}

} // namespace document
