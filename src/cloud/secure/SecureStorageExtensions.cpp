#include "cloud/secure/SecureStorageExtensions.h"

#include "cloud/ISecureStorage.h"

namespace cloud {

QStringList SecureStorageExtensions::Keys() {
    return {User, DeviceIdentifier, SessionToken, LastOnlineTimestamp, LastNotificationTimestamp, ReviewEventCountKey,
            SessionTokenExpiresTimestamp, Email};
}

QCoro::Task<> SecureStorageExtensions::RemoveAllSafe(ISecureStorage& secureStorage) {
    auto removing = secureStorage.RemoveAllAsync();
    co_await std::move(removing);
}

QCoro::Task<QString> SecureStorageExtensions::GetUserAsync(ISecureStorage& secureStorage) {
    try {
        auto reading = secureStorage.GetAsync(User);
        const std::optional<QString> stored = co_await std::move(reading);
        co_return stored ? *stored : QString();
    } catch (const std::exception&) {
    }
    co_return QStringLiteral("");
}

} // namespace cloud
