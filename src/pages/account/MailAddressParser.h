#pragma once
// A bare mail address as RFC 5322 (section 3.4.1) defines it:
// local-part "@" domain, where the local part is a dot-atom or a quoted
// string and the domain a dot-atom or an address literal in brackets. No
// display name, angle brackets, comments or folding white space. Characters
// beyond ASCII count as atom text (RFC 6532), as current mail systems take them.
#include <QString>

namespace pages::MailAddressParser {

bool IsAddrSpec(const QString& text);

} // namespace pages::MailAddressParser
