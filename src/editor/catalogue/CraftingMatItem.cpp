#include "editor/catalogue/CraftingMatItem.h"

#include "editor/catalogue/CatalogueTexts.h"
#include "shell/theme/FontIcons.h"

namespace editor {
namespace {

// 304.8 mm is 12 inches, 609.6 mm 24; a landscape mat is wider than high.
const CraftingMatItem::Definition kMats[] = {
    {CraftingMatItem::keyMat12InchBy12Inch, 304.8f, 304.8f, "Mat_12x12", shell::FontIcons::Mat_12x12,
     "crafting_project_mat_12_inch_by_12_inch"},
    {CraftingMatItem::keyMat24InchBy12InchPortrait, 609.6f, 304.8f, "Mat_24x12_Pt", shell::FontIcons::Mat_24x12_portrait,
     "crafting_project_mat_24_inch_by_12_inch_portrait"},
    // The landscape mat's text reads height first: 12 by 24.
    {CraftingMatItem::keyMat24InchBy12InchLandscape, 304.8f, 609.6f, "Mat_24x12_Ls",
     shell::FontIcons::Mat_24x12_landscape, "crafting_project_mat_12_inch_by_24_inch_landscape"},
    {CraftingMatItem::keyMat24InchBy24Inch, 609.6f, 609.6f, "Mat_24x24", shell::FontIcons::Mat_24x24,
     "crafting_project_mat_24_inch_by_24_inch"},
    {CraftingMatItem::keyMatNone, -1.f, -1.f, "", shell::FontIcons::Mat_none, "crafting_project_mat_no_cutting_mat"},
};

} // namespace

std::span<const CraftingMatItem::Definition> CraftingMatItem::Definitions() {
    return kMats;
}

const CraftingMatItem::Definition* CraftingMatItem::FindDefinition(const QString& key) {
    for (const auto& mat : kMats) {
        if (key == QLatin1String(mat.key))
            return &mat;
    }
    return nullptr;
}

CraftingMatItem CraftingMatItem::FromDefinition(const Definition& definition, const shell::II18n* i18n) {
    return CraftingMatItem(QString::fromLatin1(definition.key), definition.heightInMm, definition.widthInMm,
                           QString(definition.icon), QString::fromLatin1(definition.image),
                           CatalogueTexts::Lookup(i18n, QString::fromLatin1(definition.textKey)));
}

CraftingMatItem::CraftingMatItem(QString key, float heightInMm, float widthInMm, QString matIcon, QString matImage,
                                 QString text)
    : m_key(std::move(key)),
      m_heightInMm(heightInMm),
      m_widthInMm(widthInMm),
      m_matImage(std::move(matImage)),
      m_matIcon(std::move(matIcon)),
      m_text(std::move(text)) {}

void CraftingMatItem::SetMatImage(QString value) {
    Assign(m_matImage, std::move(value), "MatImage");
}

void CraftingMatItem::SetMatIcon(QString value) {
    Assign(m_matIcon, std::move(value), "MatIcon");
}

void CraftingMatItem::SetText(QString value) {
    Assign(m_text, std::move(value), "Text");
}

void CraftingMatItem::Assign(QString& field, QString value, const char* propertyName) {
    if (field == value)
        return;
    field = std::move(value);
    RaisePropertyChanged(propertyName);
}

} // namespace editor
