#pragma once
// Pages under test in a real offscreen window: real services (temporary
// settings and data folder, embedded tables), the real navigation, dialog and
// alert services, QTest input at item centres, screenshots in the build's
// test-artifacts/. QML warnings (TypeError, ReferenceError, binding loops,
// "Unable to assign") fail the test.
#include "shell/ioc/ServiceRegistry.h"
#include "shell/navigation/NavigationTable.h"
#include "shell/navigation/WindowServices.h"
#include "shell/theme/AppTheme.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace controls {
class ControlServices;
}

namespace shell {
class ColorResources;
class LocalisationBridge;
class ThemeBridge;
} // namespace shell

namespace testing_support {

// Collects the process's QML warnings from the first call on (every harness
// calls it); the harness reads the faults among them.
void CollectQmlWarnings();
// Every warning written about a QML document since the last call.
QStringList TakeQmlDocumentWarnings();

class QuickHarness {
public:
    // Registers what the rows' factories need beyond the harness's own services.
    using Registrations = std::function<void(shell::ServiceRegistry&, const QString& dataFolder)>;

    explicit QuickHarness(shell::NavigationTable table, Registrations extra = {}, QSize size = {1280, 800});
    ~QuickHarness();

    // While set, a harness made shows its pages in an application window, as
    // the program does (Qt's popups hand the keys back to it otherwise than
    // to a plain window, the default).
    static bool& ApplicationWindows();

    shell::ServiceRegistry& Registry() { return m_registry; }
    shell::WindowServices& Services() { return *m_services; }
    shell::NavigationService& Navigation() { return m_services->Navigation(); }
    QQuickWindow& Window() { return *m_window; }
    QQmlEngine& Engine() { return *m_engine; }
    const QString& DataFolder() const { return m_dataFolder; }
    // The double-tap guard the controls of this window pass (one per harness,
    // so tests do not wait out each other's taps).
    shell::ClickHandler& Clicks() { return m_clicks; }

    // Navigates, shows the window and waits until the result is on screen.
    shell::NavigationResult Navigate(const QString& name, const shell::NavigationParameters& parameters = {});
    void SetTheme(shell::AppTheme theme);
    void SetLanguage(const QString& language);
    void Settle();

    // The first item with that objectName under the window (or under root).
    QQuickItem* Find(const QString& objectName, QQuickItem* root = nullptr) const;
    // The first item of that name on screen: hidden subtrees are skipped, so of a
    // panel that lives in several hosts the shown one is found.
    QQuickItem* FindShown(const QString& objectName, QQuickItem* root = nullptr) const;
    void Click(QQuickItem* item);
    void ClickAt(QPointF scenePosition);
    void Type(const QString& text);
    void Resize(QSize size);
    // Saves the window as test-artifacts/<name>.png and returns the image.
    QImage Screenshot(const QString& name);
    // The visible texts under root shown in a face that is none of the embedded
    // fonts, as "objectName \"text\" in family"; none when the theme's faces reach all.
    QStringList TextsInOtherFaces(QQuickItem* root) const;

    // QML warnings seen so far (each fails the test when the harness ends),
    // except those a test expects.
    QStringList QmlWarnings() const;
    void ExpectWarning(const QString& pattern);

private:
    QList<QRegularExpression> m_expected;
    QTemporaryDir m_dir;
    QString m_dataFolder;
    shell::NavigationTable m_table;
    shell::ServiceRegistry m_registry;
    std::unique_ptr<shell::ColorResources> m_colors;
    std::unique_ptr<shell::ThemeBridge> m_theme;
    std::unique_ptr<shell::LocalisationBridge> m_localisation;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<shell::WindowServices> m_services;
    shell::ClickHandler m_clicks;
    std::unique_ptr<controls::ControlServices> m_controlServices;
};

// A test's first base: the harness it then makes has an application window.
struct InApplicationWindow {
    InApplicationWindow() { QuickHarness::ApplicationWindows() = true; }
    ~InApplicationWindow() { QuickHarness::ApplicationWindows() = false; }
    InApplicationWindow(const InApplicationWindow&) = delete;
    InApplicationWindow& operator=(const InApplicationWindow&) = delete;
};

} // namespace testing_support
