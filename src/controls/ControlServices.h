#pragma once
// The services the shared controls use, without a look into the registry:
// the window's dialog service and the application-wide double-tap guard, and
// the go-back of views without a view model (a popup's close cross).
// The QML singleton ControlServices of an engine is the object the composition
// root attached to it (tests attach the real ones too). It borrows both: the
// attacher keeps it no longer than the window's services.
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace shell {
class ClickHandler;
class IDialogService;
class INavigationService;
} // namespace shell

namespace controls {

class ControlServices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    ControlServices(shell::IDialogService& dialogs, shell::ClickHandler& clicks, QObject* parent = nullptr);

    shell::IDialogService& Dialogs() const { return m_dialogs; }
    shell::ClickHandler& Clicks() const { return m_clicks; }
    void SetNavigation(shell::INavigationService* navigation) { m_navigation = navigation; }
    // Closes the top page of the window, as a view model's go-back does; nothing without a navigation.
    Q_INVOKABLE void goBack();
    // A layout's navigate-to by name ("/LoginPage" replaces the stack); a name
    // nobody registered leaves the page shown and the failure is logged as a warning.
    Q_INVOKABLE void navigateTo(const QString& name);
    // Closes every popup of the window at once; nothing without a navigation.
    Q_INVOKABLE void closeAllPopups();

    static void Attach(QQmlEngine* engine, ControlServices* services);
    // Null when nothing was attached to that engine.
    static ControlServices* AttachedTo(QQmlEngine* engine);
    static ControlServices* create(QQmlEngine* engine, QJSEngine*);

private:
    shell::IDialogService& m_dialogs;
    shell::ClickHandler& m_clicks;
    shell::INavigationService* m_navigation = nullptr;
};

} // namespace controls
