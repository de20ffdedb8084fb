#pragma once
// Lookups by `LanguageKeys` member and formatting of table texts with the
// placeholder check: a text must hold "{0}".."{n-1}" for n arguments, else the
// hint framed by "!!! " and " !!!" (formatted when it can be) or, without a
// hint, the raw text is shown. Never fails.
#include "shell/II18n.h"
#include "shell/localisation/FormatArgument.h"
#include "shell/localisation/LanguageKeys.h"

#include <QList>

namespace shell {

using FormatArguments = QList<FormatArgument>;

namespace II18nExtensions {

// The hint documents the key at the call site and is not used.
QString GetString2(const II18n& i18n, LanguageKeys key, const QString& hint = {},
                   const std::optional<QLocale>& culture = std::nullopt);
QString GetString2(const II18n& i18n, const QString& key, const QString& hint = {},
                   const std::optional<QLocale>& culture = std::nullopt);

QString GetStringFormat(const II18n& i18n, LanguageKeys key, const QString& hint,
                        const std::optional<QLocale>& culture, const FormatArguments& args);
QString GetStringFormat(const II18n& i18n, LanguageKeys key, const QString& hint,
                        const FormatArguments& args);

// The validating format; none when the check or the formatting fails.
std::optional<QString> TryFormat(const QString& text, const FormatArguments& args);

} // namespace II18nExtensions

} // namespace shell
