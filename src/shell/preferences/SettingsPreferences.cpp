#include "shell/preferences/SettingsPreferences.h"

#include "core/InvariantNumber.h"

#include <utility>

namespace shell {

SettingsPreferences::SettingsPreferences()
    : _settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Stitchwork"), QStringLiteral("Stitchwork"))) {}

SettingsPreferences::SettingsPreferences(const QString& filePath)
    : _settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {}

QVariant SettingsPreferences::Value(const QString& key) const {
    QMutexLocker lock(&_mutex);
    return _settings->value(key);
}

void SettingsPreferences::Store(const QString& key, const QVariant& value) {
    QMutexLocker lock(&_mutex);
    // The same value again writes nothing: each write rewrites the whole file.
    if (_settings->contains(key) && _settings->value(key) == value)
        return;
    _settings->setValue(key, value);
    if (_groups > 0)
        _unsynced = true;
    else
        _settings->sync();
}

void SettingsPreferences::BeginWrites() {
    QMutexLocker lock(&_mutex);
    ++_groups;
}

void SettingsPreferences::EndWrites() {
    QMutexLocker lock(&_mutex);
    if (_groups == 0 || --_groups > 0 || !std::exchange(_unsynced, false))
        return;
    _settings->sync();
}

bool SettingsPreferences::ContainsKey(const QString& key) const {
    QMutexLocker lock(&_mutex);
    return _settings->contains(key);
}

void SettingsPreferences::Remove(const QString& key) {
    QMutexLocker lock(&_mutex);
    _settings->remove(key);
    _settings->sync();
}

void SettingsPreferences::Clear() {
    QMutexLocker lock(&_mutex);
    _settings->clear();
    _settings->sync();
}

QStringList SettingsPreferences::Keys() const {
    QMutexLocker lock(&_mutex);
    return _settings->allKeys();
}

QString SettingsPreferences::Get(const QString& key, const QString& defaultValue) const {
    const QVariant value = Value(key);
    return value.isValid() ? value.toString() : defaultValue;
}

bool SettingsPreferences::Get(const QString& key, bool defaultValue) const {
    const QString text = Get(key, QString()).trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return defaultValue;
}

int SettingsPreferences::Get(const QString& key, int defaultValue) const {
    const auto value = core::parseInt(Get(key, QString()).trimmed().toStdString());
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(*value);
}

double SettingsPreferences::Get(const QString& key, double defaultValue) const {
    return core::parseDouble(Get(key, QString()).trimmed().toStdString()).value_or(defaultValue);
}

// Everything is stored as text in the invariant form, so the file reads the
// same whatever the user's locale.
void SettingsPreferences::Set(const QString& key, const QString& value) {
    Store(key, value);
}

void SettingsPreferences::Set(const QString& key, bool value) {
    Store(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void SettingsPreferences::Set(const QString& key, int value) {
    Store(key, QString::fromStdString(core::formatInt(value)));
}

void SettingsPreferences::Set(const QString& key, double value) {
    Store(key, QString::fromStdString(core::formatDouble(value)));
}

} // namespace shell
