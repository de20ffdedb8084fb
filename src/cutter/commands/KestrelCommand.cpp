#include "cutter/commands/KestrelCommand.h"

namespace cutter {

QByteArray KestrelCommand::AsciiToBytes(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    // One byte per UTF-16 unit, so a text's length is its byte count.
    for (QChar c : text)
        bytes.append(c.unicode() < 128 ? static_cast<char>(c.unicode()) : '?');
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
