#pragma once
// The names of the account entries kept in secure storage, the clearing of
// the store at logout and the read of the stored user record.
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

namespace cloud {

class ISecureStorage;

class SecureStorageExtensions {
public:
    static inline const QString User = QStringLiteral("User");
    static inline const QString Email = QStringLiteral("Email");
    static inline const QString DeviceIdentifier = QStringLiteral("DeviceIdentifier");
    static inline const QString SessionToken = QStringLiteral("SessionToken");
    static inline const QString LastOnlineTimestamp = QStringLiteral("LastOnlineTimestamp");
    static inline const QString LastNotificationTimestamp = QStringLiteral("LastNotificationTimestamp");
    static inline const QString ReviewEventCountKey = QStringLiteral("ReviewEventCountKey");
    static inline const QString SessionTokenExpiresTimestamp = QStringLiteral("SessionTokenExpiresTimestamp");

    // A new list on every read; the message channel's own key is not in it.
    static QStringList Keys();

    // Removes every entry of the store, listed or not.
    static QCoro::Task<> RemoveAllSafe(ISecureStorage& secureStorage);
    // The stored user record as it is; a null text when none is stored, the
    // empty text when the store cannot be read.
    static QCoro::Task<QString> GetUserAsync(ISecureStorage& secureStorage);
};

} // namespace cloud
