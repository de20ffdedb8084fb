#pragma once
// Curve-keeping boolean operations on lib2geom, checked. Internal to gfx.
#include <2geom/pathvector.h>

#include <optional>

namespace gfx::pathops {

enum class BooleanOp { Union, Xor };

// The operation on two normalised regions, normalised. None when lib2geom
// cannot do it: an invalid intersection graph, an exception, curves of a kind
// we do not keep, or an area that no correct answer could have.
std::optional<Geom::PathVector> geomBoolean(const Geom::PathVector& a, const Geom::PathVector& b, BooleanOp op);

} // namespace gfx::pathops
