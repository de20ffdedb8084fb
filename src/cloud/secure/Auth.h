#pragma once
// The signed-in account for pages: the record kept under "User" when there is
// one, else the account service's; and logging out locally (secure storage,
// then most preferences and the vault download folder, then the account
// client's logout, not waited for).
// DeviceIdentifier: a random GUID kept in secure storage, read afresh each call.
#include "cloud/secure/IAuth.h"

#include <QString>

#include <memory>

namespace core {
class IPreferences;
}

namespace cloud {

class IApi;
class ISecureStorage;

class Auth final : public IAuth {
public:
    // downloadFolder: VaultDownloadFolder::Path() when empty.
    Auth(std::shared_ptr<IApi> api, std::shared_ptr<ISecureStorage> secureStorage,
         std::shared_ptr<core::IPreferences> preferences, QString downloadFolder = {});

    QCoro::Task<std::optional<User>> GetUserAsync(bool forceRefresh) override;
    QCoro::Task<> Logout() override;

private:
    std::shared_ptr<IApi> _api;
    std::shared_ptr<ISecureStorage> _secureStorage;
    std::shared_ptr<core::IPreferences> _preferences;
    QString m_downloadFolder;
};

class DeviceIdentifier final : public IDeviceIdentifier {
public:
    explicit DeviceIdentifier(std::shared_ptr<ISecureStorage> secureStorage);

    QCoro::Task<QString> GetIdentifierAsync() override;

private:
    std::shared_ptr<ISecureStorage> _secureStorage;
};

} // namespace cloud
