#pragma once
// The application object: registrations, the window and its services, then
// start-up in a fixed order: resources, crash logs, crash reporting, logging
// listeners, the theme the desktop asks for, the first page.
#include "app/Registrations.h"
#include "cutter/usb/platform/AppServiceActivation.h"
#include "shell/ioc/ServiceRegistry.h"
#include "shell/navigation/NavigationParameters.h"
#include "shell/navigation/NavigationTable.h"
#include "shell/theme/AppTheme.h"
#include "shell/theme/ThemeColorSets.h"

#include <QCoro/QCoroTask>
#include <QDBusConnection>
#include <QMargins>
#include <QObject>
#include <QSize>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QQmlComponent;
class QQmlEngine;
class QQuickWindow;

namespace controls {
class ControlServices;
}

namespace shell {
class ArrowKeys;
class CloseRequestHandler;
class ColorResources;
class ColorSchemeWatcher;
class CrashLogs;
class LocalCrashReporter;
class LocalisationBridge;
class ResumeWatcher;
class ThemeBridge;
class WindowServices;
} // namespace shell

namespace app {

class FirstWindowFit;

class App : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString dataFolder;    // empty: the user's local application data folder
        QString settingsFile;  // empty: the user's own preferences
        QDBusConnection sessionBus = QDBusConnection::sessionBus();
        QDBusConnection systemBus = QDBusConnection::systemBus();
        QString firstPage = QStringLiteral("LoadingPage");
        shell::NavigationParameters firstParameters;
        bool installLoggingListeners = true;
        // The colour table of both themes; the embedded one by default.
        QString themeColors = QString::fromLatin1(shell::ThemeColorSets::EmbeddedPath);
        // The room a restored window may take; empty: the primary screen's available area.
        std::optional<QSize> availableScreenSize;
        // The frame a window manager puts around the window, for a screen whose
        // manager the platform does not report; empty: the window's own once shown.
        std::optional<QMargins> windowFrame;
        // Runs just before the window is made, once the QML engine has loaded the window's types.
        std::function<void()> beforeWindow;
        // Then completes the first page's parameters (a file read meanwhile);
        // false leaves the window unmade (Window() is null) and the start ends.
        std::function<bool(shell::NavigationParameters&)> completeFirstParameters;
    };

    explicit App(Options options);
    ~App() override;

    // Start-up (steps in StartupLog()); false when the first page could not be shown.
    QCoro::Task<bool> OnInitialized();
    // A later start of the program: the window comes to the front as it is, its page stays.
    void Activate();
    void SetTheme(shell::AppTheme theme);
    void OnResume();

    // Null when completeFirstParameters refused.
    QQuickWindow* Window() const { return m_window; }
    // Where the first window was placed, and the minimum it was given.
    const FirstWindowFit& WindowFit() const { return *m_windowFit; }
    QQmlEngine& Engine() const { return *m_engine; }
    shell::ServiceRegistry& Registry() { return m_registry; }
    shell::WindowServices& Services() const { return *m_services; }
    const shell::NavigationTable& Table() const { return m_table; }
    const QStringList& StartupLog() const { return m_startupLog; }
    shell::AppTheme Theme() const { return m_theme; }
    QString DataFolder() const { return m_options.dataFolder; }

signals:
    void resumed();

private:
    QCoro::Task<> SynchronizeAppVaultOnResume();
    // The first page's QML compiled and its services made while the window waits for the driver.
    void WarmFirstPage();
    // The project store's start-up repair; a failure is reported, start-up goes on.
    void RepairProjectStore();
    // The window's size at the last close (none stored: Main.qml's size), within
    // the minimum, on the screen with its frame.
    void RestoreLaunchSize(QObject* window);
    void StoreLaunchSize();

    Options m_options;
    // Services refer to the activation: it outlives the registry.
    cutter::AppServiceActivation m_activation;
    shell::ServiceRegistry m_registry;
    shell::NavigationTable m_table;
    std::unique_ptr<shell::ColorResources> m_colors;
    std::unique_ptr<shell::ThemeBridge> m_themeBridge;
    std::unique_ptr<shell::LocalisationBridge> m_localisation;
    std::unique_ptr<QQmlEngine> m_engine;
    QQuickWindow* m_window = nullptr;
    FirstWindowFit* m_windowFit = nullptr; // the window's child
    std::unique_ptr<shell::WindowServices> m_services;
    std::unique_ptr<controls::ControlServices> m_controlServices;
    std::unique_ptr<shell::CloseRequestHandler> m_closeRequest;
    std::unique_ptr<shell::ArrowKeys> m_arrowKeys;
    std::unique_ptr<shell::CrashLogs> m_crashLogs;
    std::unique_ptr<shell::LocalCrashReporter> m_crashReporter;
    std::unique_ptr<shell::ColorSchemeWatcher> m_colorScheme;
    std::unique_ptr<shell::ResumeWatcher> m_resume;
    QStringList m_startupLog;
    std::vector<std::unique_ptr<QQmlComponent>> m_warmed;
    shell::AppTheme m_theme = shell::AppTheme::Unspecified;
};

} // namespace app
