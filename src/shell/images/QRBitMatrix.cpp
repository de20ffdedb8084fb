#include "shell/images/QRBitMatrix.h"

namespace shell {

QRBitMatrix::QRBitMatrix(int width, int height) {
    if (width > 0 && height > 0) {
        m_width = width;
        m_height = height;
        m_modules.assign(std::size_t(width) * std::size_t(height), 0);
    }
}

bool QRBitMatrix::Get(int x, int y) const {
    return inside(x, y) && m_modules[std::size_t(y) * m_width + x] != 0;
}

void QRBitMatrix::Set(int x, int y, bool value) {
    if (inside(x, y)) m_modules[std::size_t(y) * m_width + x] = value ? 1 : 0;
}

} // namespace shell
