#pragma once
// String-keyed values handed along with a navigation, a dialog or a go-back.
// C++ values travel as registered metatypes inside the QVariant.
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <initializer_list>
#include <utility>

namespace shell {

class NavigationParameters {
public:
    NavigationParameters() = default;
    NavigationParameters(std::initializer_list<std::pair<QString, QVariant>> values) {
        for (const auto& [key, value] : values)
            m_values.insert(key, value);
    }

    void Add(const QString& key, const QVariant& value) { m_values.insert(key, value); }
    bool ContainsKey(const QString& key) const { return m_values.contains(key); }
    QVariant Value(const QString& key) const { return m_values.value(key); }
    qsizetype Count() const { return m_values.size(); }
    const QVariantMap& Values() const { return m_values; }

    // The fallback when the key is missing or its value does not convert;
    // the texts "True"/"False" read as booleans.
    template <class T>
    T GetValue(const QString& key, T fallback = T()) const {
        const auto it = m_values.constFind(key);
        if (it == m_values.constEnd())
            return fallback;
        if constexpr (std::is_same_v<T, bool>) {
            if (it->typeId() == QMetaType::QString) {
                const QString text = it->toString();
                if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                    return true;
                if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                    return false;
                return fallback;
            }
        }
        if (it->template canConvert<T>())
            return it->template value<T>();
        return fallback;
    }

private:
    QVariantMap m_values;
};

} // namespace shell
