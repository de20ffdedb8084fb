#pragma once
// Layout helpers name a text by key. The text is fixed when the page is built;
// the service comes from the application's container at that moment, and
// without one the key itself is shown, as for a key no table holds.
#include "shell/localisation/LanguageKeys.h"

#include <QString>

namespace shell {
class II18n;
}

namespace shell::markup {

class I18n {
public:
    LanguageKeys Name = LanguageKeys::IAM_signup_error_title;
    QString ProvideValue(const II18n* i18n) const;

    static QString Resolve(const II18n* i18n, const QString& name);
};

} // namespace shell::markup
