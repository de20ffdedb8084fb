#pragma once
// The path operations (pathops/, on lib2geom and Clipper) are a module of their
// own that gfx loads on the first operation: linked into the program, those
// libraries and the ones lib2geom needs (GSL, cairo, pixman, X render...) would
// be loaded and bound before main() at every start, which no start needs.
// Internal to gfx.
#include "gfx/Path.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace gfx::pathops {

// What the module hands out. Paths cross as they are: the module is built from
// the same sources by the same build. Its functions never throw.
struct ModuleTable {
    int abiVersion;       // kModuleAbiVersion of the module's build
    std::size_t pathSize; // sizeof(Path) there
    std::optional<Path> (*unionTwo)(const Path& a, const Path& b) noexcept;
    std::optional<Path> (*unionAll)(std::span<const Path> paths) noexcept;
};
// Raised when ModuleTable changes, so a module of another build is refused
// rather than called.
inline constexpr int kModuleAbiVersion = 1;
// The module's one exported function, returning its table (pathops/Union.cpp).
inline constexpr char kModuleEntry[] = "stitchwork_pathops_table";

struct LoadedModule {
    const ModuleTable* table = nullptr;
    std::string error; // without a table: why (dlerror's text, or the mismatch)
};
// Loads the module from that file (kept loaded for good) and takes its table.
LoadedModule loadModule(const std::string& file);

// The table of the first of the files that loads. Null when none does, which
// is logged with each file's error.
const ModuleTable* loadFirstModule(std::span<const std::string> files);

// The module of this process, loaded on the first call, also when several
// threads make it at once: from beside the binary gfx is linked into, from
// where the install puts it relative to that binary, else from where the build
// made it. Null when none loads; that is logged once with each file's error.
const ModuleTable* module();

} // namespace gfx::pathops
