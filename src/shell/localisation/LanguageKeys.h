#pragma once
// Every visible text of the application, by key. The member names are the keys
// of the language tables; the values are stable because layouts store them.
#include <QString>
#include <cstddef>
#include <optional>

namespace shell {

// Members and values come from LanguageKeys.def, in its order from 0.
enum class LanguageKeys : int {
#define STITCHWORK_LANGUAGE_KEY(name) name,
#include "shell/localisation/LanguageKeys.def"
#undef STITCHWORK_LANGUAGE_KEY
};

inline constexpr std::size_t LanguageKeysCount = 0
#define STITCHWORK_LANGUAGE_KEY(name) +1
#include "shell/localisation/LanguageKeys.def"
#undef STITCHWORK_LANGUAGE_KEY
    ;

// The member's name, which is the key of its text in the tables.
const char* LanguageKeyName(LanguageKeys key);
QString LanguageKeyString(LanguageKeys key);
// Exact, case-sensitive match of a member name.
std::optional<LanguageKeys> ParseLanguageKey(const QString& name);

} // namespace shell
