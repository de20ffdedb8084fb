#pragma once
// The services every page benchmark's registry starts with: analytics, the
// embedded configuration, preferences in a settings file and the texts.
#include "shell/config/RemoteConfigStatic.h"
#include "shell/ioc/ServiceRegistry.h"
#include "shell/localisation/I18n.h"
#include "shell/platform/Analytics.h"
#include "shell/preferences/SettingsPreferences.h"

namespace benchsupport {

inline void AddPageServices(shell::ServiceRegistry& registry, const QString& settingsFile) {
    registry.addSingleton<shell::IAnalytics, shell::Analytics>(
        [](shell::ServiceRegistry&) { return std::make_shared<shell::Analytics>(); });
    registry.addSingleton<shell::IRemoteConfig, shell::RemoteConfigStatic>(
        [](shell::ServiceRegistry&) { return std::make_shared<shell::RemoteConfigStatic>(); });
    registry.addSingleton<core::IPreferences>([settingsFile](shell::ServiceRegistry&) {
        return std::make_shared<shell::SettingsPreferences>(settingsFile);
    });
    registry.addSingleton<shell::II18n, shell::I18n>([](shell::ServiceRegistry& r) {
        auto config = r.resolve<shell::IRemoteConfig>();
        return std::shared_ptr<shell::I18n>(new shell::I18n(*config, nullptr), [config](shell::I18n* i) { delete i; });
    });
}

} // namespace benchsupport
