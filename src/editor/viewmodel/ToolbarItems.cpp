#include "editor/viewmodel/ToolbarItems.h"

#include "shell/theme/AppColors.h"

#include <QPointer>

namespace editor {

ToolbarItems::ToolbarItems(QObject* parent) : shell::BindableBase(parent) {
    // The observer holds the item weakly: an item gone by the time a switch
    // is announced is skipped.
    const QPointer<ToolbarItems> self(this);
    m_themeObserver = shell::AppColors::add_AppColorsIsUpdated([self](int) {
        if (!self)
            return;
        self->RaisePropertyChanged("IconBackgroundColor");
        self->RaisePropertyChanged("IconColor");
    });
}

ToolbarItems::~ToolbarItems() { CleanupObservers(); }

void ToolbarItems::SetIsActive(bool value) {
    if (!SetProperty(m_isActive, value, &ToolbarItems::IsActiveChanged))
        return;
    RaisePropertyChanged("IconBackgroundColor");
    RaisePropertyChanged("IconColor");
}

QColor ToolbarItems::IconColor() const {
    return shell::AppColors::GetColor(m_isActive ? QStringLiteral("EmbroideryMenuButtonActiveIconColor")
                                                 : QStringLiteral("PrimaryTextColor"));
}

QColor ToolbarItems::IconBackgroundColor() const {
    return shell::AppColors::GetColor(m_isActive ? QStringLiteral("EmbroideryMenuButtonIconColor")
                                                 : QStringLiteral("EmbroideryMenuButtonColor"));
}

void ToolbarItems::CleanupObservers() {
    if (m_themeObserver == 0)
        return;
    shell::AppColors::remove_AppColorsIsUpdated(m_themeObserver);
    m_themeObserver = 0;
}

} // namespace editor
