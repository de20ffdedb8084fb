#include "cutter/usb/DebugLogging.h"

namespace cutter {

QString DebugLogging::ToByteLiteral(const QByteArray& bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    QString text;
    text.reserve(bytes.size() * 2 + 3);
    text += QLatin1String("b'");
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte <= 0x7F && byte != 0x27) {
            text += QChar(byte);
        } else {
            text += QLatin1String("\\x");
            text += QLatin1Char(kHex[byte >> 4]);
            text += QLatin1Char(kHex[byte & 0xF]);
        }
    }
    text += QLatin1Char('\'');
    return text;
}

} // namespace cutter
