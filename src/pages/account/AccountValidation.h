#pragma once
// The registration form's local checks as plain functions.
#include <QString>

namespace pages::AccountValidation {

// "^[\w\.-]+@[a-zA-Z\d\.-]+\.[a-zA-Z]{2,}$", case-sensitive, \w and \d over all of Unicode.
bool MatchesEmailPattern(const QString& email);
// The pattern, then the RFC 5322 address syntax (MailAddressParser).
bool IsValidEmail(const QString& email);
// At least eight characters other than a line feed (one may end the text), and
// at least three of: ASCII lower case, ASCII upper case, ASCII digit, anything
// else that is not white space (accented letters and other scripts count there).
bool validatePassword(const QString& password);

} // namespace pages::AccountValidation
