#pragma once
// An ordered list of (key, value) texts: the form of every request to and
// reply from the USB bridge. Keys may repeat; lookups take the first.
#include <QList>
#include <QString>

#include <utility>

namespace cutter {

using TextPairs = QList<std::pair<QString, QString>>;

} // namespace cutter
