#include "gfx/PathOpsModule.h"

#include <QLoggingCategory>

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace gfx::pathops {

// Written by src/gfx/CMakeLists.txt into a file of its own, so that the build
// folder's name reaches no other object (and the compiler cache still shares them).
extern const char kModuleFileName[];   // the module's file name
extern const char kModuleInstallDir[]; // its installed folder relative to the program's
extern const char kModuleBuildFile[];  // the module as the build made it

namespace {

Q_LOGGING_CATEGORY(lcPathOps, "stitchwork.gfx.pathops")

// The folder of the binary this code is in. The program's own link map has no
// name (and dladdr's then is argv[0], which may be a bare name found on PATH):
// there /proc/self/exe, as the loader reads it for $ORIGIN.
std::filesystem::path binaryFolder() {
    Dl_info info{};
    link_map* map = nullptr;
    if (dladdr1(reinterpret_cast<void*>(&binaryFolder), &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 ||
        map == nullptr)
        return {};
    std::filesystem::path binary = map->l_name;
    if (binary.empty()) {
        std::error_code error;
        binary = std::filesystem::read_symlink("/proc/self/exe", error);
        if (error) return {};
    }
    return binary.parent_path();
}

std::vector<std::string> moduleFiles() {
    std::vector<std::string> files;
    const auto folder = binaryFolder();
    if (!folder.empty()) {
        files.push_back(folder / kModuleFileName);
        files.push_back(folder / kModuleInstallDir / kModuleFileName);
    }
    files.emplace_back(kModuleBuildFile);
    return files;
}

std::string lastDlError() {
    const char* text = dlerror();
    return text ? text : "unknown error";
}

} // namespace

LoadedModule loadModule(const std::string& file) {
    // RTLD_NOW: a missing symbol fails here, not in the middle of an operation.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return {nullptr, lastDlError()};
    using Entry = const ModuleTable* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, kModuleEntry));
    if (!entry) {
        auto error = lastDlError();
        dlclose(handle);
        return {nullptr, error};
    }
    const ModuleTable* table = entry();
    if (table->abiVersion != kModuleAbiVersion || table->pathSize != sizeof(Path)) {
        dlclose(handle);
        return {nullptr, file + ": a module of another build"};
    }
    return {table, {}};
}

const ModuleTable* loadFirstModule(std::span<const std::string> files) {
    std::string errors;
    for (const auto& file : files) {
        auto loaded = loadModule(file);
        if (loaded.table) return loaded.table;
        errors += "\n  " + loaded.error;
    }
    qCWarning(lcPathOps, "Path operations are unavailable, their module did not load:%s", errors.c_str());
    return nullptr;
}

const ModuleTable* module() {
    // A static's initialisation runs once, other threads waiting for it.
    static const ModuleTable* const table = loadFirstModule(moduleFiles());
    return table;
}

} // namespace gfx::pathops
