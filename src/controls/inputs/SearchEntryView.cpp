#include "controls/inputs/SearchEntryView.h"

namespace controls {

void SearchEntryView::SetCloseCommand(shell::Command* value) {
    if (value == m_closeCommand)
        return;
    m_closeCommand = value;
    emit closeCommandChanged();
}

void SearchEntryView::CloseButtonTapped() {
    SetValue(QStringLiteral(""));
    Run(m_closeCommand);
}

} // namespace controls
