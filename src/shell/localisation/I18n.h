#pragma once
// The localisation service. Tables are JSON objects of key -> text served by
// the remote configuration; each language's table is parsed once and kept.
#include "shell/II18n.h"

#include <QHash>
#include <QReadWriteLock>
#include <memory>

namespace core {
class IPreferences;
} // namespace core

namespace shell {
class IRemoteConfig;

class I18n final : public II18n {
public:
    static constexpr const char* Default = "language_default";
    static constexpr const char* DefaultDev = "language_dev_default";

    using Table = QHash<QString, QString>;

    // Preferences may be absent: the tester switch then stays off.
    I18n(const IRemoteConfig& remoteConfig, const core::IPreferences* preferences);
    // The configuration is kept by reference: a temporary would dangle.
    I18n(const IRemoteConfig&& remoteConfig, const core::IPreferences* preferences) = delete;

    QString GetString(const QString& name, const std::optional<QLocale>& culture = std::nullopt) const override;
    QString GetTwoCharLanguageCode(const std::optional<QLocale>& culture = std::nullopt) const override;

    // Members that are not text are skipped; JSON that does not parse (or is
    // not an object) gives no table.
    static std::shared_ptr<const Table> ParseTable(const QString& json);

private:
    std::shared_ptr<const Table> TableFor(const QString& code) const;
    std::shared_ptr<const Table> LoadTable(const QString& code) const;
    QString MaybeApplyEasterEggTesterText(const QString& text) const;

    const IRemoteConfig& _remoteConfig;
    const core::IPreferences* _preferences;
    // Written once in the constructor, read without a lock afterwards.
    std::shared_ptr<const Table> _default;
    std::shared_ptr<const Table> _defaultDev;
    // Debounced actions may look texts up off the UI thread.
    mutable QReadWriteLock _lock;
    mutable QHash<QString, std::shared_ptr<const Table>> _resources;
};

} // namespace shell
