#include "controls/ControlServices.h"

#include "shell/qml/QmlSetup.h"

namespace controls {

ControlServices::ControlServices(shell::IDialogService& dialogs, shell::ClickHandler& clicks, QObject* parent)
    : QObject(parent), m_dialogs(dialogs), m_clicks(clicks) {}

void ControlServices::Attach(QQmlEngine* engine, ControlServices* services) {
    shell::PerEngine<ControlServices>::Attach(engine, services);
}

ControlServices* ControlServices::AttachedTo(QQmlEngine* engine) {
    return engine ? shell::PerEngine<ControlServices>::Get(engine) : nullptr;
}

ControlServices* ControlServices::create(QQmlEngine* engine, QJSEngine*) {
    return shell::PerEngine<ControlServices>::ForSingleton(engine);
}

} // namespace controls
