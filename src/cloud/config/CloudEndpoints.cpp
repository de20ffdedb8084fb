#include "cloud/config/CloudEndpoints.h"

#include "cloud/CloudLog.h"
#include "core/IPreferences.h"
#include "shell/config/EndpointsFile.h"

#include <array>
#include <utility>

namespace cloud {

namespace {

using EndpointMember = QString CloudEndpoints::*;

struct Entry {
    const char* name;
    EndpointMember member;
};

constexpr std::array<Entry, 13> kEntries{{
    {"LIVE_LOGIN_API_BASE_URL", &CloudEndpoints::LIVE_LOGIN_API_BASE_URL},
    {"QA_LOGIN_API_BASE_URL", &CloudEndpoints::QA_LOGIN_API_BASE_URL},
    {"LIVE_LARKSPUR_HUB_BASE_URL", &CloudEndpoints::LIVE_LARKSPUR_HUB_BASE_URL},
    {"QA_LARKSPUR_HUB_BASE_URL", &CloudEndpoints::QA_LARKSPUR_HUB_BASE_URL},
    {"DOWNLOAD_BASE_URL", &CloudEndpoints::DOWNLOAD_BASE_URL},
    {"LIVE_VAULT_BASE_URL", &CloudEndpoints::LIVE_VAULT_BASE_URL},
    {"QA_VAULT_BASE_URL", &CloudEndpoints::QA_VAULT_BASE_URL},
    {"BrowseVaultUrl", &CloudEndpoints::BrowseVaultUrl},
    {"LIVE_LIBRARY_BASE_URL_V1", &CloudEndpoints::LIVE_LIBRARY_BASE_URL_V1},
    {"QA_LIBRARY_BASE_URL_V1", &CloudEndpoints::QA_LIBRARY_BASE_URL_V1},
    {"LIVE_LIBRARY_BASE_URL_V2", &CloudEndpoints::LIVE_LIBRARY_BASE_URL_V2},
    {"QA_LIBRARY_BASE_URL_V2", &CloudEndpoints::QA_LIBRARY_BASE_URL_V2},
    {"BrowseLibraryUrl", &CloudEndpoints::BrowseLibraryUrl},
}};

// A file role sets the live and the test member of one service.
struct Role {
    const char* key;
    EndpointMember live;
    EndpointMember test;
};

constexpr std::array<Role, 8> kRoles{{
    {"LOGIN_API_BASE_URL", &CloudEndpoints::LIVE_LOGIN_API_BASE_URL, &CloudEndpoints::QA_LOGIN_API_BASE_URL},
    {"LARKSPUR_HUB_BASE_URL", &CloudEndpoints::LIVE_LARKSPUR_HUB_BASE_URL,
     &CloudEndpoints::QA_LARKSPUR_HUB_BASE_URL},
    {"DOWNLOAD_BASE_URL", &CloudEndpoints::DOWNLOAD_BASE_URL, &CloudEndpoints::DOWNLOAD_BASE_URL},
    {"VAULT_BASE_URL", &CloudEndpoints::LIVE_VAULT_BASE_URL, &CloudEndpoints::QA_VAULT_BASE_URL},
    {"BrowseVaultUrl", &CloudEndpoints::BrowseVaultUrl, &CloudEndpoints::BrowseVaultUrl},
    {"LIBRARY_BASE_URL_V1", &CloudEndpoints::LIVE_LIBRARY_BASE_URL_V1, &CloudEndpoints::QA_LIBRARY_BASE_URL_V1},
    {"LIBRARY_BASE_URL_V2", &CloudEndpoints::LIVE_LIBRARY_BASE_URL_V2, &CloudEndpoints::QA_LIBRARY_BASE_URL_V2},
    {"BrowseLibraryUrl", &CloudEndpoints::BrowseLibraryUrl, &CloudEndpoints::BrowseLibraryUrl},
}};

} // namespace

CloudEndpoints CloudEndpoints::Defaults() {
    CloudEndpoints e;
    e.LIVE_LOGIN_API_BASE_URL = QStringLiteral("https://account.larkspur.invalid/api");
    e.QA_LOGIN_API_BASE_URL = QStringLiteral("https://account.qa.larkspur.invalid/api");
    e.LIVE_LARKSPUR_HUB_BASE_URL = QStringLiteral("https://hub.larkspur.invalid/server/rest");
    e.QA_LARKSPUR_HUB_BASE_URL = QStringLiteral("https://hub.qa.larkspur.invalid/server/rest");
    e.DOWNLOAD_BASE_URL = QStringLiteral("https://download.larkspur.invalid");
    e.LIVE_VAULT_BASE_URL = QStringLiteral("https://vault.larkspur.invalid/api/v1/");
    e.QA_VAULT_BASE_URL = QStringLiteral("https://vault.qa.larkspur.invalid/api/v1/");
    e.BrowseVaultUrl = QStringLiteral("https://vault.larkspur.invalid/");
    e.LIVE_LIBRARY_BASE_URL_V1 = QStringLiteral("https://library.larkspur.invalid/api/");
    e.QA_LIBRARY_BASE_URL_V1 = QStringLiteral("https://library.qa.larkspur.invalid/api/");
    e.LIVE_LIBRARY_BASE_URL_V2 = QStringLiteral("https://library.larkspur.invalid/api/v2/");
    e.QA_LIBRARY_BASE_URL_V2 = QStringLiteral("https://library.qa.larkspur.invalid/api/v2/");
    e.BrowseLibraryUrl = QStringLiteral("https://library.larkspur.invalid/");
    return e;
}

CloudEndpoints CloudEndpoints::Resolve(const core::IPreferences& preferences) {
    CloudEndpoints e = Defaults();
    for (const Entry& entry : kEntries) {
        const QString key = QLatin1String(PreferencePrefix) + QLatin1String(entry.name);
        const QString value = preferences.Get(key, QString());
        if (!value.isEmpty())
            e.*(entry.member) = value;
    }
    const QString path = qEnvironmentVariable(EnvironmentVariable);
    if (!path.isEmpty()) {
        QString error;
        if (!EndpointsFile::Apply(path, e, &error))
            qCWarning(lcCloud).noquote() << "Cloud endpoints file ignored:" << error;
    }
    return e;
}

QStringList CloudEndpoints::InUse(const core::IPreferences& preferences) {
    const CloudEndpoints e = Resolve(preferences);
    if (UseStagingEnvironment(preferences))
        return {e.QA_LOGIN_API_BASE_URL, e.QA_LARKSPUR_HUB_BASE_URL, e.DOWNLOAD_BASE_URL, e.QA_VAULT_BASE_URL,
                e.QA_LIBRARY_BASE_URL_V1, e.QA_LIBRARY_BASE_URL_V2};
    return {e.LIVE_LOGIN_API_BASE_URL, e.LIVE_LARKSPUR_HUB_BASE_URL, e.DOWNLOAD_BASE_URL, e.LIVE_VAULT_BASE_URL,
            e.LIVE_LIBRARY_BASE_URL_V1, e.LIVE_LIBRARY_BASE_URL_V2};
}

bool UseStagingEnvironment(const core::IPreferences& preferences) {
    return preferences.Get(QString::fromLatin1(UseStagingEnvironmentKey), false);
}

bool EndpointsFile::Apply(const QString& path, CloudEndpoints& endpoints, QString* error) {
    QString readError;
    const auto roles = shell::EndpointsFile::Read(path, &readError);
    if (!roles) {
        if (error)
            *error = readError;
        return false;
    }
    for (const Role& role : kRoles) {
        if (roles->notTexts.contains(QLatin1String(role.key), Qt::CaseInsensitive)) {
            if (error)
                *error = QStringLiteral("%1: %2 is not a text").arg(path, QString::fromLatin1(role.key));
            return false;
        }
    }
    for (const Role& role : kRoles) {
        for (const auto& [name, address] : roles->texts) {
            if (name.compare(QLatin1String(role.key), Qt::CaseInsensitive) == 0) {
                endpoints.*(role.live) = address;
                endpoints.*(role.test) = address;
            }
        }
    }
    return true;
}

} // namespace cloud
