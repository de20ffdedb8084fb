#pragma once
// The device's secure storage: a string-to-string store kept encrypted by the
// platform. A failure of the store ends the task with SecureStorageException.
#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace cloud {

class ISecureStorage {
public:
    virtual ~ISecureStorage() = default;
    // None when the key is not stored.
    virtual QCoro::Task<std::optional<QString>> GetAsync(QString key) = 0;
    virtual QCoro::Task<> SetAsync(QString key, QString value) = 0;
    // Several entries in one write: a reader finds all of them or none.
    virtual QCoro::Task<> SetManyAsync(QList<QPair<QString, QString>> entries) = 0;
    // True when the key existed.
    virtual QCoro::Task<bool> RemoveAsync(QString key) = 0;
    // Removes every entry, also those of keys nobody lists.
    virtual QCoro::Task<> RemoveAllAsync() = 0;

    // False once the store keeps what it is given for this session only.
    virtual bool KeepsEntries() const { return true; }
    // True exactly once after KeepsEntries became false: whoever takes it tells
    // the user that the sign-in cannot be kept.
    virtual bool TakeUnkeptNotice() { return false; }
};

} // namespace cloud
