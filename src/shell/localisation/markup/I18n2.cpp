#include "shell/localisation/markup/I18n2.h"

#include "shell/localisation/markup/I18n.h"

namespace shell::markup {

QString I18n2::ProvideValue(const II18n* i18n) const {
    return I18n::Resolve(i18n, LanguageKeyString(Key));
}

} // namespace shell::markup
