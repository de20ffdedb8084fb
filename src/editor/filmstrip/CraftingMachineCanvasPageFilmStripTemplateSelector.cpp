#include "editor/filmstrip/CraftingMachineCanvasPageFilmStripTemplateSelector.h"

#include "document/CraftingElementTypeExtension.h"
#include "editor/filmstrip/FilmStripCraftingEntries.h"

#include <stdexcept>

namespace editor::CraftingMachineCanvasPageFilmStripTemplateSelector {

namespace Types = document::CraftingElementTypeExtension;
using document::ICraftingDocumentElement;

namespace {

[[noreturn]] void Unexpected() {
    throw std::logic_error("Unexpected type for 'item' in CraftingMachineCanvasPageFilmStripTemplateSelector.OnSelectTemplate");
}

ICraftingDocumentElement* ElementOf(const FilmStripCraftingItem& item) {
    ICraftingDocumentElement* element = item.CraftingElement();
    if (!element)
        Unexpected();
    return element;
}

QString GlyphOf(const ICraftingDocumentElement* group) {
    return QString(QChar(Types::IsAttachedGroupType(group) ? AttachedGroupGlyph : GroupGlyph));
}

bool IsLastChild(const ICraftingDocumentElement* element) {
    const ICraftingDocumentElement* parent = element->Parent();
    return parent && !parent->Children().empty() && parent->Children().back().get() == element;
}

} // namespace

Template OnSelectTemplate(FilmStripCraftingItem& item) {
    if (auto* header = qobject_cast<FilmStripCraftingHeader*>(&item)) {
        header->SetCellFirstIcon(GlyphOf(ElementOf(*header)));
        return Template::GroupHeaderTemplate;
    }
    if (auto* entry = qobject_cast<FilmStripCraftingElement*>(&item)) {
        ICraftingDocumentElement* element = ElementOf(*entry);
        const bool inGroup = Types::IsParentGroupType(element);
        if (Types::IsGroupType(element)) {
            if (!inGroup)
                return Template::GroupElementTemplate;
            entry->SetCellFirstIcon(GlyphOf(element));
            return IsLastChild(element) ? Template::SubGroupElementLastTemplate : Template::SubGroupElementTemplate;
        }
        if (inGroup)
            return IsLastChild(element) ? Template::ElementInGroupLastTemplate : Template::ElementInGroupTemplate;
        return Template::ElementTemplate;
    }
    if (qobject_cast<FilmStripCraftingStartItem*>(&item))
        return Template::EmptyStartItemTemplate;
    if (qobject_cast<FilmStripCraftingEndItem*>(&item))
        return Template::EmptyEndItemTemplate;
    Unexpected();
}

QString TemplateName(Template value) {
    switch (value) {
    case Template::ElementTemplate:
        return QStringLiteral("ElementTemplate");
    case Template::ElementInGroupTemplate:
        return QStringLiteral("ElementInGroupTemplate");
    case Template::ElementInGroupLastTemplate:
        return QStringLiteral("ElementInGroupLastTemplate");
    case Template::GroupElementTemplate:
        return QStringLiteral("GroupElementTemplate");
    case Template::SubGroupElementTemplate:
        return QStringLiteral("SubGroupElementTemplate");
    case Template::SubGroupElementLastTemplate:
        return QStringLiteral("SubGroupElementLastTemplate");
    case Template::GroupHeaderTemplate:
        return QStringLiteral("GroupHeaderTemplate");
    case Template::EmptyStartItemTemplate:
        return QStringLiteral("EmptyStartItemTemplate");
    case Template::EmptyEndItemTemplate:
        return QStringLiteral("EmptyEndItemTemplate");
    }
    return {};
}

} // namespace editor::CraftingMachineCanvasPageFilmStripTemplateSelector
