#include "editor/catalogue/CatalogueTexts.h"

#include "editor/catalogue/CraftingMaterialSettings.h"
#include "editor/catalogue/CraftingPenTypeSetting.h"
#include "shell/II18n.h"

namespace editor {
namespace CatalogueTexts {

QString MaterialNameKey(const QString& nameKey) {
    return QStringLiteral("crafting_material_") + QString(nameKey).replace(u'-', u'_');
}

QString MaterialFamilyKey(const QString& familyKey) {
    return QStringLiteral("crafting_material_family_") + QString(familyKey).replace(u'-', u'_');
}

QString PenNameKey(const QString& nameKey) {
    return QStringLiteral("crafting_pen_types_") + QString(nameKey).replace(u'-', u'_').replace(u'.', u'_');
}

QString Lookup(const shell::II18n* i18n, const QString& textKey) {
    if (!i18n)
        return textKey;
    const QString text = i18n->GetString(textKey);
    return text.isNull() ? textKey : text;
}

QString EntryText(const shell::II18n* i18n, const QString& entryKey, const QString& textKey, const QString& english) {
    if (entryKey.isNull())
        return english.isNull() ? QStringLiteral("") : english;
    return Lookup(i18n, textKey);
}

} // namespace CatalogueTexts

QString CraftingMaterialSettings::Name() const {
    return CatalogueTexts::EntryText(Localisation.get(), NameKey, CatalogueTexts::MaterialNameKey(NameKey), NameEn);
}

QString CraftingMaterialSettings::Family() const {
    return CatalogueTexts::EntryText(Localisation.get(), FamilyKey, CatalogueTexts::MaterialFamilyKey(FamilyKey),
                                     FamilyEn);
}

QString CraftingPenTypeSetting::Name() const {
    return CatalogueTexts::EntryText(Localisation.get(), NameKey, CatalogueTexts::PenNameKey(NameKey), NameEn);
}

} // namespace editor
