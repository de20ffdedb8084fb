#pragma once
#include <QString>

namespace cutter {

namespace CutterConstants {

// Where a cutter answers on its own access point.
inline QString CutterDefaultAccessPointIP() { return QStringLiteral("192.168.16.254"); }

} // namespace CutterConstants

} // namespace cutter
