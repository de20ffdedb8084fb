#include "shell/helpers/OpenUrl.h"

#include <QDebug>
#include <QDesktopServices>
#include <QUrl>

namespace shell {

namespace {

OpenUrl::RemoteConfigResolver& Resolver() {
    static OpenUrl::RemoteConfigResolver resolver;
    return resolver;
}

} // namespace

void OpenUrl::SetRemoteConfigResolver(RemoteConfigResolver resolver) { Resolver() = std::move(resolver); }

void OpenUrl::SetUrl(const QString& url) {
    if (url == m_url)
        return;
    m_url = url;
    emit urlChanged();
}

void OpenUrl::SetRemoteSetting(const QString& key) {
    if (key == m_remoteSetting)
        return;
    m_remoteSetting = key;
    emit remoteSettingChanged();
}

void OpenUrl::SetLaunchMode(BrowserLaunchMode mode) {
    if (mode == m_launchMode)
        return;
    m_launchMode = mode;
    emit launchModeChanged();
}

QString OpenUrl::Address() const {
    if (!m_remoteSetting.isEmpty() && Resolver()) {
        if (const std::shared_ptr<IRemoteConfig> config = Resolver()()) {
            const QString value = config->GetString(m_remoteSetting);
            if (!value.isEmpty())
                return value;
        }
    }
    return m_url;
}

bool OpenUrl::open() {
    const QString address = Address();
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) {
        qWarning().noquote() << "Refused to open a non-web address:" << address;
        return false;
    }
    return QDesktopServices::openUrl(url);
}

} // namespace shell
