#include "controls/ControlServices.h"

#include "shell/navigation/INavigationService.h"
#include "shell/qml/QmlSetup.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QDebug>

namespace controls {

ControlServices::ControlServices(shell::IDialogService& dialogs, shell::ClickHandler& clicks, QObject* parent)
    : QObject(parent), m_dialogs(dialogs), m_clicks(clicks) {}

namespace {

QCoro::Task<> GoBack(shell::INavigationService& navigation) { co_await navigation.GoBackAsync(); }
QCoro::Task<> CloseAllPopups(shell::INavigationService& navigation) { co_await navigation.PopAllPopupsAsync(); }
QCoro::Task<> NavigateTo(shell::INavigationService& navigation, QString name) {
    const shell::NavigationResult result = co_await navigation.NavigateAsync(name);
    if (!result.Success)
        qWarning().noquote() << "Navigation to" << name << "failed:" << result.Exception;
}

} // namespace

void ControlServices::goBack() {
    if (m_navigation)
        shell::FireAndForgetSafeAsync(GoBack(*m_navigation));
}

void ControlServices::navigateTo(const QString& name) {
    if (m_navigation)
        shell::FireAndForgetSafeAsync(NavigateTo(*m_navigation, name));
}

void ControlServices::closeAllPopups() {
    if (m_navigation)
        shell::FireAndForgetSafeAsync(CloseAllPopups(*m_navigation));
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
