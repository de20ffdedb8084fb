#pragma once
// A text by key with a hint for the reader of the layout; the hint is not used.
#include "shell/localisation/LanguageKeys.h"

#include <QString>

namespace shell {
class II18n;
}

namespace shell::markup {

class I18n2 {
public:
    LanguageKeys Key = LanguageKeys::IAM_signup_error_title;
    QString Hint;
    QString ProvideValue(const II18n* i18n) const;
};

} // namespace shell::markup
