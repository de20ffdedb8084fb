#include "shell/embroidery/Hoop.h"

#include <QRegularExpression>
#include <QStringList>

namespace shell {

namespace {

std::optional<int> numberInPiece(const QString& size, qsizetype piece) {
    const QStringList pieces = size.split(QLatin1Char('x'));
    if (piece >= pieces.size())
        return std::nullopt;
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    const QRegularExpressionMatch match = digits.match(pieces[piece]);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = match.captured().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

QString Hoop::Size() const {
    if (!SizeName.isNull())
        return SizeName;
    const qsizetype at = HoopType.indexOf(QLatin1String(HoopTypeSeparator));
    // A code without the separator is shown whole.
    const QString code = at < 0 ? HoopType : HoopType.mid(at + qsizetype(qstrlen(HoopTypeSeparator)));
    return QString(code).replace(QLatin1Char('X'), QLatin1Char('x'));
}

std::optional<int> Hoop::Height() const { return numberInPiece(Size(), 0); }

std::optional<int> Hoop::Width() const { return numberInPiece(Size(), 1); }

} // namespace shell
