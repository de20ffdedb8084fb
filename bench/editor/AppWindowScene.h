#pragma once
// A shown 1280 x 800 window with the application's navigation table, theme,
// fonts, texts and window services over a registry of the basic services (a
// temporary settings file), for benchmarks that open the application's pages
// and dialogs. `extra` registers what those need beyond the basics.
#include "app/AppNavigationTable.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/ioc/ServiceRegistry.h"
#include "shell/localisation/I18n.h"
#include "shell/navigation/WindowServices.h"
#include "shell/platform/Analytics.h"
#include "shell/preferences/SettingsPreferences.h"
#include "shell/qml/LocalisationBridge.h"
#include "shell/qml/QmlSetup.h"
#include "shell/qml/ThemeBridge.h"
#include "shell/theme/AppColors.h"
#include "shell/theme/ColorResources.h"
#include "shell/theme/FontRegistry.h"
#include "shell/theme/ThemeColorSets.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace editor_bench {

class AppWindowScene {
public:
    explicit AppWindowScene(const std::function<void(shell::ServiceRegistry&)>& extra = {}) {
        static const bool once = [] {
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
            QQuickStyle::setStyle(QStringLiteral("Basic"));
            return true;
        }();
        Q_UNUSED(once);
        registry.addSingleton<shell::IAnalytics, shell::Analytics>(
            [](shell::ServiceRegistry&) { return std::make_shared<shell::Analytics>(); });
        registry.addSingleton<shell::IRemoteConfig, shell::RemoteConfigStatic>(
            [](shell::ServiceRegistry&) { return std::make_shared<shell::RemoteConfigStatic>(); });
        const QString settingsFile = m_dir.filePath(QStringLiteral("settings.ini"));
        registry.addSingleton<core::IPreferences>([settingsFile](shell::ServiceRegistry&) {
            return std::make_shared<shell::SettingsPreferences>(settingsFile);
        });
        registry.addSingleton<shell::II18n, shell::I18n>([](shell::ServiceRegistry& r) {
            auto config = r.resolve<shell::IRemoteConfig>();
            return std::shared_ptr<shell::I18n>(new shell::I18n(*config, nullptr), [config](shell::I18n* i) { delete i; });
        });
        if (extra)
            extra(registry);
        shell::FontRegistry::Application().Register();
        shell::ThemeColorSets::Load(m_colors);
        shell::AppColors::SetResources(&m_colors);
        m_theme = std::make_unique<shell::ThemeBridge>(m_colors);
        m_texts = std::make_unique<shell::LocalisationBridge>(*registry.resolve<shell::II18n>());
        shell::SetUpEngine(m_engine, *m_theme, *m_texts);
        window.resize(1280, 800);
        window.show();
        m_services = std::make_unique<shell::WindowServices>(registry, m_table, m_engine, window);
        m_services->RegisterInto(registry);
    }
    ~AppWindowScene() {
        shell::WindowServices::Retire(window);
        m_services.reset();
        shell::AppColors::SetResources(nullptr);
    }

    shell::WindowServices& Services() { return *m_services; }

private:
    QTemporaryDir m_dir;

public:
    shell::ServiceRegistry registry;

private:
    const shell::NavigationTable m_table = app::MakeNavigationTable();
    shell::ColorResources m_colors;
    std::unique_ptr<shell::ThemeBridge> m_theme;
    std::unique_ptr<shell::LocalisationBridge> m_texts;
    QQmlEngine m_engine;

public:
    QQuickWindow window;

private:
    std::unique_ptr<shell::WindowServices> m_services;
};

} // namespace editor_bench
