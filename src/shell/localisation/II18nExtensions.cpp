#include "shell/localisation/II18nExtensions.h"

#include "shell/localisation/CompositeFormat.h"

namespace shell {

QString II18nExtensions::GetString2(const II18n& i18n, LanguageKeys key, const QString&,
                                    const std::optional<QLocale>& culture) {
    return i18n.GetString(LanguageKeyString(key), culture);
}

QString II18nExtensions::GetString2(const II18n& i18n, const QString& key, const QString&,
                                    const std::optional<QLocale>& culture) {
    return i18n.GetString(key, culture);
}

std::optional<QString> II18nExtensions::TryFormat(const QString& text, const FormatArguments& args) {
    if (!CompositeFormat::HasAllPlaceholders(text, static_cast<std::size_t>(args.size())))
        return std::nullopt;
    return CompositeFormat::Format(text, std::span<const FormatArgument>(args.constData(), args.size()), QLocale());
}

QString II18nExtensions::GetStringFormat(const II18n& i18n, LanguageKeys key, const QString& hint,
                                         const std::optional<QLocale>& culture, const FormatArguments& args) {
    const QString text = i18n.GetString(LanguageKeyString(key), culture);
    if (auto formatted = TryFormat(text, args))
        return *formatted;
    if (hint.isEmpty())
        return text;
    // The framed hint stands out on the page, formatted when it can be.
    const QString framed = QStringLiteral("!!! ") + hint + QStringLiteral(" !!!");
    auto formatted = TryFormat(framed, args);
    return formatted ? *formatted : framed;
}

QString II18nExtensions::GetStringFormat(const II18n& i18n, LanguageKeys key, const QString& hint,
                                         const FormatArguments& args) {
    return GetStringFormat(i18n, key, hint, std::nullopt, args);
}

} // namespace shell
