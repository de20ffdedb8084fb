#pragma once
#include <QString>

namespace cutter {

struct CutterConstants {
    // Where a cutter answers on its own access point.
    static QString CutterDefaultAccessPointIP() { return QStringLiteral("192.168.16.254"); }
};

} // namespace cutter
