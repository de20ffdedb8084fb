#pragma once
// The five most recently used SVG renderings as PNG bytes, most recent first.
// Keys compare exactly. Not locked: its owner holds the lock.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <list>
#include <optional>
#include <utility>

namespace shell {

class SvgAsPngCache {
public:
    static constexpr int kCapacity = 5;

    // Adds at the front, replacing an entry with the same key; the oldest go beyond five.
    void Add(const QString& key, QByteArray png);
    // The bytes under key, moved to the front; none when absent.
    std::optional<QByteArray> MoveToFront(const QString& key);

    bool Contains(const QString& key) const;
    QStringList Keys() const; // most recent first

private:
    std::list<std::pair<QString, QByteArray>> m_entries;
};

} // namespace shell
