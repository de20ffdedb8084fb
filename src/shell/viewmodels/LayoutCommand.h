#pragma once
// A command a page layout declares itself, for a row or button that takes a
// command object: running it raises executed(parameter), where the layout
// navigates or opens its link.
//   SettingsListItem { command: LayoutCommand { onExecuted: ControlServices.navigateTo("AboutPage") } }
#include "shell/viewmodels/Command.h"

namespace shell {

class LayoutCommand : public Command {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit LayoutCommand(QObject* parent = nullptr)
        : Command([this](const QVariant& parameter) { emit executed(parameter); }, {}, parent) {}

signals:
    void executed(const QVariant& parameter);
};

} // namespace shell
