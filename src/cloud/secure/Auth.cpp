#include "cloud/secure/Auth.h"

#include "cloud/IApi.h"
#include "cloud/ISecureStorage.h"
#include "cloud/account/AccountRecords.h"
#include "cloud/files/VaultDownloadFolder.h"
#include "cloud/secure/SecureStorageExtensions.h"
#include "shell/crash/ICrashReporter.h"
#include "shell/preferences/PreferencesExtensions.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QUuid>

namespace cloud {

Auth::Auth(std::shared_ptr<IApi> api, std::shared_ptr<ISecureStorage> secureStorage,
           std::shared_ptr<core::IPreferences> preferences, QString downloadFolder)
    : _api(std::move(api)), _secureStorage(std::move(secureStorage)), _preferences(std::move(preferences)),
      m_downloadFolder(downloadFolder.isEmpty() ? VaultDownloadFolder::Path() : std::move(downloadFolder)) {}

QCoro::Task<std::optional<User>> Auth::GetUserAsync(bool /*forceRefresh*/) {
    auto reading = SecureStorageExtensions::GetUserAsync(*_secureStorage);
    const QString stored = co_await std::move(reading);
    if (!stored.isEmpty()) {
        if (std::optional<User> kept = User::Parse(stored.toUtf8()))
            co_return kept;
    }
    auto fetching = _api->GetUserAsync();
    std::optional<User> user = co_await std::move(fetching);
    co_return user;
}

QCoro::Task<> Auth::Logout() {
    auto removing = SecureStorageExtensions::RemoveAllSafe(*_secureStorage);
    co_await std::move(removing);
    shell::PreferencesExtensions::ClearMostKeys(*_preferences);
    // The last vault download must not stay behind for the next user.
    try {
        VaultDownloadFolder::Clean(m_downloadFolder);
    } catch (const std::exception& error) {
        if (shell::ICrashReporter* reporter = shell::ICrashReporter::Current())
            reporter->TrackError(QString::fromUtf8(error.what()));
    }
    // Not waited for; a failure goes to the crash-report client.
    shell::FireAndForgetSafeAsync(_api->Logout());
}

DeviceIdentifier::DeviceIdentifier(std::shared_ptr<ISecureStorage> secureStorage)
    : _secureStorage(std::move(secureStorage)) {}

QCoro::Task<QString> DeviceIdentifier::GetIdentifierAsync() {
    auto reading = _secureStorage->GetAsync(SecureStorageExtensions::DeviceIdentifier);
    const std::optional<QString> stored = co_await std::move(reading);
    if (stored && !stored->isEmpty())
        co_return *stored;
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
    auto storing = _secureStorage->SetAsync(SecureStorageExtensions::DeviceIdentifier, made);
    co_await std::move(storing);
    co_return made;
}

} // namespace cloud
