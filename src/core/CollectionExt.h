#pragma once
// Lookups in ordered lists of (key, value) texts, where keys may repeat.
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace core::CollectionExt {

// The value of the first pair whose key equals `key` exactly (case-sensitive);
// nullopt when there is none or no collection at all.
std::optional<QString> Find(const QList<std::pair<QString, QString>>* pairs, const QString& key);

} // namespace core::CollectionExt
