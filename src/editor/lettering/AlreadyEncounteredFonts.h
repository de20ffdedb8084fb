#pragma once
// The unique identifiers of the faces met in one enumeration, so two family
// names that lead to one face offer it once.
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace editor {

enum class IsAlreadyEncountered { no = 0, yes = 1 };

class AlreadyEncounteredFonts {
public:
    // yes when the identifier was met before; otherwise remembers it.
    IsAlreadyEncountered Add(const std::vector<std::uint8_t>& uniqueId);

    struct Hash {
        std::size_t operator()(const std::vector<std::uint8_t>& bytes) const;
    };

private:
    std::unordered_set<std::vector<std::uint8_t>, Hash> m_ids;
};

} // namespace editor
