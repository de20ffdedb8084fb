#pragma once
// Chooses the template of each film-strip entry. The strip's delegate chooser
// reads the template's name; group entries get their glyph as a side effect.
#include <QString>

namespace editor {

class FilmStripCraftingItem;

namespace CraftingMachineCanvasPageFilmStripTemplateSelector {

// The nine templates, by the names the strip's delegate chooser uses.
enum class Template {
    ElementTemplate,
    ElementInGroupTemplate,
    ElementInGroupLastTemplate,
    GroupElementTemplate,
    SubGroupElementTemplate,
    SubGroupElementLastTemplate,
    GroupHeaderTemplate,
    EmptyStartItemTemplate,
    EmptyEndItemTemplate,
};

inline constexpr char16_t AttachedGroupGlyph = 0xE9F7;
inline constexpr char16_t GroupGlyph = 0xE939;

// Throws std::logic_error with the selector's message for an entry of
// another class (the icon entry included) or an entry without an element
// where one is needed.
Template OnSelectTemplate(FilmStripCraftingItem& item);
QString TemplateName(Template value);

} // namespace CraftingMachineCanvasPageFilmStripTemplateSelector

} // namespace editor
