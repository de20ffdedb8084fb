#pragma once
#include <QByteArray>
#include <QString>

namespace cutter {

namespace DebugLogging {

// b'...' with printable bytes as themselves (backslash unescaped) and every
// other byte, the apostrophe included, as \x and two lower-case hex digits.
QString ToByteLiteral(const QByteArray& bytes);

} // namespace DebugLogging

} // namespace cutter
