#include "cutter/commands/KestrelCommand.h"

namespace cutter {

QByteArray KestrelCommand::AsciiToBytes(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    // One "?" per code point, so a surrogate pair is one unknown character.
    for (char32_t c : text.toUcs4())
        bytes.append(c < 128 ? static_cast<char>(c) : '?');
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
