#include "shell/images/SvgAsPngCache.h"

#include <algorithm>

namespace shell {

void SvgAsPngCache::Add(const QString& key, QByteArray png) {
    m_entries.remove_if([&](const auto& e) { return e.first == key; });
    m_entries.emplace_front(key, std::move(png));
    while (m_entries.size() > std::size_t(kCapacity)) m_entries.pop_back();
}

std::optional<QByteArray> SvgAsPngCache::MoveToFront(const QString& key) {
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e.first == key; });
    if (it == m_entries.end()) return std::nullopt;
    m_entries.splice(m_entries.begin(), m_entries, it);
    return m_entries.front().second;
}

bool SvgAsPngCache::Contains(const QString& key) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e.first == key; });
}

QStringList SvgAsPngCache::Keys() const {
    QStringList keys;
    for (const auto& e : m_entries) keys.append(e.first);
    return keys;
}

} // namespace shell
