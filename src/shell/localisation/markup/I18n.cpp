#include "shell/localisation/markup/I18n.h"

#include "shell/II18n.h"

namespace shell::markup {

QString I18n::Resolve(const II18n* i18n, const QString& name) {
    return i18n ? i18n->GetString(name) : name;
}

QString I18n::ProvideValue(const II18n* i18n) const {
    return Resolve(i18n, LanguageKeyString(Name));
}

} // namespace shell::markup
