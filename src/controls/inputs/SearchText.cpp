#include "controls/inputs/SearchText.h"

#include "controls/inputs/StoreProperty.h"

namespace controls {

void SearchText::TextChanged(const QString& entryText) {
    PostHideOrDisplayClearButton();
    SearchBoxBase::TextChanged(entryText);
}

void SearchText::ClearButtonTapped() {
    SetValue(QStringLiteral(""));
    Run(TextChangedCommand());
    PostHideOrDisplayClearButton();
}

void SearchText::HideOrDisplayClearButton() {
    StoreProperty(this, m_clearButtonVisible, !Value().isEmpty(), &SearchText::clearButtonVisibleChanged);
}

void SearchText::PostHideOrDisplayClearButton() {
    QMetaObject::invokeMethod(this, &SearchText::HideOrDisplayClearButton, Qt::QueuedConnection);
}

} // namespace controls
