#pragma once
// The scale handles of the selection box, shared by the box and the scale
// arithmetic.
namespace geometry::Embroidery {

enum class PathHandleType {
    scaleLeftTop = 0,
    scaleRightTop = 1,
    scaleLeftBottom = 2,
    scaleRightBottom = 3,
};

} // namespace geometry::Embroidery
