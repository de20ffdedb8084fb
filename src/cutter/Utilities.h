#pragma once
#include <QString>

namespace cutter {

struct Utilities {
    // Four dot-separated parts, each 0 to 255.
    static bool ValidateIPv4(const QString& ipString);
};

} // namespace cutter
