#pragma once
// A text by key given as a string (keys that are not `LanguageKeys` members).
#include <QString>

namespace shell {
class II18n;
}

namespace shell::markup {

class I18S {
public:
    QString Name;
    QString ProvideValue(const II18n* i18n) const;
};

} // namespace shell::markup
