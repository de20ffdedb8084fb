#include "editor/filmstrip/FilmStripCraftingItem.h"

#include "document/ICraftingDocumentElement.h"
#include "document/ICraftingDocumentImageElement.h"
#include "document/ICraftingDocumentPathElement.h"
#include "shell/theme/AppColors.h"

#include <QPointer>

namespace editor {

using document::CraftingPathType;

FilmStripCraftingItem::FilmStripCraftingItem(QObject* parent) : shell::BindableBase(parent) {
    // The observer holds the entry weakly: an entry gone by the time a switch
    // is announced is skipped.
    const QPointer<FilmStripCraftingItem> self(this);
    m_themeObserver = shell::AppColors::add_AppColorsIsUpdated([self](int) {
        if (!self)
            return;
        self->RaisePropertyChanged("AreaBackgroundColor");
        self->RaisePropertyChanged("IconColor");
    });
}

FilmStripCraftingItem::~FilmStripCraftingItem() { CleanupObservers(); }

document::ICraftingDocumentElement* FilmStripCraftingItem::CraftingElement() const {
    if (m_tracksTree && m_tree.expired())
        return nullptr;
    return m_element;
}

void FilmStripCraftingItem::SetCraftingElement(document::ICraftingDocumentElement* element,
                                               std::weak_ptr<const void> tree) {
    m_tracksTree = !tree.expired();
    m_tree = std::move(tree);
    if (m_element == element)
        return;
    m_element = element;
    emit CraftingElementChanged();
    RaisePropertyChanged("CraftingElement");
}

void FilmStripCraftingItem::SetElementType(document::CraftingElementType value) {
    SetProperty(m_elementType, value, &FilmStripCraftingItem::ElementTypeChanged);
}

CraftingPathType FilmStripCraftingItem::PathSubType() const {
    const document::ICraftingDocumentElement* element = CraftingElement();
    if (const auto* path = dynamic_cast<const document::ICraftingDocumentPathElement*>(element))
        return path->PathType();
    if (const auto* image = dynamic_cast<const document::ICraftingDocumentImageElement*>(element)) {
        switch (image->ContainedUsage()) {
        case document::CraftingUsage::printing:
            return CraftingPathType::print;
        case document::CraftingUsage::guide:
            return CraftingPathType::guide;
        default:
            return CraftingPathType::cut;
        }
    }
    return CraftingPathType::cut;
}

bool FilmStripCraftingItem::CraftingElementIsHidden() const {
    const document::ICraftingDocumentElement* element = CraftingElement();
    return element && element->IsHidden();
}

bool FilmStripCraftingItem::CraftingElementIsLocked() const {
    const document::ICraftingDocumentElement* element = CraftingElement();
    return element && element->IsLocked();
}

void FilmStripCraftingItem::SetIsSelected(bool value) {
    if (!SetProperty(m_isSelected, value, &FilmStripCraftingItem::IsSelectedChanged))
        return;
    RaisePropertyChanged("AreaBackgroundColor");
    RaisePropertyChanged("IconColor");
}

QColor FilmStripCraftingItem::IconColor() const {
    return shell::AppColors::GetColor(m_isSelected ? QStringLiteral("EmbroideryMenuButtonActiveIconColor")
                                                   : QStringLiteral("PrimaryTextColor"));
}

QColor FilmStripCraftingItem::AreaBackgroundColor() const {
    return shell::AppColors::GetColor(m_isSelected ? QStringLiteral("EmbroideryMenuButtonIconColor")
                                                   : QStringLiteral("EmbroideryPanelColor"));
}

void FilmStripCraftingItem::CleanupObservers() {
    if (m_themeObserver == 0)
        return;
    shell::AppColors::remove_AppColorsIsUpdated(m_themeObserver);
    m_themeObserver = 0;
}

} // namespace editor
