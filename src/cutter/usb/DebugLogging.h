#pragma once
#include <QByteArray>
#include <QString>

namespace cutter {

struct DebugLogging {
    // b'...' with printable bytes as themselves (backslash unescaped) and every
    // other byte, the apostrophe included, as \x and two lower-case hex digits.
    static QString ToByteLiteral(const QByteArray& bytes);
};

} // namespace cutter
