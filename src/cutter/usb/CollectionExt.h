#pragma once
#include "cutter/usb/TextPairs.h"

#include <optional>

namespace cutter {

namespace CollectionExt {

// The value of the first pair whose key equals `key` exactly (case-sensitive);
// nullopt when there is none or no collection at all.
std::optional<QString> Find(const TextPairs* pairs, const QString& key);

} // namespace CollectionExt

} // namespace cutter
