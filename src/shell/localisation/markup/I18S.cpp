#include "shell/localisation/markup/I18S.h"

#include "shell/localisation/markup/I18n.h"

namespace shell::markup {

QString I18S::ProvideValue(const II18n* i18n) const {
    return I18n::Resolve(i18n, Name);
}

} // namespace shell::markup
