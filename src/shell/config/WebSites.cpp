#include "shell/config/WebSites.h"

#include "core/IPreferences.h"
#include "shell/config/EndpointsFile.h"
#include "shell/preferences/PreferencesKeys.h"

#include <QDebug>

#include <array>

namespace shell {

namespace {

struct WebSiteRole {
    const char* name; // the preference and the endpoints file's role
    QString WebSites::*member;
};

constexpr std::array<WebSiteRole, 3> kWebSiteRoles{{
    {PreferencesKeys::HelpSiteBaseUrl, &WebSites::HelpSiteBaseUrl},
    {PreferencesKeys::ServiceWebsiteUrl, &WebSites::ServiceWebsiteUrl},
    {PreferencesKeys::AccountWebsiteUrl, &WebSites::AccountWebsiteUrl},
}};

} // namespace

WebSites WebSites::Defaults() {
    return {QString::fromLatin1(PreferencesKeys::DefaultHelpSiteBaseUrl),
            QString::fromLatin1(PreferencesKeys::DefaultServiceWebsiteUrl),
            QString::fromLatin1(PreferencesKeys::DefaultAccountWebsiteUrl)};
}

WebSites WebSites::Resolve(const core::IPreferences* preferences) {
    WebSites sites = Defaults();
    if (preferences) {
        for (const WebSiteRole& role : kWebSiteRoles) {
            const QString value = preferences->Get(QString::fromLatin1(role.name), QString());
            if (!value.isEmpty())
                sites.*(role.member) = value;
        }
    }
    const QString path = qEnvironmentVariable(EndpointsFile::EnvironmentVariable);
    if (path.isEmpty())
        return sites;
    QString error;
    const auto roles = EndpointsFile::Read(path, &error);
    if (!roles) {
        qWarning().noquote() << "Cloud endpoints file ignored:" << error;
        return sites;
    }
    for (const WebSiteRole& role : kWebSiteRoles) {
        for (const auto& [name, address] : roles->texts) {
            if (name.compare(QLatin1String(role.name), Qt::CaseInsensitive) == 0 && !address.isEmpty())
                sites.*(role.member) = address;
        }
    }
    return sites;
}

} // namespace shell
