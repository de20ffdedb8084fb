#include "cutter/usb/CollectionExt.h"

namespace cutter {

std::optional<QString> CollectionExt::Find(const TextPairs* pairs, const QString& key) {
    if (!pairs)
        return std::nullopt;
    for (const auto& [k, value] : *pairs) {
        if (k == key)
            return value;
    }
    return std::nullopt;
}

} // namespace cutter
