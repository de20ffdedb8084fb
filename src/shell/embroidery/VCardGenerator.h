#pragma once
// The text of a vCard 3.0 business card from six contact texts. Values are
// escaped as vCard 3.0 requires (backslash, semicolon, comma, line breaks), so
// a value can neither add a property nor split the name fields.
#include <QDateTime>
#include <QString>

namespace shell::VCardGenerator {

// The card, or a null text when all six texts are empty (null or "").
// Lines end with CRLF, the last ("END:VCARD") with nothing; "REV:" carries the
// local time of the call.
QString GenerateVCard(const QString& firstName, const QString& lastName, const QString& phone,
                      const QString& company, const QString& email, const QString& website);
// The same with the revision time given.
QString GenerateVCard(const QString& firstName, const QString& lastName, const QString& phone,
                      const QString& company, const QString& email, const QString& website, const QDateTime& revision);

// A value with "\", ";", "," and line breaks escaped.
QString Escape(const QString& value);

} // namespace shell::VCardGenerator
