#pragma once
// Reads a face's naming table ('name', format 0): the full name (ID 4), the
// unique identifier (ID 3, raw bytes) and the sample text (ID 19). The last
// decodable record of each ID wins, whatever its language.
#include "gfx/Typeface.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace editor {

struct FontNameInfo {
    std::optional<std::string> FullName;                  // UTF-8
    std::optional<std::vector<std::uint8_t>> UniqueId;    // as stored, any platform
    std::optional<std::string> SampleText;                // UTF-8
};

namespace FontTableTools {

// Fills `info` afresh. True when the table gave both a full name and an
// identifier (the values found are kept either way). A table cut short ends the reading quietly.
bool ParseNameTable(std::span<const std::uint8_t> table, FontNameInfo& info);
// The same on the typeface's own 'name' table; false with nothing found when it has none.
bool ParseInfoInFontNameTable(const gfx::Typeface& typeface, FontNameInfo& info);
// Platforms 0 and 3: UTF-16 big-endian; platform 1 encoding 0: Mac OS Roman;
// anything else is not decodable (none).
std::optional<std::string> ParseFontStringFromBytes(std::uint16_t platformId, std::uint16_t encodingId,
                                                    std::span<const std::uint8_t> bytes);

} // namespace FontTableTools

} // namespace editor
