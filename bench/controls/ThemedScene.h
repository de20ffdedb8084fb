#pragma once
// A shown 1280 x 800 window with the application's theme, fonts and texts, for
// benchmarks that build QML into it and switch the theme under it.
#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"
#include "shell/qml/LocalisationBridge.h"
#include "shell/qml/QmlSetup.h"
#include "shell/qml/ThemeBridge.h"
#include "shell/theme/AppColors.h"
#include "shell/theme/ColorResources.h"
#include "shell/theme/FontRegistry.h"
#include "shell/theme/ThemeColorSets.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

class ThemedScene {
public:
    // qml: one item, built by Build().
    explicit ThemedScene(const char* qml)
        : m_i18n(m_config, nullptr), m_localisation(m_i18n), m_theme(m_colors), m_component(&m_engine) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        shell::FontRegistry::Application().Register();
        shell::ThemeColorSets::Load(m_colors);
        shell::AppColors::SetResources(&m_colors);
        shell::SetUpEngine(m_engine, m_theme, m_localisation);
        m_component.setData(qml, QUrl());
        if (m_component.isError()) qFatal("%s", qPrintable(m_component.errorString()));
        m_window.resize(1280, 800);
        m_window.show();
    }
    ~ThemedScene() {
        m_root.reset();
        shell::AppColors::SetResources(nullptr);
    }

    // The item built into the window, after the one before it is destroyed;
    // initial sets its required properties.
    void Build(const QVariantMap& initial = {}) {
        m_root.reset();
        QObject* object = m_component.beginCreate(m_engine.rootContext());
        if (object)
            m_component.setInitialProperties(object, initial);
        m_component.completeCreate();
        m_root.reset(qobject_cast<QQuickItem*>(object));
        if (!m_root) qFatal("%s", qPrintable(m_component.errorString()));
        m_root->setParentItem(m_window.contentItem());
    }
    void Clear() { m_root.reset(); }
    QQuickItem* Root() const { return m_root.get(); }
    QQuickWindow& Window() { return m_window; }
    void Switch(bool dark) { shell::ThemeColorSets::Apply(m_colors, dark ? shell::AppTheme::Dark : shell::AppTheme::Light); }
    QImage Frame() { return m_window.grabWindow(); }
    // The qml, after the application's controls style is set (once, before any page's QML loads).
    static const char* Styled(const char* qml) {
        static const bool styled = [] {
            QQuickStyle::setStyle(QStringLiteral("Basic"));
            return true;
        }();
        Q_UNUSED(styled);
        return qml;
    }
    // Waits for the next frame the window shows; false after 5 s without one.
    bool NextFrame() {
        bool shown = false;
        const auto frame = QObject::connect(&m_window, &QQuickWindow::frameSwapped, &m_window, [&] { shown = true; });
        m_window.update();
        QElapsedTimer clock;
        clock.start();
        while (!shown && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QObject::disconnect(frame);
        return shown;
    }

private:
    shell::RemoteConfigStatic m_config;
    shell::I18n m_i18n;
    shell::LocalisationBridge m_localisation;
    shell::ColorResources m_colors;
    shell::ThemeBridge m_theme;
    QQmlEngine m_engine;
    QQmlComponent m_component;
    QQuickWindow m_window;
    std::unique_ptr<QQuickItem> m_root;
};
