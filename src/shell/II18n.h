#pragma once
// Localised texts by key: the user's language, then English, then the
// development table, then the key itself. Safe to call from any thread.
#include <QLocale>
#include <QString>
#include <optional>

namespace shell {

class II18n {
public:
    virtual ~II18n() = default;
    // No culture means the current one (the application's default locale).
    virtual QString GetString(const QString& name, const std::optional<QLocale>& culture = std::nullopt) const = 0;
    virtual QString GetTwoCharLanguageCode(const std::optional<QLocale>& culture = std::nullopt) const = 0;
};

} // namespace shell
