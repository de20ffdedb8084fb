#include "controls/ControlServices.h"

#include "shell/navigation/INavigationService.h"
#include "shell/qml/QmlSetup.h"
#include "shell/viewmodels/FireAndForget.h"

namespace controls {

ControlServices::ControlServices(shell::IDialogService& dialogs, shell::ClickHandler& clicks, QObject* parent)
    : QObject(parent), m_dialogs(dialogs), m_clicks(clicks) {}

namespace {

QCoro::Task<> GoBack(shell::INavigationService& navigation) { co_await navigation.GoBackAsync(); }
QCoro::Task<> CloseAllPopups(shell::INavigationService& navigation) { co_await navigation.PopAllPopupsAsync(); }
QCoro::Task<> Navigate(shell::INavigationService& navigation, QString name) {
    co_await navigation.NavigateAsync(std::move(name));
}

} // namespace

void ControlServices::goBack() {
    if (m_navigation)
        shell::FireAndForgetSafeAsync(GoBack(*m_navigation));
}

void ControlServices::closeAllPopups() {
    if (m_navigation)
        shell::FireAndForgetSafeAsync(CloseAllPopups(*m_navigation));
}

void ControlServices::navigate(const QString& name) {
    if (m_navigation)
        shell::FireAndForgetSafeAsync(Navigate(*m_navigation, name));
}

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
