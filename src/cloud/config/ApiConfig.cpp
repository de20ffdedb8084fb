#include "cloud/config/ApiConfig.h"

#include "core/IPreferences.h"
#include "shell/config/DownloadQAService.h"
#include "shell/helpers/LayoutServices.h"

namespace cloud {

ApiConfig::ApiConfig(std::shared_ptr<core::IPreferences> preferences, std::function<bool()> downloadQA)
    : _preferences(std::move(preferences)),
      _downloadQA(downloadQA ? std::move(downloadQA) : std::function<bool()>(&shell::DownloadQAService::DownloadQA)) {}

bool ApiConfig::UseStagingEnvironment() const { return cloud::UseStagingEnvironment(*_preferences); }

CloudEndpoints ApiConfig::endpoints() const { return CloudEndpoints::Resolve(*_preferences); }

QString ApiConfig::LIVE_LOGIN_API_BASE_URL() const { return endpoints().LIVE_LOGIN_API_BASE_URL; }
QString ApiConfig::QA_LOGIN_API_BASE_URL() const { return endpoints().QA_LOGIN_API_BASE_URL; }
QString ApiConfig::LIVE_LARKSPUR_HUB_BASE_URL() const { return endpoints().LIVE_LARKSPUR_HUB_BASE_URL; }
QString ApiConfig::QA_LARKSPUR_HUB_BASE_URL() const { return endpoints().QA_LARKSPUR_HUB_BASE_URL; }

QString ApiConfig::LOGIN_API_BASE_URL() const {
    const CloudEndpoints e = endpoints();
    return UseStagingEnvironment() ? e.QA_LOGIN_API_BASE_URL : e.LIVE_LOGIN_API_BASE_URL;
}

QString ApiConfig::LARKSPUR_HUB_BASE_URL() const {
    const CloudEndpoints e = endpoints();
    return UseStagingEnvironment() ? e.QA_LARKSPUR_HUB_BASE_URL : e.LIVE_LARKSPUR_HUB_BASE_URL;
}

// Paths are appended as plain text: no separator is added or removed.
QString ApiConfig::account(const char* path) const { return LOGIN_API_BASE_URL() + QLatin1String(path); }
QString ApiConfig::hub(const char* path) const { return LARKSPUR_HUB_BASE_URL() + QLatin1String(path); }

QString ApiConfig::LOGIN_URL() const { return account("/Account/Login"); }
QString ApiConfig::REGISTER_URL() const { return account("/Account/Register"); }
QString ApiConfig::RENEW_TOKEN_URL() const { return account("/account/RenewToken"); }
QString ApiConfig::CURRENT_USER_URL() const { return account("/User/CurrentUser"); }
QString ApiConfig::REGISTER_PUSH_URL() const { return hub("/device/registerPushid"); }
QString ApiConfig::UNREGISTER_PUSH_URL() const { return hub("/device/unregisterPushid"); }
QString ApiConfig::AVAILABLE_MACHINE_URLS_NEW_API() const { return hub("/clients?online=true"); }
QString ApiConfig::MACHINE_STATUS_URLS() const { return hub("/device/machineStatus/"); }
QString ApiConfig::LARKSPUR_CLIENT_MESSAGE() const { return hub("/messages/"); }
QString ApiConfig::LARKSPUR_CLIENTS() const { return hub("/clients/"); }
QString ApiConfig::FILEAREA_GET_METADATA_URL() const { return hub("/filearea/getMetaData"); }
QString ApiConfig::FILEAREA_CREATE_FOLDER_URL() const { return hub("/filearea/addFolder"); }
QString ApiConfig::FILEAREA_ADD_FILE_URL() const { return hub("/filearea/addFile"); }

QString ApiConfig::CHECK_APP_VERSION_URL() const {
    const QString host = endpoints().DOWNLOAD_BASE_URL;
    return host + (_downloadQA() ? QStringLiteral("/qa/updatecheck/uwp/") : QStringLiteral("/updatecheck/uwp/"));
}

QString ApiConfig::FORGOT_PASSWORD_URL() const {
    return shell::LayoutServices::SitePage(LOGIN_API_BASE_URL(), QStringLiteral("/forgotpassword"));
}

} // namespace cloud
