#include "cutter/commands/KestrelCommand.h"

namespace cutter {

QByteArray KestrelCommand::AsciiToBytes(const QString& text) {
    // One byte per UTF-16 unit, so a text's length is its byte count.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar c : text)
        *out++ = c.unicode() < 128 ? static_cast<char>(c.unicode()) : '?';
    return bytes;
}

QString KestrelCommand::BytesToAscii(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (char b : bytes)
        text.append(static_cast<unsigned char>(b) < 128 ? QChar(b) : QChar('?'));
    return text;
}

} // namespace cutter
