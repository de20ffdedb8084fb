#pragma once
// Modules of a QR code: one byte per module, row-major; set when not 0.
#include <cstdint>
#include <vector>

namespace shell {

class IQRBitMatrix {
public:
    virtual ~IQRBitMatrix() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Get(int x, int y) const = 0;
    virtual void Set(int x, int y, bool value) = 0;
};

class QRBitMatrix final : public IQRBitMatrix {
public:
    // A non-positive side gives an empty matrix.
    QRBitMatrix(int width, int height);

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    // Positions outside the matrix read as unset and ignore writes.
    bool Get(int x, int y) const override;
    void Set(int x, int y, bool value) override;

private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_modules;
};

} // namespace shell
