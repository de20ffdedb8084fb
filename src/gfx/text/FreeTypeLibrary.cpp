#include "gfx/text/FreeTypeLibrary.h"

#include <mutex>

namespace gfx::text {

namespace {

std::mutex& libraryMutex() {
    static std::mutex mutex;
    return mutex;
}

// Never released: typefaces may live in statics that outlast any owner.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0)
            return FT_Library{};
        return created;
    }();
    return lib;
}

} // namespace

FT_Face FreeTypeLibrary::openFace(const std::uint8_t* data, std::size_t size, int faceIndex) {
    if (faceIndex < 0 || size == 0)
        return nullptr;
    std::lock_guard lock(libraryMutex());
    FT_Library lib = library();
    if (!lib)
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(lib, data, static_cast<FT_Long>(size), faceIndex, &face) != 0)
        return nullptr;
    return face;
}

void FreeTypeLibrary::closeFace(FT_Face face) {
    if (!face)
        return;
    std::lock_guard lock(libraryMutex());
    FT_Done_Face(face);
}

} // namespace gfx::text
