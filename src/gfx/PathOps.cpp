#include "gfx/PathOps.h"

#include "gfx/PathOpsModule.h"

namespace gfx {

std::optional<Path> unionOp(const Path& a, const Path& b) {
    const auto* ops = pathops::module();
    if (!ops) return std::nullopt;
    return ops->unionTwo(a, b);
}

std::optional<Path> unionOp(std::span<const Path> paths) {
    const auto* ops = pathops::module();
    if (!ops) return std::nullopt;
    return ops->unionAll(paths);
}

} // namespace gfx
