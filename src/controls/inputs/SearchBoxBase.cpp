#include "controls/inputs/SearchBoxBase.h"

#include "shell/viewmodels/Command.h"

namespace controls {

void SearchBoxBase::SetValue(const QString& value) {
    // Null and empty are the same text: an emptied entry never changes a null value.
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged();
}

void SearchBoxBase::SetTextChangedCommand(shell::Command* value) {
    if (value == m_textChangedCommand)
        return;
    m_textChangedCommand = value;
    emit textChangedCommandChanged();
}

void SearchBoxBase::TextChanged(const QString& entryText) {
    SetValue(entryText);
    Run(m_textChangedCommand);
}

void SearchBoxBase::Run(shell::Command* command) const {
    if (command)
        command->executeWithoutCheck(m_value);
}

} // namespace controls
