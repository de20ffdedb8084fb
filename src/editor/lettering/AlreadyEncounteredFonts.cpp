#include "editor/lettering/AlreadyEncounteredFonts.h"

#include <bit>

namespace editor {

std::size_t AlreadyEncounteredFonts::Hash::operator()(const std::vector<std::uint8_t>& bytes) const {
    std::uint32_t hash = 0;
    for (std::uint8_t byte : bytes) hash = std::rotr(hash, 9) ^ byte;
    return hash;
}

IsAlreadyEncountered AlreadyEncounteredFonts::Add(const std::vector<std::uint8_t>& uniqueId) {
    return m_ids.insert(uniqueId).second ? IsAlreadyEncountered::no : IsAlreadyEncountered::yes;
}

} // namespace editor
