#include "shell/embroidery/VCardGenerator.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace shell::VCardGenerator {

namespace {

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

} // namespace

QString Escape(const QString& value) {
    QString escaped;
    escaped.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char('\\') || c == QLatin1Char(';') || c == QLatin1Char(',')) {
            escaped += QLatin1Char('\\');
            escaped += c;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CRLF, LF and CR each become one "\n".
            if (c == QLatin1Char('\r') && i + 1 < value.size() && value[i + 1] == QLatin1Char('\n'))
                ++i;
            escaped += QLatin1String("\\n");
        } else {
            escaped += c;
        }
    }
    return escaped;
}

QString GenerateVCard(const QString& firstName, const QString& lastName, const QString& phone,
                      const QString& company, const QString& email, const QString& website) {
    return GenerateVCard(firstName, lastName, phone, company, email, website, QDateTime::currentDateTime());
}

QString GenerateVCard(const QString& firstName, const QString& lastName, const QString& phone,
                      const QString& company, const QString& email, const QString& website,
                      const QDateTime& revision) {
    const QString all[] = {firstName, lastName, phone, company, email, website};
    if (std::all_of(std::begin(all), std::end(all), [](const QString& t) { return t.isEmpty(); }))
        return {};
    QStringList lines{QStringLiteral("BEGIN:VCARD"), QStringLiteral("VERSION:3.0")};
    if (!isBlank(firstName)) {
        lines << QStringLiteral("N:") + Escape(lastName) + QLatin1Char(';') + Escape(firstName) +
                     QStringLiteral(";;;");
        QStringList full{Escape(firstName)};
        if (!lastName.isEmpty())
            full << Escape(lastName);
        lines << QStringLiteral("FN:") + full.join(QLatin1Char(' '));
    }
    if (!isBlank(company))
        lines << QStringLiteral("ORG:") + Escape(company);
    if (!isBlank(email))
        lines << QStringLiteral("EMAIL;TYPE=PREF,INTERNET:") + Escape(email);
    if (!isBlank(website))
        lines << QStringLiteral("URL:") + Escape(website);
    if (!isBlank(phone))
        lines << QStringLiteral("TEL;TYPE=WORK,voice:") + Escape(phone);
    lines << QStringLiteral("REV:") + revision.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    lines << QStringLiteral("END:VCARD");
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace shell::VCardGenerator
