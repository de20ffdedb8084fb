// The unions behind gfx/PathOps.h, in the module gfx loads on first use (see
// gfx/PathOpsModule.h).
#include "gfx/PathOpsModule.h"
#include "gfx/pathops/ClipperFallback.h"
#include "gfx/pathops/ContourSplit.h"
#include "gfx/pathops/GeomBoolean.h"
#include "gfx/pathops/GeomConversion.h"
#include "gfx/pathops/Normalise.h"

#include <vector>

namespace gfx::pathops {
namespace {

// Lettering and weld fold many paths into a running union, which comes back as
// an operand of the next call. Remembering the last result of this thread
// spares finding again that it is already normalised.
thread_local Path t_lastResult;
thread_local bool t_hasLastResult = false;

// The operand's region as a path of contours that neither cross nor touch,
// holes wound opposite to their outer contours.
std::optional<Path> normalised(const Path& path) {
    if (t_hasLastResult && path == t_lastResult) return path;
    const auto contours = toGeom(path);
    if (!contours) return std::nullopt;
    const auto region = normalise(*contours, path.fillType());
    if (!region) return std::nullopt;
    return fromGeom(*region, FillType::EvenOdd);
}

// Contours whose boxes stay clear of the other operand's box cannot meet it,
// so they pass into the result untouched and only the rest is united.
std::optional<Path> unite(const Path& a, const Path& b) {
    Path result, meetA, meetB;
    result.setFillType(FillType::EvenOdd);
    splitContours(a, b.bounds(), result, meetA);
    splitContours(b, a.bounds(), result, meetB);
    const auto geomA = toGeom(meetA);
    const auto geomB = toGeom(meetB);
    if (!geomA || !geomB) return std::nullopt;
    auto united = geomBoolean(*geomA, *geomB, BooleanOp::Union);
    if (!united) united = clipperUnion(*geomA, FillType::Winding, *geomB, FillType::Winding);
    if (!united) return std::nullopt;
    const auto rest = fromGeom(*united, FillType::EvenOdd);
    if (!rest) return std::nullopt;
    result.addPath(*rest);
    return result;
}

std::optional<Path> uniteTwo(const Path& a, const Path& b) {
    const auto regionA = normalised(a);
    const auto regionB = normalised(b);
    if (!regionA || !regionB) return std::nullopt;
    auto result = unite(*regionA, *regionB);
    t_hasLastResult = false;
    if (result) {
        t_lastResult = *result;
        t_hasLastResult = true;
    }
    return result;
}

std::optional<Path> unionTwo(const Path& a, const Path& b) noexcept {
    try {
        return uniteTwo(a, b);
    } catch (...) {
        // Out of memory or a library failure: no union rather than an escape.
        return std::nullopt;
    }
}

std::optional<Path> unionAll(std::span<const Path> paths) noexcept {
    try {
        std::vector<const Path*> polygons, curved;
        for (const Path& path : paths) (isPolygon(path) ? polygons : curved).push_back(&path);
        Path result;
        result.setFillType(FillType::EvenOdd);
        if (!polygons.empty()) {
            const auto region = clipperUnionOfPolygons(polygons);
            if (!region) return std::nullopt;
            auto swept = fromGeom(*region, FillType::EvenOdd);
            if (!swept) return std::nullopt;
            result = std::move(*swept);
            // Already normalised: the next union need not find that again.
            t_lastResult = result;
            t_hasLastResult = true;
        }
        for (const Path* path : curved) {
            auto next = uniteTwo(*path, result);
            if (!next) return std::nullopt;
            result = std::move(*next);
        }
        return result;
    } catch (...) {
        return std::nullopt;
    }
}

constexpr ModuleTable kTable{kModuleAbiVersion, sizeof(Path), unionTwo, unionAll};

} // namespace
} // namespace gfx::pathops

// The module's one exported name (the rest is hidden), looked up by dlsym.
extern "C" __attribute__((visibility("default"))) const gfx::pathops::ModuleTable* stitchwork_pathops_table() {
    return &gfx::pathops::kTable;
}
