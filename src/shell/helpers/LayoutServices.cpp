#include "shell/helpers/LayoutServices.h"

#include "core/IPreferences.h"
#include "shell/IRemoteConfig.h"
#include "shell/config/RemoteConfigEnabled.h"
#include "shell/config/WebSites.h"
#include "shell/dialogs/HelpButtonDialogViewModel.h"
#include "shell/dialogs/HelpNavigationPolicy.h"
#include "shell/ioc/ServiceRegistry.h"

#include <QHash>
#include <QQmlEngine>
#include <QUrl>

namespace shell {

namespace {

QHash<QQmlEngine*, ServiceRegistry*>& Registries() {
    static QHash<QQmlEngine*, ServiceRegistry*> registries;
    return registries;
}

} // namespace

void LayoutServices::Attach(QQmlEngine* engine, ServiceRegistry* registry) { Registries().insert(engine, registry); }

void LayoutServices::Detach(QQmlEngine* engine) { Registries().remove(engine); }

ServiceRegistry* LayoutServices::RegistryOf(QQmlEngine* engine) { return engine ? Registries().value(engine) : nullptr; }

LayoutServices* LayoutServices::create(QQmlEngine* engine, QJSEngine*) {
    // Owned by the engine: one per engine, gone with it.
    return new LayoutServices(RegistryOf(engine));
}

bool LayoutServices::remoteConfigEnabled(const QString& key) const {
    const std::shared_ptr<IRemoteConfig> config = m_registry ? m_registry->tryResolve<IRemoteConfig>() : nullptr;
    return RemoteConfigEnabled{key}.ProvideValue(config.get());
}

QString LayoutServices::SitePage(const QString& site, const QString& path) {
    const QUrl url(site, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString() +
           path;
}

WebSites LayoutServices::Sites() const {
    const std::shared_ptr<core::IPreferences> preferences =
        m_registry ? m_registry->tryResolve<core::IPreferences>() : nullptr;
    return WebSites::Resolve(preferences.get());
}

QString LayoutServices::servicePage(const QString& path) const { return SitePage(Sites().ServiceWebsiteUrl, path); }

QString LayoutServices::accountPage(const QString& path) const { return SitePage(Sites().AccountWebsiteUrl, path); }

bool LayoutServices::followWebNavigation(const QString& address, const QString& pageAddress) const {
    return FollowWebNavigation(address, pageAddress);
}

bool LayoutServices::HasWebView() { return HelpButtonDialogViewModel::HasWebView(); }

} // namespace shell
