#pragma once
#include <QString>

namespace cutter {

namespace Utilities {

// Four dot-separated parts, each 0 to 255.
bool ValidateIPv4(const QString& ipString);

} // namespace Utilities

} // namespace cutter
