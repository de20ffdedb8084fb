#pragma once
// Where the application finds the cloud: every base and web address of the
// account, hub, download, vault and library services. Each is a default under
// larkspur.invalid, overridden by a preference of its own, and both by the
// endpoints file named in STITCHWORK_CLOUD_ENDPOINTS (written by the local
// test server; it sets the live and test address of a service alike).
// Resolved afresh at every read, so a change applies to the next request.
#include "shell/config/EndpointsFile.h"

#include <QString>
#include <QStringList>

namespace core {
class IPreferences;
}

namespace cloud {

struct CloudEndpoints {
    QString LIVE_LOGIN_API_BASE_URL;
    QString QA_LOGIN_API_BASE_URL;
    QString LIVE_LARKSPUR_HUB_BASE_URL;
    QString QA_LARKSPUR_HUB_BASE_URL;
    // The download service's host; the update-check paths follow it.
    QString DOWNLOAD_BASE_URL;
    QString LIVE_VAULT_BASE_URL;
    QString QA_VAULT_BASE_URL;
    QString BrowseVaultUrl;
    QString LIVE_LIBRARY_BASE_URL_V1;
    QString QA_LIBRARY_BASE_URL_V1;
    QString LIVE_LIBRARY_BASE_URL_V2;
    QString QA_LIBRARY_BASE_URL_V2;
    QString BrowseLibraryUrl;

    static constexpr const char* EnvironmentVariable = shell::EndpointsFile::EnvironmentVariable;
    // Preference keys are this prefix followed by the member's name.
    static constexpr const char* PreferencePrefix = "CloudEndpoint.";

    static CloudEndpoints Defaults();
    // Defaults, then preferences, then the endpoints file.
    static CloudEndpoints Resolve(const core::IPreferences& preferences);
    // The service base addresses requests go to now (live or test by
    // "UseStagingEnvironment"); the browser-only addresses are left out.
    static QStringList InUse(const core::IPreferences& preferences);
};

// The preference "UseStagingEnvironment" (default false): the test addresses
// of the account, hub, vault and library services when true.
inline constexpr const char* UseStagingEnvironmentKey = "UseStagingEnvironment";
bool UseStagingEnvironment(const core::IPreferences& preferences);

// The endpoints file: one JSON object of role to address, for both the live
// and the test address of that role. Keys are the members' names without
// "LIVE_" (LOGIN_API_BASE_URL, LARKSPUR_HUB_BASE_URL, DOWNLOAD_BASE_URL,
// VAULT_BASE_URL, BrowseVaultUrl, LIBRARY_BASE_URL_V1, LIBRARY_BASE_URL_V2,
// BrowseLibraryUrl); absent keys leave the address as it was. The web hosts'
// roles (shell::WebSites) share the file.
namespace EndpointsFile {

// Applies the file's addresses; false (endpoints unchanged) when it cannot be
// read or is not a JSON object of texts.
bool Apply(const QString& path, CloudEndpoints& endpoints, QString* error = nullptr);

} // namespace EndpointsFile

} // namespace cloud
