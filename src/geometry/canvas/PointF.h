#pragma once
namespace document::Embroidery {

struct PointF {
    float x = 0;
    float y = 0;

    friend bool operator==(const PointF&, const PointF&) = default;
};

} // namespace document::Embroidery
