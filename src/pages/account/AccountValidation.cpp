#include "pages/account/AccountValidation.h"

#include "pages/account/MailAddressParser.h"

#include <QRegularExpression>

namespace pages::AccountValidation {

bool MatchesEmailPattern(const QString& email) {
    static const QRegularExpression pattern(QStringLiteral(R"(^[\w\.-]+@[a-zA-Z\d\.-]+\.[a-zA-Z]{2,}$)"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(email).hasMatch();
}

bool IsValidEmail(const QString& email) {
    return MatchesEmailPattern(email) && MailAddressParser::IsAddrSpec(email);
}

bool validatePassword(const QString& password) {
    // "^.{8,}$": "$" also matches before one final line feed.
    QStringView body(password);
    if (body.endsWith(u'\n'))
        body.chop(1);
    if (body.size() < 8 || body.contains(u'\n'))
        return false;
    bool lower = false, upper = false, digit = false, special = false;
    for (const QChar c : body) {
        const char16_t u = c.unicode();
        if (u >= 'a' && u <= 'z')
            lower = true;
        else if (u >= 'A' && u <= 'Z')
            upper = true;
        else if (u >= '0' && u <= '9')
            digit = true;
        else if (!c.isSpace())
            special = true;
    }
    return int(lower) + int(upper) + int(digit) + int(special) >= 3;
}

} // namespace pages::AccountValidation
