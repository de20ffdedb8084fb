#pragma once
// The account, hub and download addresses of the account and hub client. Every
// property is computed at each read: "UseStagingEnvironment" and the endpoint
// settings take effect at the next request, without a restart.
#include "cloud/config/CloudEndpoints.h"

#include <QString>

#include <functional>
#include <memory>

namespace core {
class IPreferences;
}

namespace cloud {

class ApiConfig {
public:
    // downloadQA: the shell's download-test switch, injectable for tests.
    explicit ApiConfig(std::shared_ptr<core::IPreferences> preferences,
                       std::function<bool()> downloadQA = {});

    bool UseStagingEnvironment() const;

    QString LIVE_LOGIN_API_BASE_URL() const;
    QString QA_LOGIN_API_BASE_URL() const;
    QString LIVE_LARKSPUR_HUB_BASE_URL() const;
    QString QA_LARKSPUR_HUB_BASE_URL() const;

    QString LOGIN_API_BASE_URL() const;
    QString LARKSPUR_HUB_BASE_URL() const;

    QString LOGIN_URL() const;
    QString REGISTER_URL() const;
    QString RENEW_TOKEN_URL() const;
    QString CURRENT_USER_URL() const;
    QString REGISTER_PUSH_URL() const;
    QString UNREGISTER_PUSH_URL() const;
    QString AVAILABLE_MACHINE_URLS_NEW_API() const;
    QString MACHINE_STATUS_URLS() const;
    QString LARKSPUR_CLIENT_MESSAGE() const;
    QString LARKSPUR_CLIENTS() const;
    QString FILEAREA_GET_METADATA_URL() const;
    QString FILEAREA_CREATE_FOLDER_URL() const;
    QString FILEAREA_ADD_FILE_URL() const;
    // Follows the download-test switch, not "UseStagingEnvironment".
    QString CHECK_APP_VERSION_URL() const;
    // The account service's password-reset web page, on the host its requests go to.
    QString FORGOT_PASSWORD_URL() const;

private:
    CloudEndpoints endpoints() const;
    QString account(const char* path) const;
    QString hub(const char* path) const;

    std::shared_ptr<core::IPreferences> _preferences;
    std::function<bool()> _downloadQA;
};

} // namespace cloud
