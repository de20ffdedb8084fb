#include "pages/account/MailAddressParser.h"

#include <QStringView>

namespace pages::MailAddressParser {

namespace {

bool IsAtext(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 0x80)
        return true;
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))
        return true;
    return QStringView(u"!#$%&'*+-/=?^_`{|}~").contains(c);
}

// dot-atom-text: atoms of atext joined by single dots.
bool IsDotAtom(QStringView text) {
    if (text.isEmpty() || text.front() == u'.' || text.back() == u'.')
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'.') {
            if (text[i - 1] == u'.')
                return false;
        } else if (!IsAtext(text[i])) {
            return false;
        }
    }
    return true;
}

// Printable ASCII but for the two that need a backslash, or beyond ASCII.
bool IsPrintable(QChar c, char16_t a, char16_t b) {
    const char16_t u = c.unicode();
    return u >= 0x80 || (u >= 33 && u <= 126 && u != a && u != b);
}

// quoted-string without folding white space: DQUOTE *(qtext / quoted-pair / SP / HTAB) DQUOTE.
bool IsQuotedString(QStringView text) {
    if (text.size() < 2 || text.front() != u'"' || text.back() != u'"')
        return false;
    const QStringView inner = text.mid(1, text.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner[i];
        if (c == u'\\') {
            if (++i >= inner.size())
                return false;
            const char16_t escaped = inner[i].unicode();
            if (!(escaped == u' ' || escaped == u'\t' || escaped >= 0x80 || (escaped >= 33 && escaped <= 126)))
                return false;
        } else if (!(c == u' ' || c == u'\t' || IsPrintable(c, u'"', u'\\'))) {
            return false;
        }
    }
    return true;
}

// domain-literal without folding white space: "[" *dtext "]".
bool IsDomainLiteral(QStringView text) {
    if (text.size() < 2 || text.front() != u'[' || text.back() != u']')
        return false;
    const QStringView inner = text.mid(1, text.size() - 2);
    for (const QChar c : inner) {
        if (!IsPrintable(c, u'[', u']') || c == u'\\')
            return false;
    }
    return true;
}

} // namespace

bool IsAddrSpec(const QString& text) {
    // The last "@" splits: a quoted local part may hold more of them.
    const qsizetype at = text.lastIndexOf(QLatin1Char('@'));
    if (at <= 0)
        return false;
    const QStringView local = QStringView(text).left(at);
    const QStringView domain = QStringView(text).mid(at + 1);
    const bool localOk = local.front() == u'"' ? IsQuotedString(local) : IsDotAtom(local);
    const bool domainOk = !domain.isEmpty() && (domain.front() == u'[' ? IsDomainLiteral(domain) : IsDotAtom(domain));
    return localOk && domainOk;
}

} // namespace pages::MailAddressParser
