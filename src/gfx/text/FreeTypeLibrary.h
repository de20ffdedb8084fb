#pragma once
// The process's one FreeType library. FreeType is not thread-safe for face
// creation and disposal, so both go through here under one lock.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <cstdint>

namespace gfx::text {

namespace FreeTypeLibrary {

// The bytes must outlive the face. Null when they hold no face with that index.
FT_Face openFace(const std::uint8_t* data, std::size_t size, int faceIndex);
void closeFace(FT_Face face);

} // namespace FreeTypeLibrary

} // namespace gfx::text
