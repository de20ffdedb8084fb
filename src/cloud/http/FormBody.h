#pragma once
// "application/x-www-form-urlencoded" bodies: fields in the order given, names
// and values percent-encoded from UTF-8 (letters, digits and "-._~" kept),
// spaces as plus signs. QUrlQuery keeps other characters as they are.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace cloud::FormBody {

inline constexpr const char* ContentType = "application/x-www-form-urlencoded";

using Fields = QList<QPair<QString, QString>>;

QByteArray Encode(const Fields& fields);
QByteArray EncodeComponent(const QString& text);

} // namespace cloud::FormBody
