#include "core/CollectionExt.h"

namespace core {

std::optional<QString> CollectionExt::Find(const QList<std::pair<QString, QString>>* pairs, const QString& key) {
    if (!pairs)
        return std::nullopt;
    for (const auto& [k, value] : *pairs) {
        if (k == key)
            return value;
    }
    return std::nullopt;
}

} // namespace core
