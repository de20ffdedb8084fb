#pragma once
// Preferences stored with QSettings. The application uses its per-user INI
// file; tests hand in a file of their own so they never touch the user's.
#include "core/IPreferences.h"

#include <QMutex>
#include <QSettings>
#include <memory>

namespace shell {

class SettingsPreferences final : public core::IPreferences {
public:
    // The application's own preferences file (organisation and application name).
    SettingsPreferences();
    // A preferences file at an explicit path, in INI format.
    explicit SettingsPreferences(const QString& filePath);

    bool ContainsKey(const QString& key) const override;
    void Remove(const QString& key) override;
    void Clear() override;
    QStringList Keys() const override;

    using core::IPreferences::Get;
    using core::IPreferences::Set;
    QString Get(const QString& key, const QString& defaultValue) const override;
    bool Get(const QString& key, bool defaultValue) const override;
    int Get(const QString& key, int defaultValue) const override;
    double Get(const QString& key, double defaultValue) const override;

    void Set(const QString& key, const QString& value) override;
    void Set(const QString& key, bool value) override;
    void Set(const QString& key, int value) override;
    void Set(const QString& key, double value) override;

    void BeginWrites() override;
    void EndWrites() override;

private:
    QVariant Value(const QString& key) const;
    void Store(const QString& key, const QVariant& value);

    // QSettings is reentrant, not thread-safe: one lock around the shared instance.
    mutable QMutex _mutex;
    std::unique_ptr<QSettings> _settings;
    int _groups = 0;        // open BeginWrites
    bool _unsynced = false; // stored in a group, not yet on disk
};

} // namespace shell
