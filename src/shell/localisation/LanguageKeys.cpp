#include "shell/localisation/LanguageKeys.h"

#include <QHash>
#include <array>

namespace shell {
namespace {

constexpr std::array<const char*, LanguageKeysCount> kNames = {
#define STITCHWORK_LANGUAGE_KEY(name) #name,
#include "shell/localisation/LanguageKeys.def"
#undef STITCHWORK_LANGUAGE_KEY
};

} // namespace

const char* LanguageKeyName(LanguageKeys key) {
    const auto index = static_cast<std::size_t>(key);
    return index < kNames.size() ? kNames[index] : "";
}

QString LanguageKeyString(LanguageKeys key) {
    return QString::fromLatin1(LanguageKeyName(key));
}

std::optional<LanguageKeys> ParseLanguageKey(const QString& name) {
    static const QHash<QString, LanguageKeys> byName = [] {
        QHash<QString, LanguageKeys> map;
        map.reserve(static_cast<qsizetype>(kNames.size()));
        for (std::size_t i = 0; i < kNames.size(); ++i)
            map.insert(QString::fromLatin1(kNames[i]), static_cast<LanguageKeys>(i));
        return map;
    }();
    const auto it = byName.constFind(name);
    if (it == byName.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace shell
