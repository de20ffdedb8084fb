#include "shell/localisation/I18n.h"

#include "shell/IRemoteConfig.h"
#include "shell/localisation/LanguageEasterEgg.h"

#include <QDebug>
#include <nlohmann/json.hpp>

namespace shell {
namespace {

const QString kEnglish = QStringLiteral("en");

QString Lookup(const std::shared_ptr<const I18n::Table>& table, const QString& name) {
    if (!table)
        return {};
    return table->value(name);
}

} // namespace

I18n::I18n(const IRemoteConfig& remoteConfig, const core::IPreferences* preferences)
    : _remoteConfig(remoteConfig), _preferences(preferences) {
    _default = ParseTable(_remoteConfig.GetString(QString::fromLatin1(Default)));
    _defaultDev = ParseTable(_remoteConfig.GetString(QString::fromLatin1(DefaultDev)));
    if (_default)
        _resources.insert(QString::fromLatin1(Default), _default);
    if (_defaultDev)
        _resources.insert(QString::fromLatin1(DefaultDev), _defaultDev);
}

std::shared_ptr<const I18n::Table> I18n::ParseTable(const QString& json) {
    if (json.isEmpty())
        return nullptr;
    const QByteArray utf8 = json.toUtf8();
    const auto document = nlohmann::json::parse(utf8.constBegin(), utf8.constEnd(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        qWarning("Language table does not parse; its texts fall back to English");
        return nullptr;
    }
    auto table = std::make_shared<Table>();
    table->reserve(static_cast<qsizetype>(document.size()));
    for (const auto& [key, value] : document.items()) {
        if (value.is_string())
            table->insert(QString::fromStdString(key), QString::fromStdString(value.get_ref<const std::string&>()));
    }
    return table;
}

QString I18n::GetTwoCharLanguageCode(const std::optional<QLocale>& culture) const {
    const QLocale locale = culture.value_or(QLocale());
    // The C locale has no language of its own; its texts are English.
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return kEnglish;
    // Every visible text asks this; the code of the last language is kept per thread.
    thread_local QLocale::Language lastLanguage = QLocale::AnyLanguage;
    thread_local QString lastCode;
    if (locale.language() != lastLanguage) {
        lastCode = QLocale::languageToCode(locale.language());
        lastLanguage = locale.language();
    }
    return lastCode;
}

std::shared_ptr<const I18n::Table> I18n::LoadTable(const QString& code) const {
    // English never has a table of its own: it is the default table.
    QString json;
    if (code != kEnglish)
        json = _remoteConfig.GetString(QStringLiteral("language_") + code);
    if (json.isEmpty())
        return _default ? _default : ParseTable(_remoteConfig.GetString(QString::fromLatin1(Default)));
    return ParseTable(json);
}

std::shared_ptr<const I18n::Table> I18n::TableFor(const QString& code) const {
    {
        QReadLocker lock(&_lock);
        const auto it = _resources.constFind(code);
        if (it != _resources.constEnd())
            return *it;
    }
    // Parsed outside the lock; a table that fails to load is tried again next time.
    auto table = LoadTable(code);
    if (!table)
        return nullptr;
    QWriteLocker lock(&_lock);
    const auto it = _resources.constFind(code);
    if (it != _resources.constEnd())
        return *it;
    _resources.insert(code, table);
    return table;
}

QString I18n::GetString(const QString& name, const std::optional<QLocale>& culture) const {
    const QString code = GetTwoCharLanguageCode(culture);
    const QString text = Lookup(TableFor(code), name);
    if (!text.isEmpty())
        return code == kEnglish ? MaybeApplyEasterEggTesterText(text) : text;
    for (const auto* table : {&_default, &_defaultDev}) {
        const QString fallback = Lookup(*table, name);
        if (!fallback.isEmpty())
            return MaybeApplyEasterEggTesterText(fallback);
    }
    return name;
}

QString I18n::MaybeApplyEasterEggTesterText(const QString& text) const {
    if (!LanguageEasterEgg::IsLanguageEasterEggEnabled(_preferences))
        return text;
    return LanguageEasterEgg::MarkText(text);
}

} // namespace shell
