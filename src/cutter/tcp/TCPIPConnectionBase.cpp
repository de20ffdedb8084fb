#include "cutter/tcp/TCPIPConnectionBase.h"

namespace cutter {

QString TCPIPConnectionBase::FriendlyBytes(const QByteArray& bytes, bool showSizeForLargeArrays) {
    if (bytes.isEmpty())
        return QStringLiteral("{none}");
    QString text;
    if (showSizeForLargeArrays && bytes.size() > 10)
        text = QStringLiteral("|%1|").arg(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b <= 0x7E)
            text.append(QChar(b));
        else
            text.append(QStringLiteral("\\x") + QString::number(b, 16).toUpper());
    }
    return text;
}

} // namespace cutter
