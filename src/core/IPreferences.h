#pragma once
// The device's key-value preferences. Typed reads return the default when the
// key is missing or its stored text does not convert.
#include <QString>
#include <QStringList>

namespace core {

class IPreferences {
public:
    virtual ~IPreferences() = default;

    virtual bool ContainsKey(const QString& key) const = 0;
    virtual void Remove(const QString& key) = 0;
    virtual void Clear() = 0;
    virtual QStringList Keys() const = 0;

    virtual QString Get(const QString& key, const QString& defaultValue) const = 0;
    virtual bool Get(const QString& key, bool defaultValue) const = 0;
    virtual int Get(const QString& key, int defaultValue) const = 0;
    virtual double Get(const QString& key, double defaultValue) const = 0;

    virtual void Set(const QString& key, const QString& value) = 0;
    virtual void Set(const QString& key, bool value) = 0;
    virtual void Set(const QString& key, int value) = 0;
    virtual void Set(const QString& key, double value) = 0;

    // Writes between BeginWrites and its EndWrites reach the disk together
    // when the outermost one ends: a group of resets costs one write, not one
    // each. Stores that write nothing themselves ignore them.
    virtual void BeginWrites() {}
    virtual void EndWrites() {}

    // String literals must not silently pick the bool overloads.
    QString Get(const QString& key, const char* defaultValue) const {
        return Get(key, QString::fromUtf8(defaultValue));
    }
    void Set(const QString& key, const char* value) { Set(key, QString::fromUtf8(value)); }
};

// Groups the writes of a scope (see BeginWrites).
class GroupedWrites {
public:
    explicit GroupedWrites(IPreferences* preferences) : m_preferences(preferences) {
        if (m_preferences)
            m_preferences->BeginWrites();
    }
    ~GroupedWrites() {
        if (m_preferences)
            m_preferences->EndWrites();
    }
    GroupedWrites(const GroupedWrites&) = delete;
    GroupedWrites& operator=(const GroupedWrites&) = delete;

private:
    IPreferences* m_preferences;
};

} // namespace core
